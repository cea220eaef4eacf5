// SPDX-License-Identifier: GPL-3.0-or-later
#include "bands/CQrmStation.h"

#include <cmath>

#include "bands/BandStreams.h"
#include "dsp/CBandPassFilter.h"
#include "dsp/CBandRandom.h"
#include "dsp/CCallProcessor.h"
#include "dsp/CSsbShifter.h"
#include "dsp/SampleClock.h"
#include "speech/SpokenText.h"

namespace {
// Turns a list of texts into speech once, then into a looping programme of samples for each run.
// The constructor fills m_texts and m_spoken in step, Start filters and shifts each recording into
// m_program with silence between, and AddTo scales that programme into the mix from m_nPos on. No
// lock guards m_program or m_nPos, so Start must not overlap AddTo.
constexpr int kRate = 11025;
constexpr int kLongestMessage = 10 * kRate;
// Seconds between its transmissions: while its caller calls, while the
// caller sends the exchange, after its TU.
constexpr double kCallerLow = 1.2, kCallerHigh = 2.4;
constexpr double kExchangeLow = 1.6, kExchangeHigh = 2.6;
constexpr double kAfterLow = 0.3, kAfterHigh = 0.9;
}  // namespace

CQrmStation::CQrmStation(const std::string& call, const std::vector<std::string>& callers,
                         const Speaker& speak)
    : m_call(call) {
    // CQ, then kQsos QSOs: exchange and TU; a CQ again after every third.
    std::vector<std::string> said;
    auto add = [&](const std::string& label, const std::string& text) {
        m_texts.push_back(label);
        said.push_back(text);
    };
    const std::string spelled = SpellCallSign(call);
    const std::string cq = "CQ contest, CQ contest, " + spelled + ", " + spelled + ", contest";
    add("CQ", cq);
    // With callers present this makes 19 texts: the opening CQ, eight exchanges each with its TU,
    // and a CQ after the third and sixth QSO. Given four callers, the fifth QSO takes the first
    // caller again.
    for (int q = 0; q < kQsos && !callers.empty(); ++q) {
        const std::string& caller = callers[q % callers.size()];
        const int serial = 200 + 3 * q;
        std::string nr = std::to_string(serial);
        while (nr.size() < 3) nr = "0" + nr;
        add(caller + " 59 " + nr, SpellCallSign(caller) + ", five nine " + SayDigits(serial, 3));
        add("TU", "thank you, " + spelled);
        if (q % 3 == 2 && q + 1 < kQsos) add("CQ", cq);
    }
    m_spoken.resize(said.size());
    m_bReady = !callers.empty() && static_cast<bool>(speak);
    // Stops at the first text that fails, comes back empty or exceeds 110250 samples (ten
    // seconds); one such text keeps the station silent in every run.
    for (size_t i = 0; i < said.size() && m_bReady; ++i) {
        m_bReady = speak(said[i], m_spoken[i]) && !m_spoken[i].empty() &&
                   m_spoken[i].size() <= static_cast<size_t>(kLongestMessage);
    }
}

CQrmStation::~CQrmStation() = default;

void CQrmStation::Start(std::uint64_t seed, int divisor) {
    m_program.clear();
    m_nPos = 0;
    m_dScale = 0;
    if (!m_bReady) return;
    // The draws go side, offset, level, then pauses; another order would change what a given seed
    // plays.
    CBandRandom random(seed, kQrmStream);
    const double side = random.Uniform() < 0.5 ? -1 : 1;
    m_dOffset = side * std::round(random.Uniform(kLeastOffsetHz, kMostOffsetHz));
    m_dLevelDb = -random.Uniform(kLeastBelowDb, kMostBelowDb);
    // At -20 dB and divisor 11 this is 0.1 / 11, about 0.0091, so a full-scale sample adds about
    // 298.
    m_dScale = std::pow(10.0, m_dLevelDb / 20) / (divisor > 0 ? divisor : 1);

    CBandPassFilter filter;
    CSsbShifter shifter;
    size_t longest = 0;
    for (const auto& s : m_spoken) longest = s.size() > longest ? s.size() : longest;
    CCallProcessor processor(static_cast<int>(longest));
    if (!filter.IsReady() || !shifter.IsReady() || !processor.IsReady()) return;
    shifter.RestoreCharacter(m_dOffset, 0, 0, 0, 0);

    const size_t limit = static_cast<size_t>(kMaxProgramSeconds) * kRate;
    int clock = 0;  // its own, so the callers' clock is left alone
    std::vector<std::int16_t> out(longest);
    auto pause = [&](double lo, double hi) {
        const size_t n = static_cast<size_t>(random.Uniform(lo, hi) * kRate);
        m_program.insert(m_program.end(), n, 0);
        // Silence advances the clock as speech does, so it keeps pace with the programme's length,
        // wrapped at the period.
        clock = static_cast<int>((clock + n) % kClockPeriod);
    };
    pause(0.2, 1.0);
    // The limit is tested before each transmission, so the last one and its pause may run past
    // 1323000 samples.
    for (size_t i = 0; i < m_spoken.size() && m_program.size() < limit; ++i) {
        const std::vector<std::int16_t>& s = m_spoken[i];
        const int n = static_cast<int>(s.size());
        filter.Reset();
        shifter.Reset();
        processor.BeginSsb(filter, shifter, out.data(), n, clock);
        double* in = processor.Input();
        for (int k = 0; k < n; ++k) in[k] = s[k];
        processor.Finish();
        m_program.insert(m_program.end(), out.begin(), out.begin() + n);
        clock = static_cast<int>((clock + n) % kClockPeriod);
        const std::string& text = m_texts[i];
        if (text == "CQ") {
            pause(kCallerLow, kCallerHigh);
        } else if (text == "TU") {
            // The next caller answered the TU as a CQ; or a CQ follows.
            pause(kAfterLow, kAfterHigh);
            // Before another exchange the two pauses add up to between 1.5 and 3.3 s. After the
            // last text only the short one is laid, and AddTo wraps to the opening pause.
            if (i + 1 < m_texts.size() && m_texts[i + 1] != "CQ") pause(kCallerLow, kCallerHigh);
        } else {
            pause(kExchangeLow, kExchangeHigh);
        }
    }
}

void CQrmStation::AddTo(std::int16_t* block, int n) {
    if (m_program.empty()) return;
    for (int i = 0; i < n; ++i) {
        double y = block[i] + m_program[m_nPos] * m_dScale;
        // Clipped while still a double, since converting an out-of-range value to 16 bits is
        // undefined.
        if (y > 32767) y = 32767;
        if (y < -32768) y = -32768;
        block[i] = static_cast<std::int16_t>(y);
        if (++m_nPos == m_program.size()) m_nPos = 0;
    }
}
