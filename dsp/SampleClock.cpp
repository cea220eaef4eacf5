// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/SampleClock.h"

// Both clocks advance by compare-and-swap loops, so concurrent callers get separate steps.
std::atomic<int> g_sampleClock{0};
std::atomic<int> g_fadeClock{0};

int StepClock(std::atomic<int>& clock) {
    int t = clock.load(std::memory_order_relaxed);
    // A failed exchange reloads t, so the value returned is the one this call replaced.
    while (!clock.compare_exchange_weak(t, NextClockValue(t), std::memory_order_relaxed)) {
    }
    return t;
}

int StepClockBy(std::atomic<int>& clock, int n) {
    int t = clock.load(std::memory_order_relaxed);
    // Reducing n first keeps the sum below twice the period: t = 11000 and n = 50 leave 25.
    while (!clock.compare_exchange_weak(t, (t + n % kClockPeriod) % kClockPeriod,
                                        std::memory_order_relaxed)) {
    }
    return t;
}

void SetClock(std::atomic<int>& clock, int value) { clock.store(value, std::memory_order_relaxed); }
