// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two program-wide sample clocks. Every shifter of every thread steps the
// same clock, so a carrier's angle advances with the steps of all of them. Each
// clock counts 0, 1, ..., 11024 and wraps to 0; a step is one compare-and-swap.

#include <atomic>

constexpr int kClockPeriod = 11025;

// Stepped once by every CSsbShifter::Process.
extern std::atomic<int> g_sampleClock;
// Stepped once by every CSsbShifter::ProcessFadeOnly.
extern std::atomic<int> g_fadeClock;

// One step: returns the value t the clock held and leaves t + 1 in it, or 0
// when t + 1 would pass 11024.
int StepClock(std::atomic<int>& clock);

// n (>= 0) consecutive steps taken as one atomic operation: returns the first
// t, and the run t, t + 1, ... (wrapped) is this caller's alone, as if its n
// steps had come one after another with no other thread in between.
int StepClockBy(std::atomic<int>& clock, int n);

// The value following t on a clock.
constexpr int NextClockValue(int t) { return t + 1 > kClockPeriod - 1 ? 0 : t + 1; }

// Puts a clock at a given value (0..11024); for tests.
void SetClock(std::atomic<int>& clock, int value);
