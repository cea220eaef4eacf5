// SPDX-License-Identifier: GPL-3.0-or-later
// The operator's radio over a band of stations on their own frequencies:
// each heard through the passband at his offset from the VFO, measured on
// the radio's output.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "radio/CArraySink.h"
#include "radio/CRadio.h"

namespace {

constexpr double kRate = 11025;
constexpr double kStation = 14205000;
constexpr std::size_t kLength = 22050;
constexpr std::size_t kBlock = 512;

// A voice's spread over the sideband: tones from 400 to 2400 Hz.
std::vector<std::int16_t> VoiceLike() {
    std::vector<std::int16_t> x(kLength);
    for (std::size_t i = 0; i < kLength; ++i) {
        double v = 0;
        for (int f = 400; f <= 2400; f += 200)
            v += std::sin(2 * M_PI * f * static_cast<double>(i) / kRate + f);
        x[i] = static_cast<std::int16_t>(1500 * v);
    }
    return x;
}

std::vector<std::int16_t> Tone(double hz) {
    std::vector<std::int16_t> x(kLength);
    for (std::size_t i = 0; i < kLength; ++i)
        x[i] = static_cast<std::int16_t>(8000 *
                                         std::sin(2 * M_PI * hz * static_cast<double>(i) / kRate));
    return x;
}

void Send(CAir& air, int id, const std::vector<std::int16_t>& x) {
    std::int16_t* room = air.Room(id, x.size());
    std::copy(x.begin(), x.end(), room);
    air.Send(id, 0, x.size(), 1, AirTransmission{});
}

// The radio's output over the transmission.
std::vector<std::int16_t> Listen(CRadio& radio) {
    std::vector<std::int16_t> out(kLength);
    for (std::size_t at = 0; at < kLength; at += kBlock) {
        CArraySink sink(out.data() + at);
        radio.Render(static_cast<std::int64_t>(at), std::min(kBlock, kLength - at), sink);
    }
    return out;
}

// Of the second half, past the filters' settling.
double RmsDb(const std::vector<std::int16_t>& x) {
    double sum = 0;
    for (std::size_t i = x.size() / 2; i < x.size(); ++i) sum += double(x[i]) * x[i];
    return 10 * std::log10(sum / static_cast<double>(x.size() / 2) + 1e-9);
}

double ZeroCrossingHz(const std::vector<std::int16_t>& x) {
    int crossings = 0;
    for (std::size_t i = x.size() / 2 + 1; i < x.size(); ++i)
        crossings += (x[i - 1] < 0) != (x[i] < 0);
    return crossings / 2.0 / (static_cast<double>(x.size() / 2) / kRate);
}

double HeardDb(const std::vector<std::int16_t>& x, double vfo) {
    CAir none, band;
    Send(band, band.Join(kStation), x);
    CRadio radio(none, vfo, kBlock, 0.5);
    radio.HearBand(band, 1);
    return RmsDb(Listen(radio));
}

}  // namespace

TEST(CRadioBand, AStationOnTheVfoIsAtFullLevelAndThreeKilohertzOffIsGone) {
    const std::vector<std::int16_t> voice = VoiceLike();
    // Full level: as the one run frequency's air gives him, unfiltered.
    CAir air;
    Send(air, air.Join(kStation), voice);
    CRadio plain(air, kStation, kBlock, 0.5);
    const double full = RmsDb(Listen(plain));

    EXPECT_NEAR(HeardDb(voice, kStation), full, 1.5);
    for (double off : {3000.0, -3000.0, 5000.0})
        EXPECT_LT(HeardDb(voice, kStation + off), full - 40) << off;
}

TEST(CRadioBand, FiveHundredHertzOffHeIsHeardHighOrLow) {
    const std::vector<std::int16_t> tone = Tone(1000);
    struct Case {
        double vfoOff;
        double heardHz;
    };
    // The VFO below his dial frequency puts him higher, above it lower.
    for (const Case& c : {Case{0, 1000}, Case{-500, 1500}, Case{500, 500}}) {
        CAir none, band;
        Send(band, band.Join(kStation), tone);
        CRadio radio(none, kStation + c.vfoOff, kBlock, 0.5);
        radio.HearBand(band, 1);
        const std::vector<std::int16_t> out = Listen(radio);
        EXPECT_NEAR(ZeroCrossingHz(out), c.heardHz, 15) << c.vfoOff;
        EXPECT_GT(RmsDb(out), RmsDb(tone) - 12) << c.vfoOff;
    }
}

TEST(CRadioBand, ATransmissionStartsFromSilenceNotTheLastOnesTail) {
    // A loud transmission, then silence from the same station: nothing of
    // the first leaks into the second's start.
    CAir none, band;
    const int id = band.Join(kStation);
    CRadio radio(none, kStation, kBlock, 0.5);
    radio.HearBand(band, 1);
    Send(band, id, Tone(1000));
    Listen(radio);
    band.RunDue(static_cast<std::int64_t>(kLength));
    std::vector<std::int16_t> quiet(kLength, 0);
    std::int16_t* room = band.Room(id, kLength);
    std::copy(quiet.begin(), quiet.end(), room);
    band.Send(id, static_cast<std::int64_t>(kLength), kLength, 1, AirTransmission{});
    std::vector<std::int16_t> out(kBlock);
    CArraySink sink(out.data());
    radio.Render(static_cast<std::int64_t>(kLength), kBlock, sink);
    for (std::int16_t v : out) EXPECT_EQ(v, 0);
}
