// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/CCallProcessor.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "dsp/CBandPassFilter.h"
#include "dsp/CSsbShifter.h"
#include "dsp/ChunkRunner.h"

CCallProcessor::CCallProcessor(int maxSamples) : m_nMax(maxSamples) {
    // Only the marks need clearing: everything else is written before it is
    // read, and leaving the large arrays untouched keeps a producer's start quick.
    m_pInput = new (std::nothrow) double[kFilterHistory + maxSamples];
    m_pBand = new (std::nothrow) double[kShiftHistory + maxSamples];
    m_pGainByClock = new (std::nothrow) double[kClockPeriod];
    m_pCosByClock = new (std::nothrow) double[kClockPeriod];
    m_pSinByClock = new (std::nothrow) double[kClockPeriod];
    m_pHaveCarrier = new (std::nothrow) unsigned char[kClockPeriod]();
    m_bReady =
        m_pInput && m_pBand && m_pGainByClock && m_pCosByClock && m_pSinByClock && m_pHaveCarrier;
    for (int lane = 0; lane < 2; ++lane) {
        m_pCos[lane] = new (std::nothrow) double[kStretch];
        m_pSin[lane] = new (std::nothrow) double[kStretch];
        m_pGain[lane] = new (std::nothrow) double[kStretch];
        m_bReady = m_bReady && m_pCos[lane] && m_pSin[lane] && m_pGain[lane];
    }
}

CCallProcessor::~CCallProcessor() {
    for (int lane = 0; lane < 2; ++lane) {
        delete[] m_pGain[lane];
        delete[] m_pSin[lane];
        delete[] m_pCos[lane];
    }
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

void CCallProcessor::ProcessStretch(int a, int n) { StretchFrom(a, n, m_nClock, m_dOffset, 0); }

void CCallProcessor::StretchFrom(int a, int n, int& clock, double& offset, int lane) {
    const CSsbShifter& shifter = *m_pShifter;
    const bool ssb = m_pFilter != nullptr;
    double* cosine = m_pCos[lane];
    double* sine = m_pSin[lane];
    double* gain = m_pGain[lane];
    int t = clock;
    for (int j = 0; j < n; ++j) {
        // The gain's clock value: the one after the sample's own on the SSB
        // path, its own with fading alone. Within one period of the call
        // every clock value is new; after that each comes again.
        const int tg = ssb ? NextClockValue(t) : t;
        if (a + j < kClockPeriod) {
            gain[j] = shifter.GainAt(tg);
            m_pGainByClock[tg] = gain[j];
        } else {
            gain[j] = m_pGainByClock[tg];
        }
        if (ssb) {
            if (!m_bCarrierKept) {
                shifter.Carrier(t, offset, cosine[j], sine[j]);
                offset = shifter.NextOffset(offset);
            } else {
                if (!m_pHaveCarrier[t]) {
                    shifter.Carrier(t, offset, m_pCosByClock[t], m_pSinByClock[t]);
                    m_pHaveCarrier[t] = 1;
                }
                cosine[j] = m_pCosByClock[t];
                sine[j] = m_pSinByClock[t];
            }
        }
        t = NextClockValue(t);
    }
    clock = t;
    if (ssb) {
        shifter.ShiftRangeWith(m_pBand + kShiftHistory + a, m_pOut + a, n, cosine, sine, gain);
    } else {
        CSsbShifter::FadeRangeWith(Input() + a, m_pOut + a, n, gain);
    }
}

void CCallProcessor::ProcessToWith(int end, CChunkRunner& runner, InputMaker inputs,
                                   void* inputsContext) {
    if (end > m_nCount) end = m_nCount;
    const int a = m_nDone;
    const int n = end - a;
    // A short piece is not worth handing over. Within one period of clock
    // values no two chunks touch the same entry of the tables, and every
    // entry a chunk reads was written by an earlier piece.
    if (n < 2 * kChunk || n > kClockPeriod) {
        if (inputs && n > 0) inputs(inputsContext, Input(), a, end);
        ProcessTo(end);
        return;
    }
    const int chunks = (n + kChunk - 1) / kChunk;
    const bool drifting = m_pFilter && !m_bCarrierKept;
    int t = m_nClock;
    double offset = m_dOffset;
    for (int k = 0; k < chunks; ++k) {
        m_chunkClock[k] = t;
        m_chunkOffset[k] = offset;
        const int length = std::min(kChunk, end - (a + k * kChunk));
        for (int j = 0; j < length; ++j) {
            t = NextClockValue(t);
            if (drifting) offset = m_pShifter->NextOffset(offset);
        }
    }
    m_nSplitFrom = a;
    m_nSplitEnd = end;
    m_inputs = inputs;
    m_pInputsContext = inputsContext;
    // The filter reads inputs before its chunk, and the shifter filtered
    // samples before its: each stage is done whole before the next.
    if (inputs) runner.Run(chunks, &InputChunk, this);
    if (m_pFilter) runner.Run(chunks, &FilterChunk, this);
    runner.Run(chunks, &ShiftChunk, this);
    m_nClock = t;
    m_dOffset = offset;
    m_nDone = end;
}

void CCallProcessor::InputChunk(void* self, int chunk, int) {
    auto& p = *static_cast<CCallProcessor*>(self);
    const int a = p.m_nSplitFrom + chunk * kChunk;
    const int b = std::min(a + kChunk, p.m_nSplitEnd);
    p.m_inputs(p.m_pInputsContext, p.Input(), a, b);
}

void CCallProcessor::FilterChunk(void* self, int chunk, int) {
    auto& p = *static_cast<CCallProcessor*>(self);
    const int a = p.m_nSplitFrom + chunk * kChunk;
    const int n = std::min(kChunk, p.m_nSplitEnd - a);
    p.m_pFilter->FilterRange(p.Input() + a, p.m_pBand + kShiftHistory + a, n);
}

void CCallProcessor::ShiftChunk(void* self, int chunk, int lane) {
    auto& p = *static_cast<CCallProcessor*>(self);
    const int a = p.m_nSplitFrom + chunk * kChunk;
    const int n = std::min(kChunk, p.m_nSplitEnd - a);
    int t = p.m_chunkClock[chunk];
    double offset = p.m_chunkOffset[chunk];
    p.StretchFrom(a, n, t, offset, lane);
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
