// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A receiver's automatic gain control. A detector follows the sound's peak
// level (the largest magnitude of the last 2.5 to 5 ms, so that it sees a
// waveform's envelope, not its cycles), rising with a time constant of
// kAttackSeconds and falling with the release time constant; the gain brings the detector to the
// target level, and is held at its largest (target / threshold) while the detector is under the
// threshold. So a loud caller pulls the band noise down at once and the noise comes back as the
// detector falls after him.

class CAgc {
public:
    static constexpr double kAttackSeconds = 0.002;
    static constexpr double kShortestRelease = 0.2;
    static constexpr double kLongestRelease = 2.0;
    static constexpr double kTarget = 8192;    // -12 dB to full scale
    static constexpr double kThreshold = 820;  // 20 dB under it

    CAgc();

    void SetRelease(double seconds);
    void SetLevels(double target, double threshold);

    double Step(double x);
    double Gain() const;
    double Detector() const { return m_dDetector; }
    // Back to the quiet state: the detector at the threshold, the gain at its largest.
    void Clear();

private:
    double m_dAttack;
    double m_dRelease;
    double m_dTarget = kTarget;
    double m_dThreshold = kThreshold;
    double m_dDetector = kThreshold;
    // The peak magnitude of the chunk under way and of the one before.
    static constexpr int kChunk = 28;
    double m_dPeak = 0;
    double m_dLastPeak = 0;
    int m_nInChunk = 0;
};
