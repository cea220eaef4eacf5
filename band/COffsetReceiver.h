// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One station as the receiver hears it when he is df Hz off the VFO (his dial
// frequency minus the VFO's, upper sideband): his audio moved by df, high or
// low and garbled as single sideband is, through the receiver's passband. A
// station far off is gone; the sideband below the dial is rejected, not
// folded back.
//
// The station's audio is taken to its sideband as complex baseband around
// the passband's centre (mixed down, low-passed: only his upper sideband
// remains), moved by df, low-passed again by the receiver's passband and
// mixed back up. Both low-passes are 101-tap Kaiser designs, more than 60 dB
// down 350 Hz beyond the passband's edge. All state lives in the object:
// nothing is allocated after construction.

#include <array>
#include <cstddef>

class COffsetReceiver {
public:
    static constexpr int kTaps = 101;
    // Samples from input to output.
    static constexpr int kDelay = kTaps - 1;

    // The passband, Hz of audio (300 to 2700 by default), at 11025 per second.
    explicit COffsetReceiver(int lowHz = 300, int highHz = 2700);

    // The station's offset from the VFO; takes effect at the next sample.
    void SetOffset(double hz);
    double Offset() const { return m_dOffset; }
    int PassbandLowHz() const { return m_nLowHz; }
    int PassbandHighHz() const { return m_nHighHz; }

    // Whether anything of a station df off can reach the passband: false lets
    // a caller skip him (his output would be below -60 dB).
    bool Audible(double df) const;

    double Process(double x);
    void ProcessBlock(const double* in, double* out, int n);
    // Clears the history and the oscillators' phase.
    void Reset();

    // The low-pass coefficient at lag k (0..50) from the centre.
    double Coefficient(int k) const { return m_coef[std::size_t(k)]; }

private:
    static constexpr int kHalf = (kTaps - 1) / 2;
    // A line of past samples kept twice over, so a whole window is always one
    // contiguous run.
    struct SLine {
        std::array<double, 2 * kTaps> v{};
    };
    double Filter(SLine& line, double x) const;
    static void Rotate(double& c, double& s, double stepC, double stepS);

    std::array<double, kHalf + 1> m_coef{};
    SLine m_txI, m_txQ, m_rxI, m_rxQ;
    int m_nPos = 0;
    int m_nLowHz;
    int m_nHighHz;
    double m_dOffset = 0;
    // The centre's oscillator, and the offset's.
    double m_centreC = 1, m_centreS = 0, m_centreStepC = 1, m_centreStepS = 0;
    double m_offC = 1, m_offS = 0, m_offStepC = 1, m_offStepS = 0;
};
