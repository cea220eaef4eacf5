// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a contest session is made of: the operator, the mode and pace of the
// callers, the station character switches, the receiver and the monitor. A
// session is fully determined by these, the call folder's files and the
// operator's timed actions.

#include <cstdint>
#include <string>

#include "band/BandSegment.h"
#include "bands/BandSettings.h"

enum class ContestMode {
    kPileup,  // new callers after each CQ and each TU join those still calling
    kSingle,  // one new caller after each finished QSO and each unanswered CQ
    kSp,      // search and pounce: running stations across the band to call
    kBoth,    // a run frequency held, and the band's runners to tune away to
};

// Whether the operator tunes across a band of running stations.
inline bool TunesTheBand(ContestMode mode) {
    return mode == ContestMode::kSp || mode == ContestMode::kBoth;
}

// Where the callers come from.
enum class ContestStations {
    kFolder,  // the call folder's files are the stations
    kScp,     // the calls active in contests, placed by the country file; a
              // call with a file in the call folder is heard from it, the
              // others are spoken
};

// The receiver after the mix, with the limits and defaults of the program's
// receiver window.
struct ContestReceiver {
    int ritHz = 0;        // -1500..1500
    double gainDb = 0;    // -30..12
    bool hissOn = false;
    double hissDb = -20;  // -60..10, to the session's noise level
    bool filterOn = false;
    int filterLowHz = 300;    // 100..500
    int filterHighHz = 2700;  // 1800..3200
    bool agcOn = false;
    int agcReleaseMs = 500;  // 200..2000
};

// A text-to-speech voice as the voice table beside the calls names it.
struct ContestVoice {
    std::string engine = "espeak";  // "espeak" or "flite"
    std::string name = "gmw/en-US";  // espeak "ACCENT" or "ACCENT+VARIANT"; a flite voice
    int speed = 100;  // percent of the voice's own
    int pitch = 100;  // percent of the voice's own
};

struct ContestSettings {
    static constexpr int kMinActivity = 1;
    static constexpr int kMaxActivity = 9;
    static constexpr double kMaxMinutes = 24 * 60;

    std::string mycall;  // letters, digits and "/"
    std::string contest = "wpx";  // a contest's ID
    // What the operator sends beside the report and serial, as typed ("14",
    // "A 72 CT"); "" draws it as any station's like his.
    std::string exchange;
    // A call history file: a station found in it sends its values ("" for
    // none: all are drawn).
    std::string historyFile;
    ContestMode mode = ContestMode::kPileup;
    int activity = 3;       // mean number of new callers per CQ or TU
    double minutes = 10;    // the session's longest length
    std::uint32_t seed = 1;
    std::string callFolder;  // its call files are the stations
    ContestStations stations = ContestStations::kFolder;
    // cty.dat and MASTER.SCP; "" for the system's (/usr/share/hamradio-files).
    std::string worldFolder;
    // The contest's hour at the session's start (0 to 47): the stations'
    // serials are their QSO counts so far.
    int hour = 6;
    bool ssb = true;
    bool qsb = true;
    bool drift = true;
    bool noise = false;
    ContestReceiver receiver;
    // What the operator hears of his own transmission; off leaves silence.
    bool monitorOn = true;
    double monitorDb = -12;
    ContestVoice operatorVoice;
    // CQ.WAV, TU.WAV and MYCALL.WAV recorded by the operator, when present;
    // "" for none.
    std::string messageFolder;
    // The callers' levels spread over this many dB (0: all alike).
    int strengthSpanDb = 20;
    // Static crashes, the station nearby and flutter (their strengths are
    // the span above).
    BandSettings bands;
    // Search and pounce: the segment tuned, and how many run on it (0: as
    // many as the activity brings).
    SBandSegment band;
    int runners = 0;
};

// Whether text is a call sign: letters and at least one digit, parts joined
// by single "/", at most 20 characters; upper case expected.
bool IsContestCall(const std::string& text);

// Empty when the settings can make a session, else what is wrong.
std::string CheckContestSettings(const ContestSettings& settings);

// $XDG_DATA_HOME/voxhive/messages (or ~/.local/share/voxhive/messages); ""
// when neither is set.
std::string DefaultMessageFolder();
