// SPDX-License-Identifier: GPL-3.0-or-later
// The session's sound at the operator's switches: steady tones for the
// callers and for his recorded message, so that a click stands out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "contest/CContestSession.h"
#include "library/WaveReader.h"
#include "support/WaveFiles.h"

namespace {

// Renders a whole contest session offline into one buffer and measures sample-to-sample jumps in
// it. Tone files stand in for callers and messages; the test then keys over a caller three times,
// halts each message partway, and notes the session position at every switch. Those positions
// later index the buffer, so every generated sample has to be kept from position 0 on. The jumps
// around each switch are finally held against those of the tones on either side.
constexpr int kRate = 11025;

// Whole cycles, so that each ends at a zero of its tone.
std::vector<std::int16_t> Tone(double hz, double amplitude, double seconds) {
    std::vector<std::int16_t> tone(static_cast<std::size_t>(std::lround(seconds * kRate)));
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<std::int16_t>(
            amplitude * std::sin(2 * M_PI * hz * static_cast<double>(i) / kRate));
    return tone;
}

// Each step pairs i with i - 1, so the scan starts no lower than 1 even when from is negative. The
// end is exclusive and must not exceed x.size(), as nothing here checks it.
int LargestStep(const std::vector<std::int16_t>& x, std::int64_t from, std::int64_t to) {
    int largest = 0;
    for (std::int64_t i = std::max<std::int64_t>(from, 1); i < to; ++i)
        largest = std::max(
            largest, std::abs(x[static_cast<std::size_t>(i)] - x[static_cast<std::size_t>(i - 1)]));
    return largest;
}

TEST(ContestSession, KeyingOverCallersAndCuttingAMessageShortDoNotClick) {
    CTempFolder calls, messages;
    const char* const names[] = {"K1ABC", "W2XYZ", "DL2ABC"};
    for (int c = 0; c < 3; ++c)
        WriteWaveFile(calls.File(std::string(names[c]) + ".WAV"), Tone(250 + 80 * c, 7000, 1.2));
    WriteWaveFile(messages.File("CQ.WAV"), Tone(440, 8000, 0.6));
    WriteWaveFile(messages.File("MYCALL.WAV"), Tone(560, 8000, 1.0));
    ContestSettings settings;
    settings.mycall = "N0XX";
    settings.seed = 17;
    settings.activity = 3;
    settings.minutes = 1;
    settings.ssb = settings.qsb = settings.drift = false;
    settings.strengthSpanDb = 0;
    settings.receiver.gainDb = 6;
    settings.callFolder = calls.Path();
    settings.messageFolder = messages.Path();
    settings.operatorVoice = ContestVoice{"flite", "kal", 100, 100};
    CContestSession session(settings, ReadCallSamples);
    std::string error;
    ASSERT_EQ(session.Start(error), 1) << error;

    std::vector<std::int16_t> out;
    // Rounds up to whole blocks of 64: run(kRate / 3) asks for 3675 samples and requests 58
    // blocks, 3712 samples. Only the n samples returned are appended, which keeps out in line with
    // the session's position.
    auto run = [&](std::int64_t samples) {
        std::vector<std::int16_t> block(64);
        for (std::int64_t done = 0; done < samples; done += 64) {
            const std::size_t n = session.Generate(block.data(), block.size());
            out.insert(out.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n));
        }
    };
    // True once a caller has been sending for 2205 samples and has more than 5512 left. A key of
    // 3712 samples and the 1152 after it total 4864, so the call outlasts both switches.
    auto callersLoud = [&] {
        ContestSnapshot snap;
        session.Fill(snap, 0, 0);
        for (const Transmission& t : snap.timeline)
            if (t.who != "operator" && t.start + kRate / 5 <= snap.position &&
                snap.position + kRate / 2 < t.end)
                return true;
        return false;
    };
    ContestAction cq;
    cq.kind = ContestActionKind::kCq;
    session.Queue(cq, 0);
    // The switches: keyed over callers in the middle of their calls, then the
    // message cut short in mid-tone.
    std::vector<std::int64_t> switches;
    for (int round = 0; round < 3; ++round) {
        while (!callersLoud() && session.Position() < 50 * kRate) run(64);
        ASSERT_LT(session.Position(), 50 * kRate) << "no caller called";
        // Without a loud band in the last 220 samples, a hard switch would make no jump to detect.
        const int band = LargestStep(out, session.Position() - kRate / 50, session.Position());
        ASSERT_GT(band, 500) << "the band is quiet at the key";
        ContestAction mycall;
        mycall.kind = ContestActionKind::kMyCall;
        session.Queue(mycall, session.Position());
        switches.push_back(session.Position());
        run(kRate / 3);
        session.Halt(session.Position());
        switches.push_back(session.Position());
        run(kRate / 10);
    }
    // The steady tones' own steps: the band's before each key, the monitor's
    // in the message.
    int steady = 0;
    // Even entries are keys and odd ones halts. Starting 220 samples after the key leaves the fade
    // itself out of the reference.
    for (std::size_t k = 0; k < switches.size(); k += 2) {
        steady = std::max(steady, LargestStep(out, switches[k] - kRate / 50, switches[k]));
        steady = std::max(steady, LargestStep(out, switches[k] + kRate / 50, switches[k + 1]));
    }
    for (std::int64_t at : switches) {
        const int step = LargestStep(out, at - 2, at + CMonitorCrossfade::kFadeSamples + 2);
        EXPECT_LE(step, steady * 1.05) << "a click at " << at << " (steady " << steady << ")";
    }
}

}  // namespace
