// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The band conditions a run may have, each off by default, their limits and
// their command-line forms.

#include <string>

struct BandSettings {
    enum class Flutter { kNone, kFew, kAll };
    static constexpr double kMaxCrashesPerSecond = 20;
    static constexpr double kMaxStrengthSpanDb = 40;
    static constexpr double kDefaultStrengthSpanDb = 20;
    // Of the calls, with flutter on a few.
    static constexpr double kFewShare = 0.25;

    double qrnPerSecond = 0;  // static crashes a second; 0: none
    bool qrm = false;         // a station running nearby
    Flutter flutter = Flutter::kNone;
    double strengthsDb = 0;  // span of the callers' levels; 0: all alike

    bool AnyOn() const {
        return qrnPerSecond > 0 || qrm || flutter != Flutter::kNone || strengthsDb > 0;
    }
    bool operator==(const BandSettings&) const = default;
};

// "none", "few" or "all". 1 on success.
int ParseFlutter(const std::string& text, BandSettings::Flutter& flutter);
const char* FlutterName(BandSettings::Flutter flutter);

// The value of --qrn (crashes a second, above 0 up to the limit) and of
// --strengths (a span in dB, above 0 up to the limit). 1 on success.
int ParseCrashRate(const std::string& text, double& perSecond);
int ParseStrengthSpan(const std::string& text, double& spanDb);
