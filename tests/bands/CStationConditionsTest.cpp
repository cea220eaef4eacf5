// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "bands/CStationConditions.h"
#include "support/AllocationCounter.h"

namespace {

// Checks that a call comes out the same however it is cut into pieces, that flutter and levels are
// drawn as the settings ask, and that processing allocates nothing. A call is opened with
// BeginCall on a buffer, then ProcessTo is stepped until Done reaches its length. The buffer is
// changed in place, so it is both input and result.
constexpr double kPi = 3.14159265358979323846;

// The half sine over the whole length starts the call at zero and limits it to 9000 in mid-call;
// seed 1 gives 640 Hz.
std::vector<std::int16_t> Call(int n, int seed) {
    std::vector<std::int16_t> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = static_cast<std::int16_t>(
            9000 * std::sin(2 * kPi * (600 + 40 * seed) * i / 11025.0) * std::sin(kPi * i / n));
    return v;
}

BandSettings Settings(BandSettings::Flutter flutter, double strengths) {
    BandSettings s;
    s.flutter = flutter;
    s.strengthsDb = strengths;
    return s;
}

// Runs calls through the stages in pieces of the given size. Like the
// station path, a piece's samples (and the lookahead past them) arrive just
// before it is asked for; what lies beyond is not the call yet.
std::vector<std::vector<std::int16_t>> RunCalls(CStationConditions& band, int calls, int piece) {
    std::vector<std::vector<std::int16_t>> out;
    for (int c = 0; c < calls; ++c) {
        const std::vector<std::int16_t> call = Call(3000 + 137 * c, c);
        const int n = static_cast<int>(call.size());
        // 31111 is far above the 9000 a call can reach, so a stage that reads past its lookahead
        // alters the output and the comparison shows it.
        std::vector<std::int16_t> v(call.size(), 31111);
        band.BeginCall(v.data(), n);
        int arrived = 0;
        for (int end = piece; band.Done() < n; end += piece) {
            const int through = std::min(end + band.Lookahead(), n);
            // arrived never goes back, since copying a sample again would overwrite what ProcessTo
            // has already changed in place.
            for (; arrived < through; ++arrived) v[arrived] = call[arrived];
            band.ProcessTo(end);
            EXPECT_EQ(band.Done(), std::min(end, n));
        }
        out.push_back(v);
    }
    return out;
}

TEST(CStationConditions, PiecesOfAnySizeGiveTheSameCallsAsTheWhole) {
    using F = BandSettings::Flutter;
    for (const BandSettings& s :
         {Settings(F::kAll, 0), Settings(F::kFew, 20), Settings(F::kNone, 20)}) {
        SCOPED_TRACE(std::string(FlutterName(s.flutter)) + " " + std::to_string(s.strengthsDb));
        CStationConditions whole(s, 77, 3);
        // The longest call has 3000 + 137 * 11 = 4507 samples, so a piece of 1 << 20 takes each
        // call in one step.
        const auto expected = RunCalls(whole, 12, 1 << 20);
        for (int piece : {1, 7, 64, 1000}) {
            // Built anew for each piece size, because draws go on from call to call and must start
            // where those of whole did.
            CStationConditions cut(s, 77, 3);
            EXPECT_EQ(RunCalls(cut, 12, piece), expected) << "pieces of " << piece;
        }
    }
}

TEST(CStationConditions, FlutterOnAFewOrAllCallsAndLevelsDrawnApart) {
    using F = BandSettings::Flutter;
    struct Case {
        F flutter;
        double lowShare, highShare;
    };
    for (const Case c : {Case{F::kFew, 0.18, 0.32}, Case{F::kAll, 1.0, 1.0}}) {
        CStationConditions band(Settings(c.flutter, 0), 5, 1);
        std::vector<std::int16_t> v(10);
        int fluttering = 0;
        for (int i = 0; i < 1000; ++i) {
            band.BeginCall(v.data(), 10);
            if (band.Fluttering()) {
                ++fluttering;
                EXPECT_GE(band.Spread(), CRayleighFlutter::kShortestSpread);
                EXPECT_LE(band.Spread(), CRayleighFlutter::kLongestSpread);
            }
        }
        // Of 1000 calls, kFew may flutter on 180 to 320; for kAll both bounds are 1, so a single
        // steady call fails.
        EXPECT_GE(fluttering / 1000.0, c.lowShare);
        EXPECT_LE(fluttering / 1000.0, c.highShare);
    }
    // Strengths draw the same levels whether flutter is on or not.
    CStationConditions plain(Settings(F::kNone, 20), 9, 2), both(Settings(F::kFew, 20), 9, 2);
    std::vector<std::int16_t> v(10);
    for (int i = 0; i < 50; ++i) {
        plain.BeginCall(v.data(), 10);
        both.BeginCall(v.data(), 10);
        ASSERT_EQ(plain.LevelDb(), both.LevelDb()) << i;
    }
}

TEST(CStationConditions, ProcessingACallAllocatesNothing) {
    CStationConditions band(Settings(BandSettings::Flutter::kAll, 20), 1, 1);
    std::vector<std::int16_t> v = Call(20000, 1);
    // Counted only after the stages and the buffer exist, so their own allocations stay out.
    const std::uint64_t before = AllocationsOnThisThread();
    band.BeginCall(v.data(), static_cast<int>(v.size()));
    // 20000 is no multiple of 64: the last step asks for 20032 and Done must stop at 20000.
    for (int end = 64; band.Done() < 20000; end += 64) band.ProcessTo(end);
    EXPECT_EQ(AllocationsOnThisThread(), before);
}

}  // namespace
