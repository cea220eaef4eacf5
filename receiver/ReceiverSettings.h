// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the operator sets on the receiver, its limits, and its text form
// ("key=value" lines, as kept in the settings file).

#include <string>

struct ReceiverSettings {
    static constexpr int kRitLimitHz = 1500;
    static constexpr int kRitStepHz = 10;
    static constexpr double kGainMinDb = -30;
    static constexpr double kGainMaxDb = 12;
    static constexpr double kHissMinDb = -60;
    static constexpr double kHissMaxDb = 10;
    static constexpr int kLowEdgeMinHz = 100;
    static constexpr int kLowEdgeMaxHz = 500;
    static constexpr int kHighEdgeMinHz = 1800;
    static constexpr int kHighEdgeMaxHz = 3200;
    static constexpr int kAgcReleaseMinMs = 200;
    static constexpr int kAgcReleaseMaxMs = 2000;

    int ritHz = 0;
    double gainDb = 0;
    bool hissOn = false;
    double hissDb = -20;  // to the noise level measured at start-up
    bool filterOn = false;
    int filterLowHz = 300;
    int filterHighHz = 2700;
    bool agcOn = false;
    int agcReleaseMs = 500;

    bool IsNeutral() const { return ritHz == 0 && gainDb == 0 && !hissOn && !filterOn && !agcOn; }
    bool operator==(const ReceiverSettings&) const = default;
};

// Empty when every value lies within its limits, else what is wrong.
std::string CheckReceiverSettings(const ReceiverSettings& settings);

std::string FormatReceiverSettings(const ReceiverSettings& settings);

// 1 with settings filled from text; 0 with the reason (settings untouched).
// Keys left out keep their defaults; unknown keys, bad values and values out
// of their limits are errors.
int ParseReceiverSettings(const std::string& text, ReceiverSettings& settings, std::string& error);

// "LOW-HIGH" in Hz, as on the command line. 1 on success.
int ParseFilterBand(const std::string& text, int& lowHz, int& highHz);
