// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/CSsbShifter.h"

#include <cmath>
#include <cstring>
#include <new>

#include "dsp/CharacterOptions.h"
#include "dsp/LaneVector.h"
#include "dsp/Random.h"
#include "dsp/SampleClock.h"

namespace {
// Quadrature sums computed together in ProcessBlock, each sum's additions in
// their own order.
constexpr int kLanes = 16;

// The quadrature sums for the samples at w[0..15]; w[i - k] is k samples
// before w[i].
VOXHIVE_WIDE_LOOP void QuadratureSums(const double* w, const double* coef, double* out) {
    // Sixteen sums side by side, four to a variable. The lags run from 99 down to 1 as in
    // Quadrature, so each lane adds its terms in the same order as the single-sample version.
    LaneQuad s0 = {}, s1 = {}, s2 = {}, s3 = {};
    for (int k = 99; k >= 1; k -= 2) {
        const LaneQuad c = {coef[k], coef[k], coef[k], coef[k]};
        // At k = 99 the runs start at w[-1] and w[-199]. The later run reaches w[14], so the whole
        // batch must be in the history before the call, along with 199 samples ahead of it.
        const LaneQuadAt* a = reinterpret_cast<const LaneQuadAt*>(w + k - 100);
        const LaneQuadAt* b = reinterpret_cast<const LaneQuadAt*>(w - 100 - k);
        s0 = s0 + (a[0] - b[0]) * c;
        s1 = s1 + (a[1] - b[1]) * c;
        s2 = s2 + (a[2] - b[2]) * c;
        s3 = s3 + (a[3] - b[3]) * c;
    }
    LaneQuadAt* q = reinterpret_cast<LaneQuadAt*>(out);
    q[0] = s0;
    q[1] = s1;
    q[2] = s2;
    q[3] = s3;
}

// Without an options object drift counts as enabled.
int DriftOn() {
    const CCharacterOptions* options = GetCharacterOptions();
    return options == nullptr || options->DriftEnabled();
}

int QsbOn() {
    const CCharacterOptions* options = GetCharacterOptions();
    return options == nullptr || options->QsbEnabled();
}

// The fading gain at clock value t: between (1 - depth) / (1 + depth) and 1.
inline double Gain(double depth, double phase, double rate, double twoPi, int t) {
    // The rate is in hertz and t in samples at 11025 a second. A depth of 0.5 swings the gain
    // between 1/3 and 1; a depth of 0 keeps it at 1.
    return (std::cos(phase + t * rate * twoPi / 11025) * depth + 1) / (depth + 1);
}

// Clips to the 16-bit range, then truncates toward zero.
int ToSample(double y) {
    // Clipping has to come first: converting a double outside the target's range to an integer is
    // undefined.
    if (y > 32767) {
        y = 32767;
    } else if (y < -32768) {
        y = -32768;
    }
    return static_cast<int>(y);
}
}  // namespace

CSsbShifter::CSsbShifter()
    : m_pCoef(nullptr),
      m_pHistory(nullptr),
      m_pi(0),
      m_twoPi(0),
      m_bReady(0),
      m_dOffset(0),
      m_dDrift(0),
      m_dFadeDepth(0),
      m_dFadePhase(0),
      m_dFadeRate(0),
      m_nPos(kTaps - 1) {
    // If either allocation fails the constructor stops with m_bReady still 0; the pointers are
    // null or valid, so the destructor can run either way.
    m_pCoef = new (std::nothrow) double[101]();
    if (m_pCoef == nullptr) return;
    m_pHistory = new (std::nothrow) double[kHistoryLength]();
    if (m_pHistory == nullptr) return;

    m_pi = std::acos(-1.0);
    m_twoPi = m_pi + m_pi;
    m_bReady = 1;
    // The window is taken at (i + 101) / 201 of its period: lag 100 weighs 0.
    for (int i = 0; i <= 100; ++i) {
        // The ideal Hilbert transformer has 2 / (pi * lag) at odd lags and nothing at even ones.
        // Lag 1 gives 0.6366, and the window on the next line brings it to about 0.6363.
        m_pCoef[i] = i % 2 == 0 ? 0.0 : 2.0 / i / m_pi;
        m_pCoef[i] = m_pCoef[i] * 0.5 * (1 - std::cos((i + 101) * m_pi / 100.5));
    }
}

CSsbShifter::~CSsbShifter() {
    delete[] m_pHistory;
    delete[] m_pCoef;
}

int CSsbShifter::IsReady() const { return m_bReady; }

double CSsbShifter::Coefficient(int k) const { return m_pCoef[k]; }

// Drops the sound only; offset, drift and fading stay as they are.
void CSsbShifter::Reset() {
    std::memset(m_pHistory, 0, kHistoryLength * sizeof(double));
    m_nPos = kTaps - 1;
}

// Acts only when the buffer is full: the newest kTaps - 1 samples go back to the front, so the
// next sample still finds its whole past behind it. Most calls return at once, which spares a move
// per sample.
void CSsbShifter::Slide() {
    if (m_nPos < kHistoryLength) return;
    std::memmove(m_pHistory, m_pHistory + m_nPos - (kTaps - 1), (kTaps - 1) * sizeof(double));
    m_nPos = kTaps - 1;
}

double CSsbShifter::Quadrature(const double* w) const {
    // Odd lags only, the farthest first; w[-100] is the centre.
    double q = 0;
    for (int k = 99; k >= 1; k -= 2) q = q + (w[k - 100] - w[-100 - k]) * m_pCoef[k];
    return q;
}

// Sliding comes first, as it makes room for the new sample. The in-phase output is the input of
// 100 samples ago, in step with the centre of the quadrature sum.
double CSsbShifter::Hilbert(double x, double& inPhase) {
    Slide();
    double* w = m_pHistory + m_nPos;
    w[0] = x;
    ++m_nPos;
    inPhase = w[-100];
    return Quadrature(w);
}

double CSsbShifter::FadingGain(int t) const {
    return Gain(m_dFadeDepth, m_dFadePhase, m_dFadeRate, m_twoPi, t);
}

inline int CSsbShifter::Shift(double inPhase, double quadrature, int t, double& offset) const {
    // The angle is offset times clock rather than an accumulated phase, so a
    // drifting offset moves the carrier's phase too, and the wrap of the clock
    // makes it jump.
    const double theta = t * offset * m_twoPi / 11025;
    // Quadrature subtracts the earlier sample from the later, so a cosine comes out as minus a
    // sine. Then cos(a) cos(theta) - sin(a) sin(theta) = cos(a + theta): a positive offset moves
    // the sound up.
    double y = inPhase * std::cos(theta) + quadrature * std::sin(theta);
    // The drifted offset is first used by the next sample.
    offset = offset + m_dDrift / 11025;
    // The fading is read one clock value after the carrier. Code that prepares carrier and gain
    // separately must keep this step to get the same samples.
    y = y * Gain(m_dFadeDepth, m_dFadePhase, m_dFadeRate, m_twoPi, NextClockValue(t));
    return ToSample(y);
}

int CSsbShifter::Process(double x) {
    const int t = StepClock(g_sampleClock);
    double inPhase;
    const double q = Hilbert(x, inPhase);
    return Shift(inPhase, q, t, m_dOffset);
}

// Has no Hilbert transformer, so the sound is not delayed and the history is left alone. It runs
// on g_fadeClock, not on the clock Process uses.
int CSsbShifter::ProcessFadeOnly(double x) {
    const int t = StepClock(g_fadeClock);
    return ToSample(x * Gain(m_dFadeDepth, m_dFadePhase, m_dFadeRate, m_twoPi, t));
}

// Feeds a block through the history in pieces that fit, and calls sink once per sample in rising
// order. ProcessBlock depends on that order, since its sink advances the clock value and the
// drifting offset.
template <typename Sink>
void CSsbShifter::HilbertRun(const double* in, int n, Sink&& sink) {
    int done = 0;
    while (done < n) {
        Slide();
        // The smaller of what is left to do and the room left; after Slide there is always room,
        // so the loop moves on.
        const int count = n - done < kHistoryLength - m_nPos ? n - done : kHistoryLength - m_nPos;
        double* base = m_pHistory + m_nPos;
        std::memcpy(base, in + done, count * sizeof(double));
        int j = 0;
        for (; j + kLanes <= count; j += kLanes) {
            // Lane i is the sample at base[j + i]; each tap is a run of
            // kLanes neighbours in the history.
            const double* w = base + j;
            double q[kLanes];
            QuadratureSums(w, m_pCoef, q);
            for (int i = 0; i < kLanes; ++i) sink(done + j + i, w[i - 100], q[i]);
        }
        // The rest that does not fill a batch: 37 samples make two batches of 16 and 5 single
        // ones.
        for (; j < count; ++j) sink(done + j, base[j - 100], Quadrature(base + j));
        m_nPos += count;
        done += count;
    }
}

// Moves the history on but touches neither clock nor offset.
void CSsbShifter::HilbertBlock(const double* in, double* inPhase, double* quadrature, int n) {
    HilbertRun(in, n, [&](int j, double i, double q) {
        inPhase[j] = i;
        quadrature[j] = q;
    });
}

void CSsbShifter::ProcessBlock(const double* in, std::int16_t* out, int n) {
    if (n <= 0) return;
    // The shared clock is moved for the whole block at once; the local t then steps through the
    // samples.
    int t = StepClockBy(g_sampleClock, n);
    HilbertRun(in, n, [&](int j, double i, double q) {
        out[j] = static_cast<std::int16_t>(Shift(i, q, t, m_dOffset));
        t = NextClockValue(t);
    });
}

// The newest samples, oldest first, in the layout SetRunEnd takes.
void CSsbShifter::CopyHistory(double* out) const {
    std::memcpy(out, m_pHistory + m_nPos - kHistorySamples, kHistorySamples * sizeof(double));
}

// Puts the history at the front of the buffer, with the write position just after the first kTaps
// - 1 places. Drift and fading are not changed.
void CSsbShifter::SetRunEnd(const double* history, double offset) {
    m_nPos = kTaps - 1;
    std::memcpy(m_pHistory, history, kHistorySamples * sizeof(double));
    m_dOffset = offset;
}

// Uses the same angle as Shift, but the offset comes from the caller and is not advanced by the
// drift.
void CSsbShifter::Carrier(int t, double offset, double& cosine, double& sine) const {
    const double theta = t * offset * m_twoPi / 11025;
    cosine = std::cos(theta);
    sine = std::sin(theta);
}

double CSsbShifter::GainAt(int t) const {
    return Gain(m_dFadeDepth, m_dFadePhase, m_dFadeRate, m_twoPi, t);
}

// The arithmetic of Shift with carrier and gain supplied per sample. It changes no member, and w
// needs 199 samples readable before it.
void CSsbShifter::ShiftRangeWith(const double* w, std::int16_t* out, int n, const double* cosine,
                                 const double* sine, const double* gain) const {
    int j = 0;
    for (; j + kLanes <= n; j += kLanes) {
        double q[kLanes];
        QuadratureSums(w + j, m_pCoef, q);
        for (int i = 0; i < kLanes; ++i) {
            const int k = j + i;
            const double y = w[k - 100] * cosine[k] + q[i] * sine[k];
            out[k] = static_cast<std::int16_t>(ToSample(y * gain[k]));
        }
    }
    for (; j < n; ++j) {
        const double y = w[j - 100] * cosine[j] + Quadrature(w + j) * sine[j];
        out[j] = static_cast<std::int16_t>(ToSample(y * gain[j]));
    }
}

void CSsbShifter::FadeRangeWith(const double* in, std::int16_t* out, int n, const double* gain) {
    for (int j = 0; j < n; ++j) out[j] = static_cast<std::int16_t>(ToSample(in[j] * gain[j]));
}

void CSsbShifter::ProcessFadeOnlyBlock(const double* in, std::int16_t* out, int n) {
    if (n <= 0) return;
    int t = StepClockBy(g_fadeClock, n);
    for (int j = 0; j < n; ++j) {
        out[j] = static_cast<std::int16_t>(
            ToSample(in[j] * Gain(m_dFadeDepth, m_dFadePhase, m_dFadeRate, m_twoPi, t)));
        t = NextClockValue(t);
    }
}

// Also discards whatever drift has added to the offset so far.
void CSsbShifter::SetOffset(int hz) { m_dOffset = hz; }

// Shift adds 1/11025 of this per sample. The switch is read here, so changing it later has no
// effect until the next call.
void CSsbShifter::SetDrift(int hzPerSecond) { m_dDrift = DriftOn() ? hzPerSecond : 0; }

// The random draws are made even when QSB is off, so the switch does not alter how many numbers
// are taken.
void CSsbShifter::SetFading(int depthPercent) {
    m_dFadeDepth = QsbOn() ? depthPercent * 0.01 : 0;
    const int f = RandomInRange(0, 100);
    m_dFadePhase = f * m_twoPi * 0.01;
    const int q = RandomInRange(0, 100);
    if (q < 10) {
        // A fast flutter, in whole hertz.
        m_dFadeRate = RandomInRange(10, 30);
    } else if (q < 95) {
        // In tenths of a hertz: a draw of 5 gives 0.5 Hz, one fade every two seconds.
        m_dFadeRate = RandomInRange(1, 20) * 0.1;
    } else {
        // No fading: the gain is exactly 1 whatever the depth.
        m_dFadeRate = 0;
        // The phase must be 0 as well: cos(0) makes the gain (1 + depth) / (1 + depth), while a
        // leftover phase would hold it at some lower level.
        m_dFadePhase = 0;
    }
}

// Unlike SetFading it ignores the QSB switch and always draws a slow rate, without the flutter or
// the steady case.
void CSsbShifter::SetNoiseFading(int depthPercent) {
    m_dFadeDepth = depthPercent * 0.01;
    const int f = RandomInRange(0, 100);
    m_dFadePhase = f * m_twoPi * 0.01;
    m_dFadeRate = RandomInRange(1, 20) * 0.1;
}

// Sets the values as given, with no random draws and no look at the drift and QSB switches.
void CSsbShifter::RestoreCharacter(double offset, double drift, double depth, double phase,
                                   double rate) {
    m_dOffset = offset;
    m_dDrift = drift;
    m_dFadeDepth = depth;
    m_dFadePhase = phase;
    m_dFadeRate = rate;
}
