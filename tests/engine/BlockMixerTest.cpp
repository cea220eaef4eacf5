// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "audio/WaveOutRing.h"
#include "support/EngineFixture.h"

namespace {

// One station slot as a test wants it before mixing: Load copies it into the dialog, Mix runs one
// block and returns the output, and the tests then read the slot's state, play position and event.
// The defaults describe a ready call not yet begun.
struct SlotSetup {
    std::vector<std::int16_t> samples;
    int state = SLOT_READY;
    int playPos = 0;
};

class BlockMixerTest : public ::testing::Test {
protected:
    // The divisor becomes the number of setups, so a sample is divided by that count even while
    // other slots are silent. Events are reset so that a signal seen later must come from the
    // mixing.
    void Load(const std::vector<SlotSetup>& setups) {
        CTrainerDlg& dlg = *fx.dlg;
        dlg.m_nThreads = static_cast<int>(setups.size());
        dlg.m_nMixDivisor = dlg.m_nThreads;
        for (size_t i = 0; i < setups.size(); ++i) {
            StationSlot& slot = dlg.m_slots[i];
            slot.nIndex = static_cast<int>(i);
            std::copy(setups[i].samples.begin(), setups[i].samples.end(), slot.pSamples);
            slot.nSampleCount = static_cast<int>(setups[i].samples.size());
            slot.nState = setups[i].state;
            dlg.m_playPos[i] = setups[i].playPos;
            dlg.m_events[i].ResetEvent();
        }
    }

    // The 0x55 fill exposes stale bytes: a position expected to be 0 passes only if MixBlock wrote
    // it. The result is a copy, so the next Mix can reuse the buffer.
    std::vector<std::int16_t> Mix() {
        std::memset(buffer, 0x55, sizeof buffer);
        header.lpData = buffer;
        header.dwBufferLength = kBlockBytes;
        fx.dlg->MixBlock(&header);
        auto* out = reinterpret_cast<std::int16_t*>(buffer);
        return std::vector<std::int16_t>(out, out + kBlockSamples);
    }

    CEngineFixture fx;
    char buffer[kBlockBufferBytes];
    WAVEHDR header{};
};

std::vector<std::int16_t> Ramp(int n, int start = 1) {
    std::vector<std::int16_t> v(n);
    for (int i = 0; i < n; ++i) v[i] = static_cast<std::int16_t>(start + i);
    return v;
}

// A slot at play position 0 begins at a drawn offset, and the seed is picked to make that draw the
// wanted one. With offset 40, positions 0 to 39 are silent, position 40 holds -50 and 24 samples
// are consumed.
TEST_F(BlockMixerTest, OneSlotPassesSamplesUnchangedFromItsRandomOffset) {
    for (int offset : {0, 1, 40, 63}) {
        SeedRandom(SeedForFirstDraw(offset, 0, 63));
        Load({{Ramp(200, -50)}});
        std::vector<std::int16_t> out = Mix();
        for (int j = 0; j < kBlockSamples; ++j) {
            const int expected = j < offset ? 0 : -50 + (j - offset);
            ASSERT_EQ(out[j], expected) << "offset " << offset << " position " << j;
        }
        EXPECT_EQ(fx.dlg->m_playPos[0], kBlockSamples - offset);
    }
}

// Each slot's sample is divided on its own: -3 / 2 + -1 / 2 is -1 + 0 = -1, where dividing the sum
// would give -2. Likewise 32767 / 11 is 2978, and eleven of those make 32758.
TEST_F(BlockMixerTest, DivisionTruncatesBeforeTheWrappingAdd) {
    struct Case {
        const char* name;
        std::vector<std::int16_t> perSlot;  // the sample each slot plays at position 0
        std::int16_t expected;
    } cases[] = {
        {"-3 and -1 over two setups", {-3, -1}, -1},
        {"eleven setups of -32768", std::vector<std::int16_t>(11, -32768), -32758},
        {"eleven setups of 32767", std::vector<std::int16_t>(11, 32767), 32758},
        {"mixed signs", {-5, 5, 7}, 2},
    };
    for (const Case& c : cases) {
        std::vector<SlotSetup> setups;
        // Slots already playing start at the block's first position.
        for (std::int16_t s : c.perSlot) setups.push_back({{0, s, 0}, SLOT_READY, 1});
        Load(setups);
        EXPECT_EQ(Mix()[0], c.expected) << c.name;
    }
}

// A block is 64 samples, so the call is split 24 + 64 + 12. Only the third block, which plays the
// last sample, empties the slot, resets its position and signals the event.
TEST_F(BlockMixerTest, HundredSampleCallFromOffsetFortySpansThreeBlocks) {
    SeedRandom(SeedForFirstDraw(40, 0, 63));
    Load({{Ramp(100)}});
    StationSlot& slot = fx.dlg->m_slots[0];

    std::vector<std::int16_t> first = Mix();
    EXPECT_EQ(first[39], 0);
    EXPECT_EQ(first[40], 1);
    EXPECT_EQ(first[63], 24);
    EXPECT_EQ(slot.nState, SLOT_READY);
    EXPECT_FALSE(fx.dlg->m_events[0].IsSignalled());

    std::vector<std::int16_t> second = Mix();
    EXPECT_EQ(second[0], 25);
    EXPECT_EQ(second[63], 88);
    EXPECT_EQ(slot.nState, SLOT_READY);

    std::vector<std::int16_t> third = Mix();
    EXPECT_EQ(third[0], 89);
    EXPECT_EQ(third[11], 100);
    EXPECT_EQ(third[12], 0);
    EXPECT_EQ(slot.nState, SLOT_EMPTY);
    EXPECT_EQ(fx.dlg->m_playPos[0], 0);
    EXPECT_TRUE(fx.dlg->m_events[0].IsSignalled());
}

// Slot 0 holds only zeros, so the output is slot 1 alone: 2 / 2 = 1 at every position, including
// those before 40 where slot 0 has not begun.
TEST_F(BlockMixerTest, PlayingSlotFillsWholeBlockBesideOneStartingAtForty) {
    SeedRandom(SeedForFirstDraw(40, 0, 63));
    // Slot 0 starts now (offset 40); slot 1 is mid-call.
    Load(
        {{std::vector<std::int16_t>(100, 0)}, {std::vector<std::int16_t>(300, 2), SLOT_READY, 10}});
    std::vector<std::int16_t> out = Mix();
    for (int j = 0; j < kBlockSamples; ++j) ASSERT_EQ(out[j], 1) << j;
    EXPECT_EQ(fx.dlg->m_playPos[1], 10 + kBlockSamples);
}

// A length of 0 gets the event signalled whether the slot was ready or empty; an empty slot that
// still has a length gives neither sound nor signal.
TEST_F(BlockMixerTest, HandBackRules) {
    // A ready slot of length 0, an empty slot of length 0, an empty slot still
    // holding its previous call's length.
    Load({{{}, SLOT_READY}, {{}, SLOT_EMPTY}, {Ramp(50), SLOT_EMPTY}});
    std::vector<std::int16_t> out = Mix();
    for (std::int16_t s : out) ASSERT_EQ(s, 0);
    CTrainerDlg& dlg = *fx.dlg;
    EXPECT_EQ(dlg.m_slots[0].nState, SLOT_EMPTY);
    EXPECT_TRUE(dlg.m_events[0].IsSignalled());
    EXPECT_EQ(dlg.m_slots[1].nState, SLOT_EMPTY);
    EXPECT_TRUE(dlg.m_events[1].IsSignalled());
    EXPECT_EQ(dlg.m_slots[2].nState, SLOT_EMPTY);
    EXPECT_FALSE(dlg.m_events[2].IsSignalled());
}

TEST_F(BlockMixerTest, LateBlockAfterStopIsHarmless) {
    Load({{Ramp(10), SLOT_READY, 0}});
    ASSERT_EQ(g_hWaveOut, nullptr);
    header.lpData = buffer;
    header.dwBufferLength = kBlockBytes;
    // The device is closed: nothing is suspended, the requeue is refused.
    fx.dlg->PostMessage(WM_BLOCKDONE, 0, reinterpret_cast<LPARAM>(&header));
    // PostMessage only queues the block; its handler runs here, so the checks must come after.
    PumpEvents();
    EXPECT_EQ(header.dwFlags & WHDR_INQUEUE, 0u);
    EXPECT_TRUE(fx.boxes.Boxes().empty());
}

}  // namespace
