// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes a clean recording sound as it comes out of a single-sideband receiver
// tuned off the station: every frequency moved by the station's offset (a
// 201-tap Hilbert transformer and a carrier whose angle comes from the shared
// sample clock), the offset drifting, the level fading, and the result clipped
// to 16 bits. The station character (offset, drift, fading) is written only
// through the four setters; the options reach them through
// GetCharacterOptions().
//
// The history is a sliding window in a longer array, as in CBandPassFilter.
// The block forms give the same bits as the per-sample forms and may be mixed
// with them; they differ only in taking their run of clock steps in one atomic
// operation, as if no other shifter had stepped the clock in between.

#include <cstdint>

class CSsbShifter {
public:
    CSsbShifter();
    virtual ~CSsbShifter();
    CSsbShifter(const CSsbShifter&) = delete;
    CSsbShifter& operator=(const CSsbShifter&) = delete;

    // 1 once the arrays exist and the coefficients are designed; a shifter that
    // is not ready must not be used.
    int IsReady() const;

    // Clears the history.
    void Reset();

    // Pushes x into the history; returns the quadrature value and sets inPhase
    // to the input of 100 samples ago.
    double Hilbert(double x, double& inPhase);

    // The full receiver step: shift, drift, fading, clipping. Steps
    // g_sampleClock once. Returns -32768..32767, 100 samples behind the input.
    int Process(double x);

    // Fading and clipping only, undelayed. Steps g_fadeClock once.
    int ProcessFadeOnly(double x);

    // n calls of Hilbert, several samples at a time.
    void HilbertBlock(const double* in, double* inPhase, double* quadrature, int n);

    // n calls of Process / ProcessFadeOnly, several samples at a time; out
    // receives the 16-bit results. in and out may not overlap.
    void ProcessBlock(const double* in, std::int16_t* out, int n);
    void ProcessFadeOnlyBlock(const double* in, std::int16_t* out, int n);

    // ProcessBlock in pieces, once the run's first clock value is known
    // (taken by the caller with StepClockBy). The Hilbert transformer sees its
    // last 200 inputs before the run first.
    static constexpr int kHistorySamples = 200;
    void CopyHistory(double* out) const;
    // The state ProcessBlock leaves: the last 200 inputs (oldest first) and
    // the drifted offset.
    void SetRunEnd(const double* history, double offset);

    // The pieces of Process's step, for callers that keep values per clock
    // value: the carrier's cosine and sine at clock value t and offset, the
    // offset one sample of drift later, and the fading gain at clock value t.
    void Carrier(int t, double offset, double& cosine, double& sine) const;
    double NextOffset(double offset) const { return offset + m_dDrift / 11025; }
    double GainAt(int t) const;
    // ProcessBlock's results for w[0..n), where w[-200..-1] hold the inputs
    // before w[0], with the carrier and the gain of every sample given (the
    // gain at the clock value after the sample's own). Touches no state.
    void ShiftRangeWith(const double* w, std::int16_t* out, int n, const double* cosine,
                        const double* sine, const double* gain) const;
    // ProcessFadeOnlyBlock's results for in[0..n), the gain of every sample given.
    static void FadeRangeWith(const double* in, std::int16_t* out, int n, const double* gain);

    // The station character.
    void SetOffset(int hz);
    // Stored as 0 when the Drift option is off.
    void SetDrift(int hzPerSecond);
    // Depth (stored as 0 when QSB is off), then three or four draws for the
    // phase and the rate.
    void SetFading(int depthPercent);
    // The noise channel's fading: depth whatever the options, a slow rate.
    void SetNoiseFading(int depthPercent);
    // Puts back a character read earlier from the getters below, as it was,
    // options and draws aside: for hearing a played call again.
    void RestoreCharacter(double offset, double drift, double depth, double phase, double rate);

    double Offset() const { return m_dOffset; }
    double Drift() const { return m_dDrift; }
    double FadeDepth() const { return m_dFadeDepth; }
    double FadePhase() const { return m_dFadePhase; }
    double FadeRate() const { return m_dFadeRate; }
    // The fading gain at clock value t, with the character as it stands.
    double FadingGain(int t) const;

    // Hilbert coefficient at lag k (0..100).
    double Coefficient(int k) const;

private:
    static constexpr int kTaps = 201;
    static constexpr int kSpan = 2048;
    static constexpr int kHistoryLength = kTaps - 1 + kSpan;

    // Makes room for at least one more sample at m_nPos.
    void Slide();
    // Pushes in[0..n) into the history and hands sink(j, inPhase, quadrature)
    // the transformer's output for each sample, in order.
    template <typename Sink>
    void HilbertRun(const double* in, int n, Sink&& sink);
    // The quadrature sum for the sample just stored at w[0].
    double Quadrature(const double* w) const;
    // Steps after the Hilbert transformer, for clock value t; drifts offset.
    int Shift(double inPhase, double quadrature, int t, double& offset) const;

    double* m_pCoef;
    double* m_pHistory;
    double m_pi;
    double m_twoPi;
    int m_bReady;
    double m_dOffset;
    double m_dDrift;
    double m_dFadeDepth;
    double m_dFadePhase;
    double m_dFadeRate;
    // Where the next sample goes; the 200 samples before it precede it.
    int m_nPos;
};
