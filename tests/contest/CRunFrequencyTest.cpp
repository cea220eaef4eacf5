// SPDX-License-Identifier: GPL-3.0-or-later
// The run frequency in both: where it is, where tune actions take the VFO,
// and the pileup there, which gives up while the operator is away and comes
// again after his next CQ there.

#include <gtest/gtest.h>

#include <set>

#include "contest/CContestEngine.h"
#include "contest/CRunFrequency.h"
#include "contest/CStationWorld.h"
#include "contest/ContestRun.h"
#include "library/WaveReader.h"
#include "support/BothSettings.h"

namespace {
// Samples in one second. Action times, progress positions and transmission starts all count
// samples, so each time in seconds below is multiplied by this.
constexpr std::int64_t kSecond = 11025;
// The middle of 14150000 to 14350000, and also the fixed frequency the table below expects for the
// modes other than kBoth.
constexpr std::int64_t kRunHz = 14250000;
}  // namespace

TEST(CRunFrequency, SitsInTheSegmentAndTuneRunGoesThere) {
    const struct {
        ContestMode mode;
        std::int64_t fromHz, toHz;
        double runHz;
    } places[] = {
        {ContestMode::kBoth, 14150000, 14350000, 14250000},
        {ContestMode::kBoth, 14000000, 14100000, 14050000},    // the segment's middle
        {ContestMode::kPileup, 14000000, 14100000, 14250000},  // the run mode's, as ever
        {ContestMode::kSp, 14000000, 14100000, 14250000},
    };
    for (const auto& p : places) {
        ContestSettings settings;
        settings.mode = p.mode;
        settings.band.fromHz = p.fromHz;
        settings.band.toHz = p.toHz;
        EXPECT_EQ(CRunFrequency::For(settings), p.runHz) << p.fromHz;
    }

    ContestSettings settings;
    settings.mode = ContestMode::kBoth;
    // The parts are built by hand, without an engine. Each is passed to later ones, so the order
    // of declaration matters: locals are destroyed in reverse, and run goes before anything it was
    // given.
    std::vector<ContestStation> stations;
    CContestRandom random(1, 2);
    CContestSpeech speech;
    CAir air;
    CSessionRules rules(settings);
    SpeechStats stats;
    int clock = 0, fade = 0;
    CCallerTransmitter transmitter(settings, rules, speech, air, stats, clock, fade);
    CCallerArrivals arrivals(settings, rules, random, speech, stations, air, transmitter, kRunHz);
    CSampleClock sampleClock(64);
    HeardMessage op;
    CCallerBehaviour behaviour(settings, random, stations, air, arrivals, transmitter, sampleClock,
                               op);
    CRunFrequency run(settings, stations, behaviour, arrivals);
    // All are tried with the VFO at 14300000. A sign makes the number an offset, so "+500" gives
    // 14300500, while bare digits are the frequency itself. The word must be in lower case, and a
    // lone sign, a decimal point or empty text is refused.
    const struct {
        const char* text;
        bool ok;
        std::int64_t hz;
    } tunes[] = {
        {"run", true, kRunHz},    {"14205000", true, 14205000},
        {"+500", true, 14300500}, {"-1000", true, 14299000},
        {"+", false, 0},          {"RUN", false, 0},
        {"14.2", false, 0},       {"", false, 0},
    };
    for (const auto& t : tunes) {
        std::int64_t hz = 0;
        EXPECT_EQ(run.Target(t.text, 14300000, hz), t.ok) << t.text;
        // After a refusal only the return value is checked, not what hz holds.
        if (t.ok) {
            EXPECT_EQ(hz, t.hz) << t.text;
        }
    }
    // In earshot of it his callers hear him; beyond, he is away.
    EXPECT_TRUE(run.Hears(kRunHz + 3000));
    EXPECT_FALSE(run.Hears(kRunHz - 3100));
}

// One scripted session of 150 seconds: CQs on the run frequency until 48, away from 50 to 110,
// then CQs there again from 111. The number of callers present is sampled while it runs, and who
// sent where is read from the timeline afterwards.
TEST(CRunFrequency, AwayHisCallersGiveUpOneByOneAndHisNextCqThereBringsThemAgain) {
    if (!CStationWorld::Installed("")) GTEST_SKIP() << "hamradio-files is not installed";
    CTempFolder calls, messages;
    const ContestSettings settings = BothSettings(calls, messages, 12, 9, 5);
    CContestEngine engine(ReadCallSamples);
    std::string error;
    ASSERT_TRUE(engine.Start(settings, error)) << error;

    std::vector<TimedAction> script;
    // Appends in the order of the calls, so the script stays sorted only if they are made in order
    // of time. Second 50 becomes sample 551250.
    auto at = [&](double seconds, ContestActionKind kind, const std::string& text = "") {
        TimedAction a;
        a.atSample = static_cast<std::int64_t>(seconds * kSecond);
        a.action.kind = kind;
        a.action.text = text;
        script.push_back(a);
    };
    for (int s = 0; s <= 48; s += 6) at(s, ContestActionKind::kCq);
    at(50, ContestActionKind::kTune, "14300000");
    // CQs away from his frequency: nobody there hears them.
    at(55, ContestActionKind::kCq);
    at(61, ContestActionKind::kCq);
    at(110, ContestActionKind::kTune, "run");
    for (int s = 111; s <= 135; s += 6) at(s, ContestActionKind::kCq);
    at(150, ContestActionKind::kEnd);

    // His callers still there, second by second.
    std::vector<int> present(151, -1);
    std::int64_t vfoBack = 0;
    const auto progress = [&](std::int64_t position) {
        const ContestSnapshot snap = engine.Snapshot(SIZE_MAX, SIZE_MAX);
        int n = 0;
        for (const CallerView& c : snap.callers)
            n += c.state != CallerState::kDone && c.state != CallerState::kGone;
        // Whole division, so several reports within one second write the same entry and the last
        // one stays.
        const std::size_t second = static_cast<std::size_t>(position / kSecond);
        if (second < present.size()) present[second] = n;
        // Looks only between the tune back at 110 and the CQ at 111, so it is the tune action
        // alone that must have moved the VFO. Without a report in that second it stays 0 and the
        // check below fails.
        if (position > 110 * kSecond && position < 111 * kSecond) vfoBack = snap.vfoHz;
    };
    ASSERT_EQ(
        RunContest(
            engine, script, false, [](const std::int16_t*, std::size_t) { return true; }, progress),
        1);
    EXPECT_EQ(vfoBack, kRunHz);

    const ContestSnapshot snap = engine.Snapshot(0, SIZE_MAX);
    std::set<std::string> callers;
    for (const CallerView& c : snap.callers) callers.insert(c.call);
    // Counts transmissions by callers that start exactly on the run frequency, from the first
    // second up to but not including the last, so neighbouring spans share none. The operator's
    // own are left out by the set of calls.
    auto calling = [&](double from, double to) {
        int n = 0;
        for (const Transmission& t : snap.timeline)
            n += callers.count(t.who) && t.freq == kRunHz && t.start >= from * kSecond &&
                 t.start < to * kSecond;
        return n;
    };
    for (const Transmission& t : snap.timeline) {
        // The span lies well inside his absence and takes in the CQs at 55 and 61, which must go
        // out where he tuned.
        if (t.who == "operator" && t.start > 52 * kSecond && t.start < 100 * kSecond) {
            EXPECT_EQ(t.freq, 14300000);
        }
    }
    ASSERT_GE(present[50], 2);
    EXPECT_GT(calling(30, 50), 0);
    // Their patience runs out over half a minute, not all at once.
    int drops = 0;
    // Counts the seconds in which the number fell, not the callers lost: 4, 4, 2, 1 makes two
    // drops. Seconds without a sample are passed over, since -1 would otherwise look like a fall.
    for (int s = 51; s <= 85; ++s) drops += present[s] >= 0 && present[s] < present[s - 1];
    EXPECT_GE(drops, 2);
    EXPECT_EQ(present[85], 0);
    // Runs on past his return at 110, because being back is not enough: callers come only after
    // the CQ at 111.
    EXPECT_EQ(calling(85, 111), 0);
    // Back, and after his CQ: a pileup again.
    EXPECT_GT(calling(111, 150), 0);
    EXPECT_GT(present[140], 0);
}
