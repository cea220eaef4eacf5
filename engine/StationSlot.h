// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record through which one producer hands a finished call to the mixer.
//
// nState and nSampleCount are atomics: a producer stores nSampleCount and then
// SLOT_READY with release order, the mixer loads nState with acquire order, so
// the mixer never plays a slot whose length or samples are not yet visible.
// The mixer's exclusion of producers does not rest on thread suspension.

#include <atomic>
#include <cstdint>

constexpr int SLOT_EMPTY = 1;
constexpr int SLOT_READY = 2;
constexpr int SLOT_ENDED = 4;

constexpr int kSlotCount = 11;
constexpr int kSlotBufferBytes = 220550;
constexpr int kSlotBufferSamples = kSlotBufferBytes / 2;

class CPileupEngine;

struct StationSlot {
    std::atomic<std::int32_t> nIndex{0};
    std::atomic<std::int32_t> nState{0};
    std::atomic<std::int32_t> nExitState{0};
    std::atomic<std::int32_t> nSampleCount{0};
    std::int16_t* pSamples = nullptr;
    // The engine whose run the slot belongs to, set at the run's start.
    CPileupEngine* pEngine = nullptr;
};

// Raised by a stop, lowered by a start; producers end when they see it.
extern std::atomic<int> g_bStopAll;
