// SPDX-License-Identifier: GPL-3.0-or-later
#include "recognition/CResampler.h"

#include <algorithm>
#include <cmath>
#include <numeric>

// Converts the rate by the reduced ratio L/M, with a filter worked out once and cut into L rows:
// 48000 to 16000 Hz gives L = 1 and M = 3, 44100 to 16000 gives 160 and 441. Process hands each
// input to Push, which writes the outputs that have become due. The history and the counters last
// between calls, so the size of the blocks does not change the result. Flush ends a stream and
// resets the state for the next.
CResampler::CResampler(int inRate, int outRate, int taps)
    : m_nInRate(std::clamp(inRate, 1000, 192000)),
      m_nOutRate(std::clamp(outRate, 1000, 192000)),
      m_nTaps(std::clamp(taps / 2 * 2, 8, 64)) {
    const std::int64_t g = std::gcd(m_nInRate, m_nOutRate);
    m_nUp = m_nOutRate / g;
    m_nDown = m_nInRate / g;
    // The prototype runs at L times the input rate; it passes up to 90 % of
    // the lower of the two Nyquist frequencies.
    const std::int64_t length = m_nUp * m_nTaps;
    // In cycles per prototype sample: for 48000 to 16000 Hz it is 0.45 / 3 = 0.15, or 7200 Hz, 90
    // % of 8000.
    const double cutoff = 0.45 / static_cast<double>(std::max(m_nUp, m_nDown));
    const double centre = static_cast<double>(length) / 2;
    const double pi = 3.14159265358979323846;
    std::vector<double> h(static_cast<std::size_t>(length));
    for (std::int64_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) - centre;
        // At the centre the quotient would be 0 / 0; 2 * cutoff is its limit.
        const double sinc = t == 0 ? 2 * cutoff : std::sin(2 * pi * cutoff * t) / (pi * t);
        // Blackman window over the whole prototype.
        const double x = static_cast<double>(i) / static_cast<double>(length);
        const double win = 0.42 - 0.5 * std::cos(2 * pi * x) + 0.08 * std::cos(4 * pi * x);
        // An output uses one in L of these values, so the factor L brings the gain back to about
        // 1.
        h[static_cast<std::size_t>(i)] = sinc * win * static_cast<double>(m_nUp);
    }
    m_phases.resize(static_cast<std::size_t>(length));
    for (std::int64_t r = 0; r < m_nUp; ++r)
        for (int j = 0; j < m_nTaps; ++j)
            m_phases[static_cast<std::size_t>(r * m_nTaps + j)] =
                static_cast<float>(h[static_cast<std::size_t>(r + j * m_nUp)]);
    m_history.assign(static_cast<std::size_t>(2 * m_nTaps), 0.0f);
}

// 160 samples from 48000 to 16000 Hz give 160 / 3 = 53, plus 1 for the output that the stream's
// position may add.
std::size_t CResampler::MaxOut(std::size_t n) const {
    return static_cast<std::size_t>((static_cast<std::int64_t>(n) * m_nUp) / m_nDown) + 1;
}

void CResampler::Reset() {
    std::fill(m_history.begin(), m_history.end(), 0.0f);
    m_nWrite = 0;
    m_nInputs = 0;
    m_nTime = 0;
}

std::size_t CResampler::Push(float x, std::int16_t* out) {
    const auto taps = static_cast<std::size_t>(m_nTaps);
    m_history[m_nWrite] = x;
    m_history[m_nWrite + taps] = x;
    m_nWrite = (m_nWrite + 1) % taps;
    const std::int64_t newest = m_nInputs++;
    // Half the filter's length: with L = 1 and 32 taps the first output waits for the 17th input.
    const std::int64_t centre = m_nUp * m_nTaps / 2;
    std::size_t made = 0;
    // Each output at time T reads the inputs up to (T + centre) / L, the
    // newest first: history from m_nWrite + taps - 1 downwards.
    while ((m_nTime + centre) / m_nUp <= newest) {
        const std::int64_t r = (m_nTime + centre) % m_nUp;
        const float* row = m_phases.data() + r * m_nTaps;
        const float* last = m_history.data() + m_nWrite + taps - 1;
        float acc = 0;
        for (std::size_t j = 0; j < taps; ++j)
            acc += row[j] * last[-static_cast<std::ptrdiff_t>(j)];
        // The filter can overshoot full scale, and converting an out-of-range float to an integer
        // is undefined.
        const float clamped = std::clamp(std::nearbyint(acc), -32768.0f, 32767.0f);
        out[made++] = static_cast<std::int16_t>(clamped);
        m_nTime += m_nDown;
    }
    return made;
}

std::size_t CResampler::Process(const std::int16_t* in, std::size_t n, std::int16_t* out) {
    std::size_t made = 0;
    for (std::size_t i = 0; i < n; ++i) made += Push(static_cast<float>(in[i]), out + made);
    return made;
}

std::size_t CResampler::Flush(std::int16_t* out) {
    std::size_t made = 0;
    // Half the taps in zeros bring the last real input to the filter's centre.
    for (int i = 0; i < m_nTaps / 2; ++i) made += Push(0.0f, out + made);
    Reset();
    return made;
}
