// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/ContestSettings.h"

#include <cstdlib>

#include "platform/OutsideName.h"
#include "platform/ShownText.h"
#include "rules/ContestRegistry.h"

// Refuses contest settings that cannot make a session and finds the default folder for the
// operator's recorded messages. The settings check starts with the call sign test and returns at
// the first value that fails, so the caller gets one message at a time, and an empty string once
// all have passed. The call sign test takes upper case only and wants a letter and a digit:
// "DL/K1ABC" passes, while "k1abc", "K1//P", "K1ABC/" and "ABC" fail.
bool IsContestCall(const std::string& text) {
    if (text.empty() || text.size() > 20) return false;
    if (text.front() == '/' || text.back() == '/' || text.find("//") != std::string::npos)
        return false;
    bool letter = false;
    bool digit = false;
    for (char c : text) {
        if (c >= 'A' && c <= 'Z') {
            letter = true;
        } else if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c != '/') {
            return false;
        }
    }
    return letter && digit;
}

std::string CheckContestSettings(const ContestSettings& s) {
    if (!IsContestCall(s.mycall))
        return "\"" + ShownText(s.mycall, 40) +
               "\" is not a call sign (letters, digits and \"/\", with a digit)";
    if (s.activity < ContestSettings::kMinActivity || s.activity > ContestSettings::kMaxActivity)
        return "the activity must be 1 to 9";
    // Written as not greater than 0, so that a NaN, for which each comparison is false, is refused
    // too. The decibel checks below use the same form.
    if (!(s.minutes > 0) || s.minutes > ContestSettings::kMaxMinutes)
        return "the length must be more than 0 and at most 1440 minutes";
    if (s.callFolder.empty()) return "no call folder";
    if (!FindContest(s.contest)) return "no contest \"" + ShownText(s.contest, 20) + "\"";
    if (s.hour < 0 || s.hour > 47) return "the contest's hour must be 0 to 47";
    const ContestReceiver& r = s.receiver;
    if (r.ritHz < -1500 || r.ritHz > 1500) return "the RIT must be -1500 to 1500 Hz";
    if (!(r.gainDb >= -30 && r.gainDb <= 12)) return "the AF gain must be -30 to 12 dB";
    if (!(r.hissDb >= -60 && r.hissDb <= 10)) return "the hiss must be -60 to 10 dB";
    // The two ranges do not overlap, so the low edge stays below the high one without a check of
    // its own: the narrowest passband let through is 500 to 1800 Hz.
    if (r.filterLowHz < 100 || r.filterLowHz > 500 || r.filterHighHz < 1800 ||
        r.filterHighHz > 3200)
        return "the passband must be 100-500 Hz to 1800-3200 Hz";
    if (r.agcReleaseMs < 200 || r.agcReleaseMs > 2000)
        return "the AGC's release must be 200 to 2000 ms";
    if (s.strengthSpanDb < 0 || s.strengthSpanDb > BandSettings::kMaxStrengthSpanDb)
        return "the strengths' span must be 0 to 40 dB";
    if (s.bands.qrnPerSecond < 0 || s.bands.qrnPerSecond > BandSettings::kMaxCrashesPerSecond)
        return "the static crashes must be 0 to 20 a second";
    if (!(s.monitorDb >= -60 && s.monitorDb <= 0)) return "the monitor level must be -60 to 0 dB";
    const ContestVoice& v = s.operatorVoice;
    if (v.engine != "espeak" && v.engine != "flite")
        return "the operator's voice engine must be espeak or flite";
    if (v.name.empty()) return "the operator's voice has no name";
    if (!IsVoiceNameText(v.name))
        return "\"" + ShownText(v.name, 60) +
               "\" is not a voice's name (at most 40 letters, digits, \"-\", \"_\", \"+\" and "
               "\"/\", no path)";
    if (v.speed < 50 || v.speed > 200 || v.pitch < 50 || v.pitch > 200)
        return "the operator's voice speed and pitch must be 50 to 200 percent";
    return "";
}

std::string DefaultMessageFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset. Without the second test the path would
    // become "/voxhive/messages", at the root of the file system.
    if (data && *data) return std::string(data) + "/voxhive/messages";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/voxhive/messages";
    return "";
}
