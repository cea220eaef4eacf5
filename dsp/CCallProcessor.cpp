#include "dsp/CCallProcessor.h"

#include <new>

#include "dsp/CBandPassFilter.h"
#include "dsp/CSsbShifter.h"
#include "dsp/SampleClock.h"

namespace {
// The clock value k steps after t.
int ClockAfter(int t, int k) {
    return static_cast<int>((t + static_cast<long long>(k)) % kClockPeriod);
}
}  // namespace

CCallProcessor::CCallProcessor(int maxSamples) : m_nMax(maxSamples) {
    m_pInput = new (std::nothrow) double[kFilterHistory + maxSamples]();
    m_pBand = new (std::nothrow) double[kShiftHistory + maxSamples]();
    m_bReady = m_pInput && m_pBand;
}

CCallProcessor::~CCallProcessor() {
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
    if (m_pFilter) {
        m_pFilter->FilterRange(Input() + a, m_pBand + kShiftHistory + a, n);
        m_dOffset =
            m_pShifter->ShiftRange(m_pBand + kShiftHistory + a, m_pOut + a, n, m_nClock, m_dOffset);
    } else {
        m_pShifter->FadeRange(Input() + a, m_pOut + a, n, m_nClock);
    }
    m_nClock = ClockAfter(m_nClock, n);
    m_nDone = end;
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
