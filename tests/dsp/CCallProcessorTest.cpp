// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "dsp/CBandPassFilter.h"
#include "dsp/CCallProcessor.h"
#include "dsp/CSsbShifter.h"
#include "dsp/CharacterOptions.h"
#include "dsp/Random.h"
#include "dsp/SampleClock.h"
#include "dsp/StationCharacter.h"

namespace {

class CBothOn : public CCharacterOptions {
public:
    int DriftEnabled() const override { return 1; }
    int QsbEnabled() const override { return 1; }
};

class CCallProcessorTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = GetCharacterOptions();
        SetCharacterOptions(&m_options);
    }
    void TearDown() override { SetCharacterOptions(m_previous); }

    CBothOn m_options;
    const CCharacterOptions* m_previous = nullptr;
};

// A call with loud, quiet and clipping stretches.
std::vector<double> MakeCall(std::mt19937& random, int n) {
    std::uniform_real_distribution<double> level(-45000.0, 45000.0);
    std::vector<double> call(n);
    double smooth = 0;
    for (int i = 0; i < n; ++i) {
        smooth = 0.9 * smooth + 0.1 * level(random);
        call[i] = (i / 700) % 3 == 0 ? level(random) : smooth;
    }
    return call;
}

// Cuts 0..n into pieces of random length: single samples, empty pieces,
// pieces across the block forms' window moves, and the rest in one.
std::vector<int> PieceEnds(std::mt19937& random, int n) {
    std::vector<int> ends;
    std::uniform_int_distribution<int> kind(0, 5);
    int end = 0;
    while (end < n) {
        switch (kind(random)) {
            case 0:
                end += 1;
                break;
            case 1:
                break;  // an empty piece
            case 2:
                end += 15;
                break;
            case 3:
                end += std::uniform_int_distribution<int>(1, 3000)(random);
                break;
            case 4:
                end += 2048;
                break;
            default:
                end = n + 5;
                break;  // past the end is cut at the end
        }
        ends.push_back(end);
    }
    return ends;
}

// Several calls in a row through one filter and shifter: the whole-call block
// forms against the pieces, for either path, over many seeds. The histories
// and the drift carry from call to call, so a wrong state after Finish shows
// in the next call.
TEST_F(CCallProcessorTest, PiecesGiveTheBitsOfTheWholeCall) {
    for (const bool ssb : {true, false}) {
        for (std::uint32_t seed = 1; seed <= 24; ++seed) {
            std::mt19937 random(seed);
            CBandPassFilter wholeFilter, pieceFilter;
            CSsbShifter wholeShifter, pieceShifter;
            CCallProcessor processor(30000);
            ASSERT_TRUE(processor.IsReady());
            for (int call = 0; call < 4; ++call) {
                const int n = std::uniform_int_distribution<int>(1, 30000)(random);
                const std::vector<double> in = MakeCall(random, n);
                // Clock runs that start anywhere, the wrap included.
                const int t = call == 1
                                  ? kClockPeriod - 7
                                  : std::uniform_int_distribution<int>(0, kClockPeriod - 1)(random);
                // Seeds far apart: the generator's first draws follow the seed.
                const std::uint32_t characterSeed = random();
                SeedRandom(characterSeed);
                DrawStationCharacter(wholeShifter, ssb ? 15 : 20);
                SeedRandom(characterSeed);
                DrawStationCharacter(pieceShifter, ssb ? 15 : 20);
                // Every call drifts, some of them hard.
                if (call % 2 == 0) {
                    wholeShifter.SetDrift(call == 0 ? 870 : -130);
                    pieceShifter.SetDrift(call == 0 ? 870 : -130);
                }

                std::vector<double> band(n);
                std::vector<std::int16_t> expected(n), got(n, 0x5555);
                if (ssb) {
                    wholeFilter.ProcessBlock(in.data(), band.data(), n);
                    SetClock(g_sampleClock, t);
                    wholeShifter.ProcessBlock(band.data(), expected.data(), n);
                } else {
                    SetClock(g_fadeClock, t);
                    wholeShifter.ProcessFadeOnlyBlock(in.data(), expected.data(), n);
                }

                std::copy(in.begin(), in.end(), processor.Input());
                if (ssb) {
                    processor.BeginSsb(pieceFilter, pieceShifter, got.data(), n, t);
                } else {
                    processor.BeginFadeOnly(pieceShifter, got.data(), n, t);
                }
                for (const int end : PieceEnds(random, n)) {
                    processor.ProcessTo(end);
                    ASSERT_EQ(processor.Done(), std::min(std::max(end, 0), n));
                }
                processor.Finish();
                for (int i = 0; i < n; ++i)
                    ASSERT_EQ(got[i], expected[i])
                        << (ssb ? "SSB" : "fading") << " seed " << seed << " call " << call
                        << " sample " << i << " of " << n;
                ASSERT_EQ(pieceShifter.Offset(), wholeShifter.Offset());
            }
        }
    }
}

// The noise channel's shifter keeps its offset and never drifts: the carrier
// values kept from one burst are used by the next.
TEST_F(CCallProcessorTest, TheNoiseCarrierKeptFromBurstToBurstGivesTheSameBits) {
    std::mt19937 random(99);
    CBandPassFilter wholeFilter, pieceFilter;
    CSsbShifter wholeShifter, pieceShifter;
    for (CSsbShifter* shifter : {&wholeShifter, &pieceShifter}) {
        shifter->SetOffset(-1100);
        shifter->SetDrift(0);
    }
    CCallProcessor processor(30000);
    for (int burst = 0; burst < 12; ++burst) {
        const int n = std::uniform_int_distribution<int>(500, burst == 5 ? 30000 : 10000)(random);
        const int t = std::uniform_int_distribution<int>(0, kClockPeriod - 1)(random);
        const std::vector<double> in = MakeCall(random, n);
        const std::uint32_t fadingSeed = random();
        SeedRandom(fadingSeed);
        wholeShifter.SetNoiseFading(RandomInRange(20, 100));
        SeedRandom(fadingSeed);
        pieceShifter.SetNoiseFading(RandomInRange(20, 100));

        std::vector<double> band(n);
        std::vector<std::int16_t> expected(n), got(n);
        wholeFilter.ProcessBlock(in.data(), band.data(), n);
        SetClock(g_sampleClock, t);
        wholeShifter.ProcessBlock(band.data(), expected.data(), n);

        std::copy(in.begin(), in.end(), processor.Input());
        processor.BeginSsb(pieceFilter, pieceShifter, got.data(), n, t);
        for (const int end : PieceEnds(random, n)) processor.ProcessTo(end);
        processor.Finish();
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(got[i], expected[i]) << "burst " << burst << " sample " << i;
    }
}

// The pieces' own choice of ends: a first block's worth at once, never past
// the call, and every sample covered.
TEST_F(CCallProcessorTest, NextPieceEndsCoverTheCallSmallFirst) {
    for (const int n : {1, 63, 64, 65, 5000, 110250}) {
        CBandPassFilter filter;
        CSsbShifter shifter;
        CCallProcessor processor(110250);
        std::vector<std::int16_t> out(n);
        std::fill(processor.Input(), processor.Input() + n, 1000.0);
        processor.BeginSsb(filter, shifter, out.data(), n, 0);
        EXPECT_EQ(processor.NextPieceEnd(), std::min(n, 64)) << n;
        int pieces = 0;
        while (processor.Done() < n) {
            const int end = processor.NextPieceEnd();
            ASSERT_GT(end, processor.Done());
            ASSERT_LE(end, n);
            processor.ProcessTo(end);
            ++pieces;
        }
        processor.Finish();
        EXPECT_LE(pieces, 8 + n / 4096) << n;
    }
}

}  // namespace
