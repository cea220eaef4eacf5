// SPDX-License-Identifier: GPL-3.0-or-later
#include "RenderOptions.h"

#include <cstdlib>

#include "platform/OptionValues.h"

// Holds the help text and turns the argument list into RenderOptions. ParseRenderOptions first
// splits a long option at "=", so a value may be attached or follow as the next argument, and then
// tries the flags, the table of on/off switches and the options with a value in that order. Values
// are checked as they are read, and the first wrong one ends the parse with its message. An empty
// string means success. Fields are filled along the way, so after an error options is only partly
// set.
const char* const kRenderUsage =
    "Usage: voxhive-render [OPTION]... -o FILE\n"
    "Renders a pileup from the call files into a 16-bit mono 11025 Hz WAVE file,\n"
    "as a live run would sound, and prints the numbered log of the calls played.\n"
    "\n"
    "  -o, --output FILE     the WAVE file to write\n"
    "      --calls DIR       the call folder (default: voxhive's, ~/.local/share/voxhive/calls\n"
    "                        when installed)\n"
    "      --seconds S       seconds of mixed output after the priming silence (default 60)\n"
    "      --stations N      number of stations, 1 to 10 (default 4)\n"
    "      --seed N          seed of the random generator (default: the clock)\n"
    "      --ssb, --no-ssb   receiver band-pass and frequency shift (default on)\n"
    "      --qsb, --no-qsb   fading (default on)\n"
    "      --drift, --no-drift  frequency drift (default on)\n"
    "      --noise, --no-noise  a noise channel (default off)\n"
    "      --loop, --no-loop    reshuffle and go on when the list is used up (default on)\n"
    "      --log, --no-log      log the calls (default on)\n"
    "      --rit HZ          receiver clarifier, -1500 to 1500 Hz in steps of 10; a\n"
    "                        positive shift raises the pitch (default 0)\n"
    "      --gain DB         receiver AF gain, -30 to 12 dB, limited softly above\n"
    "                        full scale (default 0)\n"
    "      --hiss DB         a steady receiver hiss, -60 to 10 dB to the noise level\n"
    "                        measured at start-up (default none)\n"
    "      --filter LOW-HIGH the receiver's passband, LOW 100 to 500 Hz, HIGH 1800 to\n"
    "                        3200 Hz (default none)\n"
    "      --agc MS          the receiver's AGC, its release 200 to 2000 ms (default\n"
    "                        off)\n"
    "      --qrn RATE        static crashes, RATE a second on average (above 0, at\n"
    "                        most 20; default none)\n"
    "      --qrm             a second station running nearby, calling CQ and\n"
    "                        working its own callers (default none)\n"
    "      --flutter few|all auroral flutter on a few of the calls or on all of\n"
    "                        them (default none)\n"
    "      --strengths DB    each call's level drawn over DB below the loudest\n"
    "                        (above 0, at most 40; default: all alike)\n"
    "      --stems DIR       also write each played call and noise burst as its own\n"
    "                        WAVE file into DIR (NNNN-CALL.WAV, NNNN-NOISE.WAV) with\n"
    "                        a table of them, stems.tsv\n"
    "      --progress, --no-progress  a line on standard error with the seconds\n"
    "                        rendered and the speed (default: when it is a terminal)\n"
    "      --help            show this help\n"
    "      --version         show the version\n"
    "\n"
    "Exit status: 0 on success, 1 when the run fails, 2 for a usage error.\n";

std::string ParseRenderOptions(const std::vector<std::string>& args, RenderOptions& options) {
    struct Switch {
        const char* name;
        int PileupRenderSettings::*member;
    };
    // Each switch is tied to the int member it sets, so a new one needs only a row here. The names
    // stand without dashes.
    static const Switch switches[] = {
        {"ssb", &PileupRenderSettings::ssb},     {"qsb", &PileupRenderSettings::qsb},
        {"drift", &PileupRenderSettings::drift}, {"noise", &PileupRenderSettings::noise},
        {"loop", &PileupRenderSettings::loop},   {"log", &PileupRenderSettings::log},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        // A copy, because the part from "=" on is cut off below.
        std::string arg = args[i];
        std::string value;
        bool hasValue = false;
        // Only long options are split, and at the first "=": "--gain=-6" becomes "--gain" and
        // "-6", and a file name may hold further "=" signs. "-o=x" stays whole and ends as an
        // unknown option.
        if (arg.rfind("--", 0) == 0) {
            const size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                hasValue = true;
            }
        }
        // An attached value wins, and then the next argument is left for the loop. Otherwise i
        // moves onto the next argument, whatever it looks like, so "--rit -200" works. False means
        // that the option came last without a value.
        auto takeValue = [&](std::string& out) -> bool {
            if (hasValue) {
                out = value;
                return true;
            }
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };

        if (arg == "--help" || arg == "-h") {
            // The loop goes on, so a bad argument after --help is still reported, with help
            // already set.
            options.help = true;
            continue;
        }
        if (arg == "--version") {
            options.version = true;
            continue;
        }
        if (arg == "--progress" || arg == "--no-progress") {
            // Refused rather than ignored, so that "--progress=0" is not taken for a wish to turn
            // it on.
            if (hasValue) return "option " + arg + " takes no value";
            options.progress = arg == "--progress";
            continue;
        }
        bool matched = false;
        for (const Switch& s : switches) {
            // Negative means no match; otherwise the result is stored as it is, the members being
            // ints.
            const int on = SwitchOption(arg, s.name);
            if (on < 0) continue;
            options.settings.*s.member = on;
            matched = true;
        }
        if (matched) {
            if (hasValue) return "option " + arg + " takes no value";
            continue;
        }
        std::string text;
        if (arg == "-o" || arg == "--output") {
            // An empty name is refused as well, as in "--output=", where a value is attached but
            // has no characters.
            if (!takeValue(text) || text.empty()) return "option " + arg + " needs a file name";
            options.settings.output = text;
        } else if (arg == "--stems") {
            if (!takeValue(text) || text.empty()) return "option --stems needs a folder";
            options.stems = text;
        } else if (arg == "--calls") {
            if (!takeValue(text) || text.empty()) return "option --calls needs a folder";
            options.settings.callFolder = text;
        } else if (arg == "--seconds") {
            char* end = nullptr;
            if (!takeValue(text)) return "option --seconds needs a number";
            // strtod leaves end at the first character it could not use, so "60s" is refused for
            // its "s". Empty text needs a test of its own, because end then points at the
            // terminating zero. Written as !(s > 0), the test also refuses NaN, and the upper end
            // of 86400 seconds, one day, refuses infinity.
            const double s = std::strtod(text.c_str(), &end);
            if (text.empty() || *end != '\0' || !(s > 0) || s > 24 * 3600) {
                return "invalid number of seconds: " + text;
            }
            options.settings.seconds = s;
        } else if (arg == "--stations") {
            long long n = 0;
            if (!takeValue(text) || !ParseLongInRange(text, 1, 10, n))
                return "the number of stations must be 1 to 10";
            options.settings.stations = static_cast<int>(n);
        } else if (arg == "--seed") {
            long long n = 0;
            // The upper end is the largest 32-bit value, so the cast below loses nothing.
            if (!takeValue(text) || !ParseLongInRange(text, 0, 4294967295LL, n))
                return "invalid seed: " + text;
            options.seed = static_cast<std::uint32_t>(n);
        } else if (arg == "--rit") {
            long long n = 0;
            // The remainder keeps the sign of n, so comparing it with 0 works on both sides: -1490
            // passes and -1495, with a remainder of -5, does not.
            if (!takeValue(text) || !ParseLongInRange(text, -1500, 1500, n) || n % 10 != 0)
                return "the RIT must be -1500 to 1500 Hz in steps of 10 Hz";
            options.settings.receiver.ritHz = static_cast<int>(n);
        } else if (arg == "--gain" || arg == "--hiss") {
            if (!takeValue(text)) return "option " + arg + " needs a number of dB";
            char* end = nullptr;
            const double db = std::strtod(text.c_str(), &end);
            // The number is stored before it is checked, because CheckReceiverSettings judges the
            // whole receiver. A refused value therefore stays in options.
            ReceiverSettings& r = options.settings.receiver;
            (arg == "--gain" ? r.gainDb : r.hissDb) = db;
            // Set ahead of the check, so that the receiver is judged with its hiss on.
            if (arg == "--hiss") r.hissOn = true;
            const std::string wrong = CheckReceiverSettings(r);
            // Text such as "abc" makes strtod return 0, so the range check alone could let it
            // through; the end pointer shows that nothing was read. When both tests fail, the
            // message of the range check is the one returned.
            if (text.empty() || *end != '\0' || !wrong.empty())
                return wrong.empty() ? "invalid number of dB: " + text : wrong;
        } else if (arg == "--agc") {
            long long n = 0;
            // The limits come from ReceiverSettings, while the message spells them out and has to
            // follow if they change.
            if (!takeValue(text) || !ParseLongInRange(text, ReceiverSettings::kAgcReleaseMinMs,
                                                      ReceiverSettings::kAgcReleaseMaxMs, n))
                return "the AGC's release must be 200 to 2000 ms";
            options.settings.receiver.agcOn = true;
            options.settings.receiver.agcReleaseMs = static_cast<int>(n);
        } else if (arg == "--qrn") {
            // Parsed straight into the bands, which are kept beside the render settings and not in
            // them.
            if (!takeValue(text) || !ParseCrashRate(text, options.bands.qrnPerSecond))
                return "the static crashes must be above 0 and at most 20 a second";
        } else if (arg == "--qrm") {
            // A flag outside the switch table, as it has no "no-" form; an attached value has to
            // be refused here.
            if (hasValue) return "option --qrm takes no value";
            options.bands.qrm = true;
        } else if (arg == "--flutter") {
            if (!takeValue(text) || !ParseFlutter(text, options.bands.flutter))
                return "the flutter must be none, few or all";
        } else if (arg == "--strengths") {
            if (!takeValue(text) || !ParseStrengthSpan(text, options.bands.strengthsDb))
                return "the strengths' span must be above 0 and at most 40 dB";
        } else if (arg == "--filter") {
            ReceiverSettings& r = options.settings.receiver;
            // Both ends are written into the receiver at once, and the filter is switched on
            // before the check, so that the passband is judged as one in use.
            if (!takeValue(text) || !ParseFilterBand(text, r.filterLowHz, r.filterHighHz))
                return "the filter must be given as LOW-HIGH in Hz";
            r.filterOn = true;
            const std::string wrong = CheckReceiverSettings(r);
            if (!wrong.empty()) return wrong;
        } else {
            return "unknown option: " + arg;
        }
    }
    // Tested after the loop, since -o may stand anywhere; a call for help needs no output file.
    if (!options.help && options.settings.output.empty()) return "no output file given (-o FILE)";
    return "";
}
