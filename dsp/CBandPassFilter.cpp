// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/CBandPassFilter.h"

#include <cmath>
#include <cstring>
#include <new>

#include "dsp/LaneVector.h"

namespace {
// Outputs computed together in ProcessBlock: enough independent sums to keep
// the adder busy while each output's additions stay in their own order.
constexpr int kLanes = 16;

// The outputs for the samples at w[0..15]; w[i - k] is k samples before w[i].
VOXHIVE_WIDE_LOOP void BandSums(const double* w, const double* coef, double* out) {
    // Four groups of four lanes build 16 outputs side by side. Each lane adds its terms in the
    // same order as Sum, which keeps the two paths bit for bit equal.
    LaneQuad s0 = {}, s1 = {}, s2 = {}, s3 = {};
    for (int k = 0; k < 40; ++k) {
        const double ck = coef[40 - k];
        const LaneQuad c = {ck, ck, ck, ck};
        const LaneQuadAt* a = reinterpret_cast<const LaneQuadAt*>(w - k);
        // The taps are symmetric about w[-40], so samples k and 80 - k back share a coefficient:
        // at k = 0, w[0] and w[-80] both take coef[40].
        const LaneQuadAt* b = reinterpret_cast<const LaneQuadAt*>(w + k - 80);
        s0 = s0 + (a[0] + b[0]) * c;
        s1 = s1 + (a[1] + b[1]) * c;
        s2 = s2 + (a[2] + b[2]) * c;
        s3 = s3 + (a[3] + b[3]) * c;
    }
    const LaneQuad c0 = {coef[0], coef[0], coef[0], coef[0]};
    const LaneQuadAt* centre = reinterpret_cast<const LaneQuadAt*>(w - 40);
    LaneQuadAt* y = reinterpret_cast<LaneQuadAt*>(out);
    y[0] = s0 + centre[0] * c0;
    y[1] = s1 + centre[1] * c0;
    y[2] = s2 + centre[2] * c0;
    y[3] = s3 + centre[3] * c0;
}
}  // namespace

CBandPassFilter::CBandPassFilter()
    : m_pCoef(nullptr),
      m_pHistory(nullptr),
      m_pi(0),
      m_nLowHz(0),
      m_nHighHz(0),
      m_bReady(0),
      m_nPos(kTaps - 1) {
    m_pCoef = new (std::nothrow) double[41]();
    // Leaves m_bReady at 0 and m_pHistory null, which delete[] in the destructor accepts.
    if (m_pCoef == nullptr) return;
    m_pHistory = new (std::nothrow) double[kHistoryLength]();
    if (m_pHistory == nullptr) return;

    m_pi = std::acos(-1.0);
    m_nLowHz = 200;
    m_nHighHz = 2400;
    const int low = m_nLowHz;
    const int high = m_nHighHz;

    // The limit of the formula below as k goes to 0: 2 * 2200 / 11025, about 0.399.
    m_pCoef[0] = 2.0 * (high - low) / 11025;
    for (int k = 1; k <= 40; ++k) {
        // A low-pass with its edge at half the bandwidth, 1100 Hz, moved by the cosine to the
        // band's centre at 1300 Hz.
        m_pCoef[k] = std::cos(k * (high + low) * m_pi / 11025) * 2 *
                     std::sin(k * m_pi * (high - low) / 11025) / k / m_pi;
    }
    // The raised cosine is taken at (k + 41) / 81 of its period, which weights
    // the centre slightly below 1 and lag 40 at zero; the response depends on it.
    for (int k = 0; k <= 40; ++k) {
        m_pCoef[k] = m_pCoef[k] * 0.5 * (1 - std::cos((k + 41) * m_pi * 2 / 81));
    }
    m_bReady = 1;
}

CBandPassFilter::~CBandPassFilter() {
    delete[] m_pHistory;
    delete[] m_pCoef;
}

int CBandPassFilter::IsReady() const { return m_bReady; }

double CBandPassFilter::Coefficient(int k) const { return m_pCoef[k]; }

void CBandPassFilter::Slide() {
    if (m_nPos < kHistoryLength) return;
    // Reached when all 2128 places are filled: samples 2048 to 2127 move to 0 to 79, and writing
    // resumes at 80.
    std::memmove(m_pHistory, m_pHistory + m_nPos - (kTaps - 1), (kTaps - 1) * sizeof(double));
    m_nPos = kTaps - 1;
}

double CBandPassFilter::Sum(const double* w) const {
    // Outermost pair first, moving in towards the centre tap.
    double sum = 0;
    // Each pair is added before it is multiplied, as in BandSums; another grouping could round
    // differently.
    for (int k = 0; k < 40; ++k) sum = sum + (w[-k] + w[k - 80]) * m_pCoef[40 - k];
    return sum + w[-40] * m_pCoef[0];
}

double CBandPassFilter::Process(double x) {
    Slide();
    double* w = m_pHistory + m_nPos;
    w[0] = x;
    ++m_nPos;
    return Sum(w);
}

void CBandPassFilter::ProcessBlock(const double* in, double* out, int n) {
    while (n > 0) {
        Slide();
        // Slide has left at least one free place, so count is at least 1 and the loop ends. A run
        // of more than 2048 samples takes several passes.
        const int count = n < kHistoryLength - m_nPos ? n : kHistoryLength - m_nPos;
        double* base = m_pHistory + m_nPos;
        // All of this pass's input is in the history before an output is written, which is what
        // lets in and out be the same array.
        std::memmove(base, in, count * sizeof(double));
        int j = 0;
        // Whole groups of 16 go to BandSums and the rest to Sum: 40 samples make two groups and 8
        // single sums.
        for (; j + kLanes <= count; j += kLanes) BandSums(base + j, m_pCoef, out + j);
        for (; j < count; ++j) out[j] = Sum(base + j);
        m_nPos += count;
        in += count;
        out += count;
        n -= count;
    }
}

void CBandPassFilter::CopyHistory(double* out) const {
    // m_nPos is never below 80, so the copy stays inside the array; before any input it yields
    // zeros.
    std::memcpy(out, m_pHistory + m_nPos - kHistorySamples, kHistorySamples * sizeof(double));
}

void CBandPassFilter::SetHistory(const double* samples) {
    // Whatever lies from m_nPos on is stale, but it is overwritten before an output reads it.
    m_nPos = kTaps - 1;
    std::memcpy(m_pHistory, samples, kHistorySamples * sizeof(double));
}

// Reads w while writing out, with no copy as in ProcessBlock, so out must not overlap samples that
// later outputs still need.
void CBandPassFilter::FilterRange(const double* w, double* out, int n) const {
    int j = 0;
    for (; j + kLanes <= n; j += kLanes) BandSums(w + j, m_pCoef, out + j);
    for (; j < n; ++j) out[j] = Sum(w + j);
}

double CBandPassFilter::PassThrough(double x) { return x; }

void CBandPassFilter::Reset() {
    std::memset(m_pHistory, 0, kHistoryLength * sizeof(double));
    m_nPos = kTaps - 1;
}
