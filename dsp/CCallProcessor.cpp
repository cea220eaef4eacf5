// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/CCallProcessor.h"

#include <cstring>
#include <new>

#include "dsp/CBandPassFilter.h"
#include "dsp/CSsbShifter.h"
#include "dsp/SampleClock.h"

CCallProcessor::CCallProcessor(int maxSamples) : m_nMax(maxSamples) {
    // Only the marks need clearing: everything else is written before it is
    // read, and leaving the large arrays untouched keeps a producer's start quick.
    m_pInput = new (std::nothrow) double[kFilterHistory + maxSamples];
    m_pBand = new (std::nothrow) double[kShiftHistory + maxSamples];
    m_pGainByClock = new (std::nothrow) double[kClockPeriod];
    m_pCosByClock = new (std::nothrow) double[kClockPeriod];
    m_pSinByClock = new (std::nothrow) double[kClockPeriod];
    m_pHaveCarrier = new (std::nothrow) unsigned char[kClockPeriod]();
    m_pCos = new (std::nothrow) double[kStretch];
    m_pSin = new (std::nothrow) double[kStretch];
    m_pGain = new (std::nothrow) double[kStretch];
    m_bReady = m_pInput && m_pBand && m_pGainByClock && m_pCosByClock && m_pSinByClock &&
               m_pHaveCarrier && m_pCos && m_pSin && m_pGain;
}

CCallProcessor::~CCallProcessor() {
    delete[] m_pGain;
    delete[] m_pSin;
    delete[] m_pCos;
    delete[] m_pHaveCarrier;
    delete[] m_pSinByClock;
    delete[] m_pCosByClock;
    delete[] m_pGainByClock;
    delete[] m_pBand;
    delete[] m_pInput;
}

void CCallProcessor::BeginSsb(CBandPassFilter& filter, CSsbShifter& shifter, std::int16_t* out,
                              int n, int t) {
    m_pFilter = &filter;
    m_pShifter = &shifter;
    m_pOut = out;
    m_nCount = n < m_nMax ? n : m_nMax;
    m_nDone = 0;
    m_nClock = t;
    m_dOffset = shifter.Offset();
    // Without drift every sample of the call has the same offset: its carrier
    // depends on the clock value alone.
    m_bCarrierKept = shifter.Drift() == 0;
    if (m_bCarrierKept && m_dCarrierOffset != m_dOffset) {
        std::memset(m_pHaveCarrier, 0, kClockPeriod);
        m_dCarrierOffset = m_dOffset;
    }
    // Both histories sit right before the call, so every piece sees its inputs.
    filter.CopyHistory(m_pInput);
    shifter.CopyHistory(m_pBand);
}

void CCallProcessor::BeginFadeOnly(CSsbShifter& shifter, std::int16_t* out, int n, int t) {
    m_pFilter = nullptr;
    m_pShifter = &shifter;
    m_pOut = out;
    m_nCount = n < m_nMax ? n : m_nMax;
    m_nDone = 0;
    m_nClock = t;
}

void CCallProcessor::ProcessTo(int end) {
    if (end > m_nCount) end = m_nCount;
    const int a = m_nDone;
    const int n = end - a;
    if (n <= 0) return;
    if (m_pFilter) m_pFilter->FilterRange(Input() + a, m_pBand + kShiftHistory + a, n);
    for (int from = a; from < end; from += kStretch)
        ProcessStretch(from, end - from < kStretch ? end - from : kStretch);
    m_nDone = end;
}

void CCallProcessor::ProcessStretch(int a, int n) {
    const CSsbShifter& shifter = *m_pShifter;
    const bool ssb = m_pFilter != nullptr;
    int t = m_nClock;
    for (int j = 0; j < n; ++j) {
        // The gain's clock value: the one after the sample's own on the SSB
        // path, its own with fading alone. Within one period of the call
        // every clock value is new; after that each comes again.
        const int tg = ssb ? NextClockValue(t) : t;
        if (a + j < kClockPeriod) {
            m_pGain[j] = shifter.GainAt(tg);
            m_pGainByClock[tg] = m_pGain[j];
        } else {
            m_pGain[j] = m_pGainByClock[tg];
        }
        if (ssb) {
            if (!m_bCarrierKept) {
                shifter.Carrier(t, m_dOffset, m_pCos[j], m_pSin[j]);
                m_dOffset = shifter.NextOffset(m_dOffset);
            } else {
                if (!m_pHaveCarrier[t]) {
                    shifter.Carrier(t, m_dOffset, m_pCosByClock[t], m_pSinByClock[t]);
                    m_pHaveCarrier[t] = 1;
                }
                m_pCos[j] = m_pCosByClock[t];
                m_pSin[j] = m_pSinByClock[t];
            }
        }
        t = NextClockValue(t);
    }
    m_nClock = t;
    if (ssb) {
        shifter.ShiftRangeWith(m_pBand + kShiftHistory + a, m_pOut + a, n, m_pCos, m_pSin, m_pGain);
    } else {
        CSsbShifter::FadeRangeWith(Input() + a, m_pOut + a, n, m_pGain);
    }
}

int CCallProcessor::NextPieceEnd() const {
    constexpr int kFirstPiece = 64;  // one block's worth
    constexpr int kLargestPiece = 4096;
    int end = m_nDone == 0 ? kFirstPiece : m_nDone * 2;
    if (end - m_nDone > kLargestPiece) end = m_nDone + kLargestPiece;
    return end < m_nCount ? end : m_nCount;
}

void CCallProcessor::Finish() {
    ProcessTo(m_nCount);
    if (m_pFilter) {
        // The last inputs of each stage, and the drift, carry over to the next call.
        m_pFilter->SetHistory(m_pInput + m_nCount);
        m_pShifter->SetRunEnd(m_pBand + m_nCount, m_dOffset);
    }
    m_pFilter = nullptr;
    m_pShifter = nullptr;
}
