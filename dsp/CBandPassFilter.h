// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The receiver's speech band: an 81-tap linear-phase FIR band-pass, 200 Hz to
// 2400 Hz at 11025 samples per second, delaying its input by 40 samples.
//
// The history is kept as a sliding window in a longer array: samples are
// appended in time order and the newest 80 are moved back to the start only
// when the array is full, so no sample costs a shift of the whole history.
// Process and ProcessBlock share that history and give the same bits; they may
// be mixed freely.

class CBandPassFilter {
public:
    CBandPassFilter();
    virtual ~CBandPassFilter();
    CBandPassFilter(const CBandPassFilter&) = delete;
    CBandPassFilter& operator=(const CBandPassFilter&) = delete;

    // 1 once the arrays exist and the coefficients are designed; a filter that
    // is not ready must not be used.
    int IsReady() const;

    // One sample in, one filtered sample out.
    double Process(double x);

    // Process over n samples, several at a time; the same results as n calls
    // of Process. in and out may be the same array.
    void ProcessBlock(const double* in, double* out, int n);

    // The samples a new output sees before its own: the last 80 inputs.
    static constexpr int kHistorySamples = 80;
    // Copies the last 80 inputs, oldest first, to out; SetHistory puts them
    // back, as if those had been the last samples processed.
    void CopyHistory(double* out) const;
    void SetHistory(const double* samples);
    // ProcessBlock's outputs for w[0..n), where w[-80..-1] hold the inputs
    // before w[0]; touches no state, so parts of one run may be filtered on
    // several threads at once.
    void FilterRange(const double* w, double* out, int n) const;

    // Returns x as it is and leaves the history alone (the path without SSB).
    double PassThrough(double x);

    // Clears the history; the coefficients stay.
    void Reset();

    // Coefficient k (0..40) of the taps at lag k from the centre.
    double Coefficient(int k) const;

private:
    // Samples in the window that one output sees, and how many further samples
    // the array holds before the window has to be moved back.
    static constexpr int kTaps = 81;
    static constexpr int kSpan = 2048;
    static constexpr int kHistoryLength = kTaps - 1 + kSpan;

    // Makes room for at least one more sample at m_nPos.
    void Slide();
    // The output for the sample just stored at w[0]; w[-k] is k samples older.
    double Sum(const double* w) const;

    double* m_pCoef;
    double* m_pHistory;
    double m_pi;
    int m_nLowHz;
    int m_nHighHz;
    int m_bReady;
    // Where the next sample goes; m_pHistory[m_nPos - 80 .. m_nPos - 1] are the
    // 80 samples before it, oldest first.
    int m_nPos;
};
