// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "band/CRunnerField.h"

namespace {

// Checks how a CRunnerField places runners on a band segment and how they arrive, move and leave
// as time advances. Most tests set the count, call Populate and then step Advance with rising
// absolute seconds, comparing the returned events with the runners present. Since placement is
// random, the spacing and held-frequency tests gather results over 40 seeds and bound the shares,
// not single outcomes. Spacings between 2.5 and 3 kHz or above 5 kHz enter only the total, so the
// three classes need not add up to it.
struct SSpacingShares {
    int spacings = 0;
    int wide = 0;      // 3 to 5 kHz
    int close = 0;     // 1.4 to 2.5 kHz
    int splatter = 0;  // under 1.4 kHz
};

// Takes the tally so far by value and returns it enlarged, so the caller can chain it over many
// fields; without a second argument it starts from zero.
SSpacingShares Shares(const CRunnerField& field, SSpacingShares s = {}) {
    for (const std::int64_t d : field.NearestSpacings()) {
        ++s.spacings;
        if (d >= 3000 && d <= 5000) ++s.wide;
        if (d >= 1400 && d <= 2500) ++s.close;
        if (d < 1400) ++s.splatter;
    }
    return s;
}

TEST(RunnerField, SpacingsAreMostlyThreeToFiveKilohertzSomeCloseFewSplattering) {
    SSpacingShares s;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        CRunnerField field{SBandSegment{}, seed};
        field.SetCount(CRunnerField::CountForActivity(5));
        field.Populate();
        ASSERT_EQ(int(field.Runners().size()), field.Count()) << "seed " << seed;
        for (const SRunnerSpot& r : field.Runners()) {
            EXPECT_GE(r.hz, 14150000);
            // 3 kHz below the segment's top edge of 14350000, room for the upper sideband.
            EXPECT_LE(r.hz, 14347000) << "his sideband stays inside the segment";
            EXPECT_EQ(r.hz % 100, 0);
        }
        s = Shares(field, s);
    }
    // The shares are taken over all seeds together: more than half wide, more than a twentieth
    // close, and splatter present but under a tenth.
    EXPECT_GT(s.wide, s.spacings / 2) << s.wide << " of " << s.spacings;
    EXPECT_GT(s.close, s.spacings / 20) << s.close << " of " << s.spacings;
    EXPECT_GT(s.splatter, 0);
    EXPECT_LT(s.splatter, s.spacings / 10) << s.splatter << " of " << s.spacings;
}

TEST(RunnerField, RunnersStayMoveAndLeaveAndTheCountIsKept) {
    CRunnerField field{SBandSegment{}, 7};
    field.SetCount(20);
    field.Populate();
    std::map<ERunnerChange, int> changes;
    // A copy of the band kept from events alone, id to frequency. It must be filled after Populate
    // and before the first Advance, or the first move would find no entry.
    std::map<int, std::int64_t> where;
    for (const SRunnerSpot& r : field.Runners()) where[r.id] = r.hz;
    double minCount = 1e9;
    for (int minute = 1; minute <= 120; ++minute) {
        // Advance takes the absolute time, not a step, and returns what happened up to then.
        for (const SRunnerEvent& e : field.Advance(minute * 60.0)) {
            ++changes[e.change];
            EXPECT_LE(e.atSeconds, minute * 60.0);
            if (e.change == ERunnerChange::Arrived) {
                EXPECT_EQ(where.count(e.id), 0u) << "a newcomer has a new id";
                where[e.id] = e.toHz;
            } else {
                ASSERT_EQ(where.count(e.id), 1u);
                // An event must start where the last one for that runner ended, so a lost or
                // misordered event shows up here.
                EXPECT_EQ(where[e.id], e.fromHz);
                if (e.change == ERunnerChange::Moved)
                    where[e.id] = e.toHz;
                else
                    where.erase(e.id);
            }
        }
        // Equal sizes mean that no runner came or went without an event.
        ASSERT_EQ(where.size(), field.Runners().size());
        minCount = std::min(minCount, double(field.Runners().size()));
    }
    // Ten-minute stays over two hours: dozens of changes of each kind.
    EXPECT_GT(changes[ERunnerChange::Moved], 10);
    EXPECT_GT(changes[ERunnerChange::Left], 10);
    EXPECT_GT(changes[ERunnerChange::Arrived], 10);
    // A place may stand empty for a while before it is refilled, so up to five of the 20 may be
    // missing at a minute's end.
    EXPECT_GE(minCount, 15) << "the places left free are refilled";
    EXPECT_LE(field.Runners().size(), 20u);
}

TEST(RunnerField, TheSameSeedGivesTheSameBand) {
    auto run = [](std::uint64_t seed) {
        CRunnerField field{SBandSegment{}, seed};
        field.SetCount(16);
        field.Populate();
        std::vector<std::int64_t> out;
        for (const SRunnerSpot& r : field.Runners()) out.push_back(r.hz);
        // The events count as well as the starting places: kind and target are folded into one
        // number, the time is cut to whole seconds, and the flat list compares in one step.
        for (const SRunnerEvent& e : field.Advance(3600))
            out.push_back(e.toHz * 10 + int(e.change)), out.push_back(std::int64_t(e.atSeconds));
        return out;
    };
    EXPECT_EQ(run(42), run(42));
    EXPECT_NE(run(42), run(43));
}

TEST(RunnerField, TheCountFollowsTheActivityOrIsSetAndFitsTheBand) {
    EXPECT_LT(CRunnerField::CountForActivity(1), CRunnerField::CountForActivity(5));
    EXPECT_LT(CRunnerField::CountForActivity(5), CRunnerField::CountForActivity(9));
    CRunnerField narrow{SBandSegment{14200000, 14220000}, 3};
    narrow.SetCount(50);
    // 20 kHz / 2.5 kHz = 8, so the wish for 50 is cut down.
    EXPECT_EQ(narrow.Count(), 8) << "one runner per 2.5 kHz at most";
    narrow.Populate();
    EXPECT_LE(int(narrow.Runners().size()), 8);
    // Random placing may not fit all eight, so only a lower bound is asked.
    EXPECT_GE(int(narrow.Runners().size()), 3);
    CRunnerField field{SBandSegment{}, 3};
    field.SetCount(10);
    field.Populate();
    field.SetCount(4);
    // Four hours in a single step, long enough against ten-minute stays for the surplus six to
    // leave.
    field.Advance(4 * 3600.0);
    EXPECT_LE(field.Runners().size(), 4u) << "who leaves is not replaced above the count";
}

}  // namespace

TEST(RunnerField, AHeldRunFrequencyIsKeptClearAndTakenNowAndThenOnceFree) {
    constexpr std::int64_t kRunHz = 14250000;
    int taken = 0, seeds = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        CRunnerField field{SBandSegment{}, seed};
        field.SetCount(CRunnerField::CountForActivity(5));
        // The hold must come before Populate, or the first runners could already settle beside the
        // run frequency.
        field.Hold(kRunHz, true);
        field.Populate();
        auto nearest = [&] {
            // Starts above the 200 kHz width of the segment, so an empty field counts as far away.
            std::int64_t d = 1000000;
            for (const SRunnerSpot& r : field.Runners())
                d = std::min<std::int64_t>(d, std::llabs(r.hz - kRunHz));
            return d;
        };
        // Held: nobody settles in his earshot, over an hour of comings and goings.
        for (double t = 60; t <= 3600; t += 60) {
            field.Advance(t);
            ASSERT_GT(nearest(), 3000) << "seed " << seed << " at " << t;
        }
        // Free for three minutes, as while he pounces: one may settle on or
        // beside it.
        field.Hold(kRunHz, false);
        bool came = false;
        // Time goes on from the 3600 s reached above. The short steps of 10 s catch a runner who
        // settles near and soon leaves again.
        for (double t = 3610; t <= 3780; t += 10) {
            field.Advance(t);
            came = came || nearest() <= 1000;
        }
        taken += came;
        ++seeds;
    }
    // Now and then, not always.
    EXPECT_GT(taken, 0);
    // Both bounds matter: zero would mean the freed frequency is never taken, all 40 that it is
    // lost each time.
    EXPECT_LT(taken, seeds);
}
