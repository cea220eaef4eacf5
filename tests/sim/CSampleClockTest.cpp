// SPDX-License-Identifier: GPL-3.0-or-later
// The session's clock: events at their sample, in the order their parts were
// added, run again while any did something; the sound between them in
// pieces that never cross an event; and the same events at the same samples
// however the output is asked for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/CSampleClock.h"

namespace {

// A part with events at given samples; each one run is noted in the shared
// trace as "name@sample". It may make another part due at the same sample.
class CPart : public ISampleEvents {
public:
    CPart(std::string name, std::vector<std::string>& trace)
        : m_name(std::move(name)), m_trace(trace) {}
    void At(std::int64_t t) { m_due.push_back(t); }
    // When this one runs, then other becomes due at the same sample.
    void Wakes(CPart& other) { m_pWakes = &other; }
    void Stops(CSampleClock& clock) { m_pStops = &clock; }

    bool RunDue(std::int64_t now) override {
        bool any = false;
        for (std::size_t i = 0; i < m_due.size(); ++i) {
            if (m_due[i] > now) continue;
            m_due.erase(m_due.begin() + static_cast<std::ptrdiff_t>(i--));
            m_trace.push_back(m_name + "@" + std::to_string(now));
            if (m_pWakes) m_pWakes->At(now);
            if (m_pStops) m_pStops->Stop();
            any = true;
        }
        return any;
    }
    std::int64_t NextAfter(std::int64_t now) const override {
        std::int64_t next = kNever;
        for (std::int64_t t : m_due)
            if (t > now && t < next) next = t;
        return next;
    }

private:
    std::string m_name;
    std::vector<std::string>& m_trace;
    std::vector<std::int64_t> m_due;
    CPart* m_pWakes = nullptr;
    CSampleClock* m_pStops = nullptr;
};

struct Piece {
    std::int64_t from;
    std::size_t offset, count;
    bool operator==(const Piece&) const = default;
};

// Two parts on a clock, a added first.
struct TwoParts {
    TwoParts(std::size_t maxChunk, std::int64_t end) : clock(maxChunk) {
        clock.Add(a);
        clock.Add(b);
        clock.SetEnd(end);
    }
    std::vector<std::string> trace;
    CPart a{"a", trace}, b{"b", trace};
    CSampleClock clock;
};

}  // namespace

TEST(CSampleClock, RunsEventsInOrderAndRendersBetweenThem) {
    TwoParts parts(8, 100);
    auto& [trace, a, b, clock] = parts;
    a.At(5);
    b.At(5);
    b.At(12);
    // b's event at 12 makes a due at 12: a runs in a second pass, after b.
    b.Wakes(a);
    std::vector<Piece> pieces;
    const std::size_t made = clock.Run(20, [&](std::size_t offset, std::size_t count) {
        pieces.push_back({clock.Now(), offset, count});
    });
    EXPECT_EQ(made, 20u);
    EXPECT_EQ(trace, (std::vector<std::string>{"a@5", "b@5", "a@5", "b@12", "a@12"}));
    // Split at the events (5, 12) and at the largest piece (8).
    EXPECT_EQ(pieces, (std::vector<Piece>{{0, 0, 5}, {5, 5, 7}, {12, 12, 8}}));
    EXPECT_EQ(clock.Now(), 20);
}

TEST(CSampleClock, TheSameEventsAtTheSameSamplesHoweverTheOutputIsAsked) {
    auto runIn = [](const std::vector<std::size_t>& asks) {
        TwoParts parts(1024, 1000);
        auto& [trace, a, b, clock] = parts;
        for (std::int64_t t : {0, 3, 3, 99, 500}) a.At(t);
        for (std::int64_t t : {3, 250, 999}) b.At(t);
        b.Wakes(a);
        for (std::size_t n : asks) clock.Run(n, [](std::size_t, std::size_t) {});
        return parts.trace;
    };
    const std::vector<std::string> whole = runIn({1000});
    EXPECT_EQ(runIn({1, 1, 1, 7, 300, 690}), whole);
    EXPECT_EQ(runIn(std::vector<std::size_t>(1000, 1)), whole);
}

TEST(CSampleClock, EndsAtItsEndOrWhenStopped) {
    TwoParts parts(64, 30);
    auto& [trace, a, b, clock] = parts;
    bool endRan = false;
    clock.OnEnd([&] {
        endRan = true;
        EXPECT_EQ(clock.Now(), 30);
    });
    a.At(30);  // events at the end sample still run, then the end
    EXPECT_EQ(clock.Run(100, [](std::size_t, std::size_t) {}), 30u);
    EXPECT_TRUE(endRan);
    EXPECT_TRUE(clock.Stopped());
    EXPECT_EQ(trace, std::vector<std::string>{"a@30"});
    EXPECT_EQ(clock.Run(10, [](std::size_t, std::size_t) {}), 0u);

    // A part that stops the clock: the parts after it do not run.
    TwoParts stopping(64, 1000);
    stopping.a.At(7);
    stopping.b.At(7);
    stopping.a.Stops(stopping.clock);
    EXPECT_EQ(stopping.clock.Run(100, [](std::size_t, std::size_t) {}), 7u);
    EXPECT_EQ(stopping.trace, std::vector<std::string>{"a@7"});
    EXPECT_EQ(stopping.clock.End(), 7);
}
