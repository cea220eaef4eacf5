// SPDX-License-Identifier: GPL-3.0-or-later
// The operator's radio over the air: what is on the air in earshot of its
// VFO, at the mix's share and clipped, the band's sounds before and after
// the clip in their order, and his monitor while he transmits.

#include <gtest/gtest.h>

#include <vector>

#include "radio/CArraySink.h"
#include "radio/CRadio.h"

namespace {

constexpr double kRun = 14250000;

class CSteady : public IBandSound {
public:
    CSteady(double mix, std::int16_t block) : m_dMix(mix), m_nBlock(block) {}
    void AddToMix(double* mix, std::int64_t, std::size_t n) override {
        for (std::size_t i = 0; i < n; ++i) mix[i] += m_dMix;
    }
    void AddToBlock(std::int16_t* block, int n) override {
        for (int i = 0; i < n; ++i) block[i] = static_cast<std::int16_t>(block[i] + m_nBlock);
    }

private:
    double m_dMix;
    std::int16_t m_nBlock;
};

std::vector<std::int16_t> Hear(CRadio& radio, std::int64_t now, std::size_t n) {
    std::vector<std::int16_t> out(n, -1);
    CArraySink sink(out.data());
    radio.Render(now, n, sink);
    return out;
}

void SendSteady(CAir& air, int id, std::size_t n, std::int16_t v) {
    std::int16_t* room = air.Room(id, n);
    for (std::size_t i = 0; i < n; ++i) room[i] = v;
    air.Send(id, 0, n, 1, AirTransmission{});
}

}  // namespace

TEST(CRadio, HearsTheAirAroundItsVfoAndTheBandItself) {
    CAir air;
    SendSteady(air, air.Join(kRun), 1000, 3000);
    SendSteady(air, air.Join(kRun + 20000), 1000, 9000);
    CRadio radio(air, kRun, 64, 0.5);
    ASSERT_TRUE(radio.IsReady());
    CSteady noise(1000, 0), crash(0, -7);
    radio.Add(noise);
    radio.Add(crash);
    // (3000 + 1000) at half, then the crash on the block.
    for (std::int16_t v : Hear(radio, 0, 64)) EXPECT_EQ(v, 1993);
    // Tuned to the other station: only it, clipped before the crash is added.
    radio.Tune(kRun + 20000);
    CSteady loud(70000, 0);
    radio.Add(loud);
    for (std::int16_t v : Hear(radio, 64, 16)) EXPECT_EQ(v, 32767 - 7);
}

TEST(CRadio, GivesWayToHisMonitorWhileHeTransmits) {
    CAir air;
    SendSteady(air, air.Join(kRun), 4000, 2000);
    CRadio radio(air, kRun, 1024, 0.5);
    radio.SetMonitor(0.5);
    radio.Message().assign(2000, 4000);
    radio.Key(100);
    // Past the fade the band is gone and he hears himself at the gain.
    const std::vector<std::int16_t> keyed = Hear(radio, 100, 1000);
    for (std::size_t i = 200; i < keyed.size(); ++i) ASSERT_EQ(keyed[i], 2000) << i;
    radio.Unkey();
    Hear(radio, 1100, 200);
    for (std::int16_t v : Hear(radio, 1300, 100)) EXPECT_EQ(v, 1000);
    // Monitor off: silence while he transmits.
    radio.SetMonitor(0);
    radio.Key(1400);
    const std::vector<std::int16_t> silent = Hear(radio, 1400, 600);
    for (std::size_t i = 200; i < silent.size(); ++i) ASSERT_EQ(silent[i], 0) << i;
}
