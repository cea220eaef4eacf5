#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "engine/CRenderSchedule.h"

namespace {

using namespace std::chrono_literals;

// Producers that come to their turns at random moments still take them in
// the order the slots were handed back: first 0..n-1, then the mixer's order.
TEST(CRenderSchedule, TurnsFollowTheHandBackOrderWhateverTheTiming) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        CRenderSchedule schedule(5);
        std::mutex mutex;
        std::vector<int> order;
        auto takeTurn = [&](int slot, int delayUs) {
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
            schedule.TakeTurn(slot);
            {
                std::lock_guard lock(mutex);
                order.push_back(slot);
            }
            schedule.PassTurn(slot);
        };
        std::vector<std::thread> threads;
        for (int slot = 4; slot >= 0; --slot)
            threads.emplace_back(takeTurn, slot,
                                 std::uniform_int_distribution<int>(0, 2000)(random));
        schedule.WaitForTurns();
        for (std::thread& t : threads) t.join();
        ASSERT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4})) << seed;

        order.clear();
        threads.clear();
        schedule.HandedBack(3);
        schedule.HandedBack(0);
        schedule.HandedBack(4);
        for (int slot : {4, 0, 3})
            threads.emplace_back(takeTurn, slot,
                                 std::uniform_int_distribution<int>(0, 2000)(random));
        schedule.WaitForTurns();
        for (std::thread& t : threads) t.join();
        ASSERT_EQ(order, (std::vector<int>{3, 0, 4})) << seed;
    }
}

// The clock's waits: for the turns owed, for the samples it mixes next; an
// ended producer neither holds up the others' turns nor the clock.
TEST(CRenderSchedule, TheClockWaitsForTurnsAndSamplesAndNotForEndedProducers) {
    CRenderSchedule schedule(3);
    std::atomic<int> stage{0};
    std::thread producers([&] {
        std::this_thread::sleep_for(20ms);
        schedule.Ended(0);  // slot 0's producer ends before its first turn
        schedule.TakeTurn(1);
        schedule.PassTurn(1);
        schedule.TakeTurn(2);
        stage = 1;
        schedule.PassTurn(2);
        std::this_thread::sleep_for(20ms);
        stage = 2;
        schedule.Filled(2, 64);
        std::this_thread::sleep_for(20ms);
        stage = 3;
        schedule.Filled(2, 5000);
    });
    schedule.WaitForTurns();
    EXPECT_GE(stage.load(), 1);
    schedule.WaitForSamples(0, 1000000);  // ended: nothing to wait for
    schedule.WaitForSamples(2, 64);
    EXPECT_GE(stage.load(), 2);
    schedule.WaitForSamples(2, 128);
    EXPECT_EQ(stage.load(), 3);
    producers.join();

    // A slot handed back has no final samples until its producer says so;
    // a release lets everything go.
    schedule.HandedBack(2);
    std::thread late([&] {
        std::this_thread::sleep_for(20ms);
        schedule.Release();
    });
    schedule.TakeTurn(2);
    schedule.WaitForTurns();
    schedule.WaitForSamples(2, 1);
    late.join();
}

}  // namespace
