// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A stream from one sample rate to another, in blocks of any size: a
// polyphase windowed-sinc filter for the exact ratio of the two rates. All
// memory is taken in the constructor.

#include <cstddef>
#include <cstdint>
#include <vector>

class CResampler {
public:
    // Both rates in Hz, 1000..192000; taps per phase even, 8..64.
    CResampler(int inRate, int outRate, int taps = 32);

    int InRate() const { return m_nInRate; }
    int OutRate() const { return m_nOutRate; }

    // The most samples Process can give for n in.
    std::size_t MaxOut(std::size_t n) const;
    // Converts n samples; writes at most MaxOut(n) to out and returns how many.
    std::size_t Process(const std::int16_t* in, std::size_t n, std::int16_t* out);
    // The samples still held in the filter, as if silence followed; at most
    // MaxOut(Taps() / 2) of them.
    std::size_t Flush(std::int16_t* out);
    // Forgets the stream: the next sample starts a new one.
    void Reset();
    int Taps() const { return m_nTaps; }

private:
    std::size_t Push(float x, std::int16_t* out);

    int m_nInRate;
    int m_nOutRate;
    int m_nTaps;
    std::int64_t m_nUp = 1;        // L: the output rate's share
    std::int64_t m_nDown = 1;      // M: the input rate's share
    std::vector<float> m_phases;   // L rows of taps, row r for phase r
    std::vector<float> m_history;  // the last taps inputs, twice, so a row reads straight
    std::size_t m_nWrite = 0;
    std::int64_t m_nInputs = 0;  // inputs taken
    std::int64_t m_nTime = 0;    // the next output's time, in 1/L input samples
};
