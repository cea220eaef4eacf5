// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs one call (or noise burst) through a producer's filter and shifter piece
// by piece, giving the same bits as the block forms over the whole call: once
// the call's run of clock values is known, each output depends only on the
// inputs before it, the histories the call starts from and the drifted offset,
// so the call may be cut anywhere. What is done is final at once, and can be
// played while the rest is still being processed.
//
// The trigonometry is kept per clock value where that gives the same bits: a
// call longer than the clock's period meets each fading gain again, and at an
// offset that does not drift each carrier value too, also from call to call
// (the noise channel's carrier never changes).

#include <cstdint>

#include "dsp/SampleClock.h"

class CBandPassFilter;
class CChunkRunner;
class CSsbShifter;

class CCallProcessor {
public:
    // Room for calls of up to maxSamples samples.
    explicit CCallProcessor(int maxSamples);
    ~CCallProcessor();
    CCallProcessor(const CCallProcessor&) = delete;
    CCallProcessor& operator=(const CCallProcessor&) = delete;

    // 1 once the work arrays exist.
    int IsReady() const { return m_bReady; }
    // Where the call's input samples go (room for maxSamples); an input must
    // be there before the pieces that reach it are processed.
    double* Input() { return m_pInput + kFilterHistory; }

    // Begins a call of n samples into out: the SSB path (band-pass, then the
    // shifter, whose clock run starts at t, taken by the caller) or the path
    // with fading alone. filter and shifter must not be used otherwise until
    // Finish.
    void BeginSsb(CBandPassFilter& filter, CSsbShifter& shifter, std::int16_t* out, int n, int t);
    void BeginFadeOnly(CSsbShifter& shifter, std::int16_t* out, int n, int t);
    // Processes the samples from Done() up to end (at most n); out[0..end) is
    // then final.
    void ProcessTo(int end);
    // The same, the piece cut into chunks that runner shares out: every
    // sample of a chunk depends only on inputs before it and on the clock
    // value and offset it starts at, worked out first.
    // inputs, when given, makes the input samples [a, b) first (the noise
    // channel's tone), also in chunks.
    using InputMaker = void (*)(void* context, double* input, int a, int b);
    void ProcessToWith(int end, CChunkRunner& runner, InputMaker inputs = nullptr,
                       void* inputsContext = nullptr);
    int Done() const { return m_nDone; }
    // Where a piece begun now should end: small at first, so the first samples
    // are final soon, then larger, so handing pieces over costs little.
    int NextPieceEnd() const;
    // Leaves filter and shifter as the block forms leave them after the call.
    void Finish();

private:
    static constexpr int kFilterHistory = 80;
    static constexpr int kShiftHistory = 200;
    // Samples whose carrier and gain are worked out together.
    static constexpr int kStretch = 512;

    // Samples of a chunk handed to a runner; chunks begin where the pieces'
    // stretches begin.
    static constexpr int kChunk = kStretch;
    static constexpr int kMaxChunks = kClockPeriod / kChunk + 1;

    // Carrier, gain and output for samples a..a+n-1 (n <= kStretch).
    void ProcessStretch(int a, int n);
    // The same from clock value t and offset, both left after the stretch,
    // with the scratch space of one lane.
    void StretchFrom(int a, int n, int& t, double& offset, int lane);
    static void InputChunk(void* self, int chunk, int lane);
    static void FilterChunk(void* self, int chunk, int lane);
    static void ShiftChunk(void* self, int chunk, int lane);

    int m_nMax;
    int m_bReady = 0;
    double* m_pInput = nullptr;  // the filter's history, then the call
    double* m_pBand = nullptr;   // the shifter's history, then the filtered call

    CBandPassFilter* m_pFilter = nullptr;  // null on the path with fading alone
    CSsbShifter* m_pShifter = nullptr;
    std::int16_t* m_pOut = nullptr;
    int m_nCount = 0;
    int m_nDone = 0;
    int m_nClock = 0;      // clock value of the next sample
    double m_dOffset = 0;  // drifted offset at the next sample

    // Gain by clock value, for the current call's first period of samples.
    double* m_pGainByClock = nullptr;
    // Carrier by clock value at the offset m_dCarrierOffset, while it does
    // not drift; m_pHaveCarrier marks the values worked out.
    double* m_pCosByClock = nullptr;
    double* m_pSinByClock = nullptr;
    unsigned char* m_pHaveCarrier = nullptr;
    double m_dCarrierOffset = 0;
    bool m_bCarrierKept = false;  // the current call uses the carrier table
    // One stretch's values, for each lane.
    double* m_pCos[2] = {};
    double* m_pSin[2] = {};
    double* m_pGain[2] = {};

    // The piece being shared out: where it begins and ends, and each chunk's
    // clock value and offset.
    InputMaker m_inputs = nullptr;
    void* m_pInputsContext = nullptr;
    int m_nSplitFrom = 0;
    int m_nSplitEnd = 0;
    int m_chunkClock[kMaxChunks] = {};
    double m_chunkOffset[kMaxChunks] = {};
};
