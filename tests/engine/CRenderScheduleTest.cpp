// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "engine/CRenderSchedule.h"

namespace {

using namespace std::chrono_literals;

constexpr int kCallSamples = 3000;

// What sample i of a producer's call number n must hold, whoever made it.
short Expected(int slot, int call, int i) {
    return static_cast<short>((slot * 7919 + call * 104729 + i * 31) % 30011);
}

// A producer's work: each turn logs itself and begins a call; processing
// fills the call in and may be slowed down to let the clock catch up.
class FakeWork : public CProducerWork {
public:
    FakeWork(int slot, int calls, std::vector<int>* turns, std::mutex* turnsLock)
        : m_slot(slot), m_calls(calls), m_turns(turns), m_turnsLock(turnsLock) {}

    bool TakeTurn() override {
        if (m_nCall + 1 >= m_calls) return false;
        ++m_nCall;
        m_nDone = 0;
        std::lock_guard lock(*m_turnsLock);
        m_turns->push_back(m_slot);
        return true;
    }
    int Count() const override { return kCallSamples; }
    int Done() const override { return m_nDone; }
    int NextPieceEnd() const override { return std::min(m_nDone + 64, kCallSamples); }
    void ProcessTo(int end) override {
        end = std::min(end, kCallSamples);
        if (m_delayUs > 0) std::this_thread::sleep_for(std::chrono::microseconds(m_delayUs));
        for (; m_nDone < end; ++m_nDone) m_samples[m_nDone] = Expected(m_slot, m_nCall, m_nDone);
    }

    // Not used by this schedule, which takes its turns whole.
    bool PlanTurn(CallPlan&) override { return false; }
    void BeginPlanned(const CallPlan&, std::int16_t*) override {}

    // The clock's view: every sample up to n of the current call.
    bool Holds(int n) const {
        for (int i = 0; i < n; ++i)
            if (m_samples[i] != Expected(m_slot, m_nCall, i)) return false;
        return true;
    }

    int m_delayUs = 0;

private:
    int m_slot;
    int m_calls;
    std::vector<int>* m_turns;
    std::mutex* m_turnsLock;
    int m_nCall = -1;
    int m_nDone = 0;
    short m_samples[kCallSamples] = {};
};

// Producers that lend their work and wake at random moments still have their
// turns taken in hand-back order, and the clock always mixes the right samples,
// whether the producer or the clock made them.
TEST(CRenderSchedule, ThreadedTurnsFollowTheHandBackOrderAndTheSamplesAreRight) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        std::mutex turnsLock;
        std::vector<int> turns;
        std::vector<std::unique_ptr<FakeWork>> works;
        for (int slot = 0; slot < 5; ++slot) {
            works.push_back(std::make_unique<FakeWork>(slot, 2, &turns, &turnsLock));
            works.back()->m_delayUs = std::uniform_int_distribution<int>(0, 300)(random);
        }
        CRenderSchedule schedule(5);
        std::vector<std::thread> producers;
        for (int slot = 4; slot >= 0; --slot) {
            const int delay = std::uniform_int_distribution<int>(0, 2000)(random);
            producers.emplace_back([&, slot, delay] {
                std::this_thread::sleep_for(std::chrono::microseconds(delay));
                schedule.Serve(slot, *works[slot]);
                schedule.Ended(slot);
            });
        }
        auto mix = [&](const std::vector<int>& mixed) {
            for (int end = 64; end <= kCallSamples; end += 64 + static_cast<int>(random() % 500)) {
                for (int slot : mixed) {
                    schedule.WaitForSamples(slot, end);
                    ASSERT_TRUE(works[slot]->Holds(end)) << "seed " << seed << " slot " << slot;
                }
            }
        };
        schedule.WaitForTurns();
        ASSERT_EQ(turns, (std::vector<int>{0, 1, 2, 3, 4})) << seed;
        mix({0, 1, 2, 3, 4});

        turns.clear();
        for (int slot : {3, 0, 4}) schedule.HandedBack(slot);
        schedule.WaitForTurns();
        ASSERT_EQ(turns, (std::vector<int>{3, 0, 4})) << seed;
        mix({3, 0, 4});

        // Their last call played, the producers end at their next turn.
        for (int round = 0; round < 2; ++round) {
            for (int slot = 0; slot < 5; ++slot) schedule.HandedBack(slot);
            schedule.WaitForTurns();
        }
        for (std::thread& t : producers) t.join();
        for (int slot = 0; slot < 5; ++slot) schedule.WaitForSamples(slot, 1);
    }
}

// Lent without a thread of its own, a producer's work is all done by the
// clock, and nothing waits.
TEST(CRenderSchedule, ALentWorkWithoutAProducerIsMadeByTheClock) {
    std::mutex turnsLock;
    std::vector<int> turns;
    FakeWork work(0, 4, &turns, &turnsLock);
    CRenderSchedule schedule(1);
    schedule.Lend(0, work);
    for (int call = 0; call < 3; ++call) {
        if (call > 0) schedule.HandedBack(0);
        schedule.WaitForTurns();
        for (int end : {1, 64, 65, 1000, kCallSamples}) {
            schedule.WaitForSamples(0, end);
            ASSERT_GE(work.Done(), end);
            ASSERT_TRUE(work.Holds(end));
        }
    }
    EXPECT_EQ(turns, (std::vector<int>{0, 0, 0}));
}

// An ended producer holds up neither the others' turns nor the clock; a
// producer that never lends its work holds the clock only until the release.
TEST(CRenderSchedule, ThreadedEndedProducersAndTheReleaseLetTheClockGo) {
    std::mutex turnsLock;
    std::vector<int> turns;
    FakeWork one(1, 1, &turns, &turnsLock);
    CRenderSchedule schedule(3);
    std::thread producers([&] {
        std::this_thread::sleep_for(20ms);
        schedule.Ended(0);  // slot 0's producer ends before its first turn
        schedule.Serve(1, one);
        schedule.Ended(1);
    });
    std::thread never([&] {
        std::this_thread::sleep_for(20ms);
        schedule.Ended(2);
    });
    schedule.WaitForTurns();
    EXPECT_EQ(turns, (std::vector<int>{1}));
    schedule.WaitForSamples(0, 1000000);
    schedule.WaitForSamples(2, 1000000);
    schedule.WaitForSamples(1, kCallSamples);
    EXPECT_TRUE(one.Holds(kCallSamples));
    schedule.HandedBack(1);  // its one call played: it ends
    schedule.WaitForTurns();
    producers.join();
    never.join();
    schedule.WaitForSamples(1, 1);

    CRenderSchedule stuck(1);
    std::atomic<bool> released{false};
    std::thread late([&] {
        std::this_thread::sleep_for(20ms);
        released = true;
        stuck.Release();
    });
    stuck.WaitForTurns();
    EXPECT_TRUE(released.load());
    stuck.WaitForSamples(0, 1);
    late.join();
}

}  // namespace
