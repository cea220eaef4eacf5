// SPDX-License-Identifier: GPL-3.0-or-later
// The air: who heard a message and whether another signal covered it, what
// the radio hears in earshot of its frequency, the ends of transmissions
// told in order, and the log of what was said.

#include <gtest/gtest.h>

#include <vector>

#include "air/CAir.h"

namespace {

constexpr double kRun = 14250000;

// id sends n samples of value v from start at level.
void SendSteady(CAir& air, int id, std::int64_t start, std::size_t n, std::int16_t v,
                double level = 1) {
    std::int16_t* room = air.Room(id, n);
    for (std::size_t i = 0; i < n; ++i) room[i] = v;
    air.Send(id, start, n, level, AirTransmission{0, 0, "S" + std::to_string(id), "CALL", "", 0});
}

}  // namespace

TEST(CAir, HeardAndCoveredAreAskedOfTheTransmissions) {
    CAir air;
    const int a = air.Join(kRun), b = air.Join(kRun), far = air.Join(kRun + 10000);
    for (int id : {a, b, far}) air.Tune(id, true);
    SendSteady(air, b, 100, 50, 1);  // b on the air 100 to 150
    SendSteady(air, far, 100, 500, 1);
    air.RunDue(150);

    struct Case {
        const char* what;
        int id;
        std::int64_t since;  // the message began here
        bool heard, covered;
    } cases[] = {
        {"a was silent; b sent after the message began", a, 120, true, true},
        {"a was silent; b had ended before it began", a, 150, true, false},
        {"b was still sending when it began", b, 120, false, false},
        {"b ended just as it began", b, 150, true, false},
        {"far away: a station out of earshot covers nobody", far, 120, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(air.Heard(c.id, c.since), c.heard);
        EXPECT_EQ(air.Covered(c.id, c.since), c.covered);
    }
    // A station off the frequency covers nobody, even while it sends.
    SendSteady(air, b, 200, 50, 1);
    EXPECT_TRUE(air.Covered(a, 190));
    air.Tune(b, false);
    EXPECT_FALSE(air.Covered(a, 190));
}

TEST(CAir, MixesWhatIsInEarshotAtEachLevel) {
    CAir air;
    const int a = air.Join(kRun), b = air.Join(kRun + 500), far = air.Join(kRun - 4000);
    SendSteady(air, a, 0, 100, 1000, 0.5);
    SendSteady(air, b, 40, 20, 300, 2);
    SendSteady(air, far, 0, 100, 5000);
    std::vector<double> mix(10, 1.0);
    air.AddTo(mix.data(), 45, mix.size(), kRun);
    for (double v : mix) EXPECT_DOUBLE_EQ(v, 1 + 500 + 600);
    // From the far station's own frequency the others are out of earshot.
    std::vector<double> there(4, 0.0);
    air.AddTo(there.data(), 0, there.size(), kRun - 4000);
    for (double v : there) EXPECT_DOUBLE_EQ(v, 5000);
}

TEST(CAir, EndsAreToldInTheTransmittersOrderAndTheRoomIsReused) {
    CAir air;
    std::vector<int> ended;
    air.OnEnd([&](int id) { ended.push_back(id); });
    for (int k = 0; k < 3; ++k) air.Join(kRun);
    SendSteady(air, 2, 0, 30, 1);
    SendSteady(air, 0, 10, 20, 2);
    SendSteady(air, 1, 5, 40, 3);
    EXPECT_EQ(air.NextAfter(0), 30);
    EXPECT_FALSE(air.RunDue(29));
    EXPECT_TRUE(air.RunDue(30));
    EXPECT_EQ(ended, (std::vector<int>{0, 2}));
    EXPECT_FALSE(air.On(0));
    EXPECT_EQ(air.LastEnd(0), 30);
    EXPECT_EQ(air.NextAfter(30), 45);
    EXPECT_EQ(air.NextAfter(45), ISampleEvents::kNever + 0);
    // A new transmission gets a room of its own, its samples as written.
    SendSteady(air, 0, 31, 10, 7);
    std::vector<double> mix(5, 0.0);
    air.AddTo(mix.data(), 31, mix.size(), kRun);
    for (double v : mix) EXPECT_DOUBLE_EQ(v, 7 + 3);
}

TEST(CAir, TheLogKeepsWhatWasSaidAndWhereItWasCut) {
    CAir air;
    air.Join(kRun);
    air.Log(AirTransmission{0, 100, "operator", "CQ", "espeak:x", kRun});
    SendSteady(air, 0, 120, 80, 1);
    air.Log(AirTransmission{150, 300, "operator", "K1ABC", "espeak:x", kRun});
    air.Cut("operator", 150, 210);
    air.Cut("operator", 999, 1);  // none began there: nothing changes
    air.CutAll(205);
    const std::vector<AirTransmission>& log = air.Logged();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].end, 100);
    EXPECT_EQ(log[1].who, "S0");
    EXPECT_EQ(log[1].start, 120);
    EXPECT_EQ(log[1].end, 200);
    EXPECT_EQ(log[1].frequencyHz, kRun);
    EXPECT_EQ(log[2].end, 205);
}
