// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContestOptions.h"

#include "band/BandSegment.h"
#include "contest/SessionRules.h"
#include "platform/OptionValues.h"
#include "platform/ShownText.h"
#include "rules/ContestRegistry.h"

// Holds the help text of the contest command and turns its argument list into the settings of a
// session. The parser goes through the arguments once, writing accepted values straight into the
// caller's options and the settings inside them, then tests the rules that need several options
// together. Problems travel back as text: an empty string means the options can be used, anything
// else is the message to show. The start time has a parser of its own, which works on the text
// alone and uses neither locale nor time zone. Ranges and defaults in the help text are written by
// hand, so a changed limit has to be changed in the parser, its message and here.
const char* const kContestUsage =
    "Usage: voxhive-contest --calls DIR --mycall CALL --seed N [OPTION]... -o FILE\n"
    "Runs a contest session: callers from the call folder answer the operator's\n"
    "CQ, exchange and TU, as the actions of a script (or a perfect operator) say;\n"
    "writes what the operator hears to a 16-bit mono 11025 Hz WAVE file and checks\n"
    "the log against the stations' side.\n"
    "\n"
    "  -o, --output FILE     the WAVE file to write; - for standard output (a\n"
    "                        stream with its sizes left open, as to a pipe)\n"
    "      --calls DIR       the call folder: its call files are the stations, or\n"
    "                        the voices of the world's stations that have one\n"
    "      --stations scp|folder  the callers: the calls active in contests\n"
    "                        (MASTER.SCP, placed by cty.dat; the default where\n"
    "                        hamradio-files is installed) or the call folder's\n"
    "      --hour H          the contest's hour at the start, 0 to 47 (default 6):\n"
    "                        each station's serial is its QSO count so far\n"
    "      --start YYYY-MM-DDTHH:MMZ  the session's start (UTC) for the Cabrillo\n"
    "                        file's times (default now)\n"
    "      --mycall CALL     the operator's call (letters, digits and \"/\")\n"
    "      --contest ID      the contest worked (default wpx; --list-contests)\n"
    "      --exchange TEXT   what the operator sends beside the report and serial,\n"
    "                        as typed: \"14\", \"OH\", \"100\", \"MIKE OH\", \"A 72 CT\";\n"
    "                        without it, drawn as any station's like his\n"
    "      --history FILE    a call history file (\"!!Order!!,Call,Name,State...\"):\n"
    "                        a station found in it sends its values, the others\n"
    "                        are drawn from the seed\n"
    "      --seed N          the session's seed (0 to 4294967295)\n"
    "      --mode MODE       pileup (new callers after each CQ and TU, the default),\n"
    "                        single (one caller at a time), sp (search and\n"
    "                        pounce: stations run on the band, the operator tunes\n"
    "                        to them and calls them) or both (he runs a pileup on\n"
    "                        his run frequency, 14250 kHz or the segment's middle,\n"
    "                        and may tune away to the runners and back; away, his\n"
    "                        callers give up one by one)\n"
    "      --band-from F, --band-to F  the band segment of sp and both, in kHz or\n"
    "                        Hz (default 14150 to 14350 kHz)\n"
    "      --runners N       stations running on it in sp and both, 1 to 60\n"
    "                        (default: by the activity)\n"
    "      --activity A      mean number of new callers, 1 to 9 (default 3)\n"
    "      --minutes M       the session's longest length (default 10)\n"
    "      --script FILE     the operator's actions, one a line: SECONDS ACTION [ARGS]\n"
    "                        with cq, call TEXT, exch TEXT, tu, agn, mycall, qsob4,\n"
    "                        qrz, own F9..F12, log CALL RST NR (another contest:\n"
    "                        log CALL FIELD...), halt, say FILE, tune HZ|+HZ|-HZ\n"
    "                        (in Hz, as 14205000), tune run (back to the run\n"
    "                        frequency), end; '#' starts a comment\n"
    "      --talk DIR        the recordings say FILE sends (WAVE, 16-bit, any rate):\n"
    "                        the operator speaking, recognised and sent as the same\n"
    "                        text typed, his recording the sound on the air\n"
    "      --auto            a perfect operator works the pileup instead; in sp he\n"
    "                        jumps up the band from signal to signal, waits for\n"
    "                        the station's CQ, calls him unless worked, sends the\n"
    "                        exchange after his, logs and tunes on after his TU,\n"
    "                        from the bottom again at the top; in both he runs\n"
    "                        while his CQs bring callers, and after 4 CQs in a\n"
    "                        row without one tunes up from his run frequency,\n"
    "                        works the runners there as in sp for up to 3\n"
    "                        minutes or once round the band, then tunes run and\n"
    "                        calls CQ again\n"
    "      --ssb, --no-ssb   receiver band-pass and frequency shift (default on)\n"
    "      --qsb, --no-qsb   fading (default on)\n"
    "      --drift, --no-drift  frequency drift (default on)\n"
    "      --noise, --no-noise  band noise (default off)\n"
    "      --rit HZ          receiver clarifier, -1500 to 1500 Hz (default 0)\n"
    "      --gain DB         receiver AF gain, -30 to 12 dB (default 0)\n"
    "      --hiss DB         a steady hiss, -60 to 10 dB to the noise level (default none)\n"
    "      --filter LOW-HIGH the receiver's passband, LOW 100 to 500 Hz, HIGH 1800 to\n"
    "                        3200 Hz (default none)\n"
    "      --agc MS          the receiver's AGC, its release 200 to 2000 ms (default off)\n"
    "      --qrn RATE        static crashes, RATE a second on average (default none)\n"
    "      --qrm             a station running nearby, working its own callers\n"
    "      --flutter few|all auroral flutter on a few callers' transmissions or on all\n"
    "      --strengths DB    the callers' levels spread over 0 to 40 dB (default 20)\n"
    "      --monitor DB|off  what the operator hears of his own transmissions, -60 to\n"
    "                        0 dB (default -12); off: silence while he transmits\n"
    "      --voice ENGINE:VOICE  the operator's voice, espeak:ACCENT[+VARIANT] or\n"
    "                        flite:NAME (default espeak:gmw/en-US)\n"
    "      --messages DIR    the operator's recorded CQ.WAV, TU.WAV, MYCALL.WAV,\n"
    "                        QSOB4.WAV, QRZ.WAV, AGN.WAV and F9.WAV to F12.WAV\n"
    "                        (default ~/.local/share/voxhive/messages)\n"
    "      --log FILE        the checked log and score as JSON\n"
    "      --timeline FILE   every transmission as a tab-separated table\n"
    "      --cabrillo FILE   the log as a Cabrillo 3.0 file\n"
    "      --adif FILE       the log as an ADIF 3 file, every record marked simulated\n"
    "      --progress, --no-progress  a line on standard error with the seconds\n"
    "                        made and the speed (default: when it is a terminal)\n"
    "      --list-contests   list the contests: ID, name and exchange, tab-separated\n"
    "      --help            show this help\n"
    "      --version         show the version\n"
    "      --                the options end here\n"
    "\n"
    "Without \"end\" the session ends 10 s after the script's last action, or at\n"
    "--minutes. Files are replaced only when the session is complete.\n"
    "Exit status: 0 on success, 1 when the session fails (a call folder without a\n"
    "readable call file), 2 for a usage error or a bad script line.\n";

// Takes exactly the 17 characters of the form below and turns them into seconds since 1970-01-01
// 00:00 UTC. Shape, digits and calendar ranges are tested in that order, each step relying on the
// one before. On false, seconds is left untouched.
bool ParseContestStart(const std::string& text, long long& seconds) {
    // 2026-11-28T06:30Z
    if (text.size() != 17 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != 'Z')
        return false;
    // These are the positions between the separators at 4, 7, 10, 13 and 16. Testing each for a
    // digit keeps std::stoi below from throwing, and refuses forms it would accept, such as "+6"
    // or " 6" for an hour.
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15})
        if (text[i] < '0' || text[i] > '9') return false;
    // At most four digits are cut out at a time, so the result fits an int.
    auto number = [&](std::size_t at, std::size_t n) { return std::stoi(text.substr(at, n)); };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const int hour = number(11, 2), minute = number(14, 2);
    // February stands at 28 here; the test below adds the leap day, so the table itself never
    // changes.
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 2024 and 2000 are leap years, 2100 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month is tested before it indexes kDays, and the short circuit of || keeps month 0 or 13
    // from reading outside the table. The years before 1970 are refused, so the result is never
    // negative.
    if (year < 1970 || month < 1 || month > 12 || day < 1 ||
        day > kDays[month - 1] + (month == 2 && leap ? 1 : 0) || hour > 23 || minute > 59)
        return false;
    // Days since 1970 by the civil calendar, without the process's time zone.
    const int y = month <= 2 ? year - 1 : year;
    // Eras are blocks of 400 years, after which the Gregorian calendar repeats. The year is at
    // least 1969 here, so plain integer division rounds down as needed.
    const int era = y / 400;
    // Year within the era, 0 to 399: 2026 gives era 5 and year 26.
    const int yoe = y - era * 400;
    // Months are counted from March as 0, with January and February as 10 and 11 of the year
    // before. That puts the leap day at the very end of the counted year, where it shifts no other
    // month.
    const int mp = (month + 9) % 12;
    // Day of the year counted from 1 March as 0. The integer fraction yields the month starts 0,
    // 31, 61, 92 and so on; 28 November has mp 8, so 1226 / 5 = 245, plus 27 makes 272.
    const int doy = (153 * mp + 2) / 5 + day - 1;
    // Adds one day for each fourth year and takes one back for each hundredth. The 400-year leap
    // day needs no term, as it is the last day of the era. For 2026-11-28: 9490 + 6 - 0 + 272 =
    // 9768.
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 is the count from 1 March of year 0 to 1 January 1970.
    // The example gives 730485 + 9768 - 719468 = 20785 days.
    const long long days = static_cast<long long>(era) * 146097 + doe - 719468;
    // days is a long long, so the product is computed wide and does not overflow a 32-bit int.
    // 2026-11-28T06:30Z becomes 20785 * 86400 + 21600 + 1800 = 1795847400.
    seconds = days * 86400 + hour * 3600 + minute * 60;
    return true;
}

namespace {

// Changes ASCII a to z only, whatever the locale; digits, "/" and bytes above 127 stay as they
// are. Works on its own copy of the text.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

// Returns at the first problem, so options may then be partly filled and should not be used for a
// session. An option given twice keeps its last value. Defaults not set here are those the
// caller's options came with.
std::string ParseContestOptions(const std::vector<std::string>& args, ContestOptions& options) {
    ContestSettings& s = options.settings;
    // Set before the loop, so that --messages can replace it.
    s.messageFolder = DefaultMessageFolder();
    // Flags rather than tests of the values, because a given value can equal the default: --seed 0
    // is a valid seed and must count as given.
    bool haveCalls = false, haveCall = false, haveSeed = false, haveStations = false;
    // Both ends are kept in Hz and joined only after the loop, so the two options can come in
    // either order. A value up to 54000 is kHz and is multiplied, 14150 becoming 14150000; one
    // from 1800000 is Hz and is kept. What lies between is refused, so the unit is never in doubt.
    std::int64_t bandFrom = SBandSegment{}.fromHz, bandTo = SBandSegment{}.toHz;
    struct Switch {
        const char* name;
        bool ContestSettings::*member;
    };
    // Each on/off option is a name and a pointer to its bool in the settings. A new pair of --x
    // and --no-x needs only a row here, besides the field and its help line.
    const Switch switches[] = {{"ssb", &ContestSettings::ssb},
                               {"qsb", &ContestSettings::qsb},
                               {"drift", &ContestSettings::drift},
                               {"noise", &ContestSettings::noise}};
    // The index is also moved on by value() below, which uses up the argument after the option.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it begins with, which "-o -" and "--rit -200" depend
        // on. Values are separate arguments; there is no handling of "--seed=5", which ends as an
        // unknown option.
        auto value = [&](std::string& out) -> bool {
            // At the end of the list nothing is taken and i stays put; the caller turns this into
            // the "needs a value" message.
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        bool matched = false;
        for (const Switch& sw : switches) {
            // A negative result means that the argument is not this switch; 1 turns it on and any
            // other result turns it off.
            const int on = SwitchOption(a, sw.name);
            if (on < 0) continue;
            s.*sw.member = on == 1;
            matched = true;
        }
        // Without this a switch already dealt with would run on into the chain below and be
        // reported as unknown.
        if (matched) continue;
        if (a == "--") {
            // The options end here; the tool takes nothing else.
            if (i + 1 < args.size()) return "unexpected argument " + ShownText(args[i + 1], 60);
            // Reached only when "--" is the last argument, since anything after it has been
            // refused above.
            break;
        }
        if (a == "--help") {
            options.help = true;
        } else if (a == "--version") {
            options.version = true;
        } else if (a == "--list-contests") {
            options.listContests = true;
        } else if (a == "--auto") {
            options.autoOperator = true;
        } else if (a == "--progress") {
            // Neither option given leaves progress as the caller set it, which is how the default
            // stays apart from an explicit 1 or 0.
            options.progress = 1;
        } else if (a == "--no-progress") {
            options.progress = 0;
        } else if (a == "--qrm") {
            s.bands.qrm = true;
        } else if (a == "-o" || a == "--output" || a == "--calls" || a == "--mycall" ||
                   a == "--seed" || a == "--mode" || a == "--activity" || a == "--minutes" ||
                   a == "--script" || a == "--rit" || a == "--gain" || a == "--hiss" ||
                   a == "--filter" || a == "--monitor" || a == "--voice" || a == "--messages" ||
                   a == "--log" || a == "--timeline" || a == "--cabrillo" || a == "--adif" ||
                   a == "--agc" || a == "--qrn" || a == "--flutter" || a == "--strengths" ||
                   a == "--stations" || a == "--hour" || a == "--start" || a == "--contest" ||
                   a == "--exchange" || a == "--talk" || a == "--history" || a == "--band-from" ||
                   a == "--band-to" || a == "--runners") {
            // A name in the condition above needs a branch below as well. Listed without a branch,
            // it would swallow its value and do nothing; with a branch but not listed, it would
            // never get here and would be reported as unknown.
            if (!value(v)) return a + " needs a value";
            long long n = 0;
            double d = 0;
            if (a == "-o" || a == "--output") {
                // A "-" is stored as it stands; its meaning as standard output is not settled
                // here.
                options.output = v;
            } else if (a == "--calls") {
                s.callFolder = v;
                haveCalls = true;
            } else if (a == "--stations") {
                if (v == "scp") {
                    s.stations = ContestStations::kScp;
                } else if (v == "folder") {
                    s.stations = ContestStations::kFolder;
                } else {
                    return "--stations takes scp or folder";
                }
                // Remembers an explicit choice, so that the default after the loop does not
                // overwrite folder with scp.
                haveStations = true;
            } else if (a == "--start") {
                if (!ParseContestStart(v, options.start))
                    return "--start takes YYYY-MM-DDTHH:MMZ (UTC), for example 2026-11-28T00:00Z";
            } else if (a == "--contest") {
                if (!FindContest(v))
                    return "--contest: no contest \"" + ShownText(v, 20) +
                           "\" (voxhive-contest --list-contests lists them)";
                // Stored only once the registry has found it, because the exchange check at the
                // end dereferences the result of the same lookup.
                s.contest = v;
            } else if (a == "--exchange") {
                s.exchange = v;
            } else if (a == "--history") {
                s.historyFile = v;
            } else if (a == "--hour") {
                if (!ParseLongInRange(v, 0, 47, n)) return "--hour takes 0 to 47";
                // The range check has already bounded n, so the narrowing cast loses nothing. The
                // same holds for the other casts in this chain.
                s.hour = static_cast<int>(n);
            } else if (a == "--mycall") {
                // Upper-cased before the check, so the check and the session see the same form:
                // "oh2x/p" becomes "OH2X/P". The message shows the call as it was typed.
                s.mycall = Upper(v);
                if (!IsContestCall(s.mycall))
                    return "--mycall: \"" + v +
                           "\" is not a call sign (letters, digits and \"/\", with a digit)";
                haveCall = true;
            } else if (a == "--seed") {
                // Read as a long long because the upper limit, 2^32 - 1, does not fit a signed
                // 32-bit integer.
                if (!ParseLongInRange(v, 0, 4294967295LL, n)) return "--seed takes 0 to 4294967295";
                s.seed = static_cast<std::uint32_t>(n);
                haveSeed = true;
            } else if (a == "--mode") {
                if (v == "pileup") {
                    s.mode = ContestMode::kPileup;
                } else if (v == "single") {
                    s.mode = ContestMode::kSingle;
                } else if (v == "sp") {
                    s.mode = ContestMode::kSp;
                } else if (v == "both") {
                    s.mode = ContestMode::kBoth;
                } else {
                    return "--mode takes pileup, single, sp or both";
                }
            } else if (a == "--band-from" || a == "--band-to") {
                // Below 100000 it is kHz, as loggers show it.
                if (!ParseLongInRange(v, 1800, 54000000, n) || (n > 54000 && n < 1800000))
                    return a + " takes kHz (14150) or Hz (14150000), 1.8 to 54 MHz";
                (a == "--band-from" ? bandFrom : bandTo) = n < 100000 ? n * 1000 : n;
            } else if (a == "--runners") {
                if (!ParseLongInRange(v, 1, 60, n)) return "--runners takes 1 to 60";
                s.runners = static_cast<int>(n);
            } else if (a == "--activity") {
                if (!ParseLongInRange(v, 1, 9, n)) return "--activity takes 1 to 9";
                s.activity = static_cast<int>(n);
            } else if (a == "--minutes") {
                if (!ParseDoubleInRange(v, 0.01, ContestSettings::kMaxMinutes, d))
                    return "--minutes takes more than 0 and at most 1440";
                s.minutes = d;
            } else if (a == "--script") {
                options.script = v;
            } else if (a == "--talk") {
                options.talk = v;
            } else if (a == "--rit") {
                if (!ParseLongInRange(v, -1500, 1500, n)) return "--rit takes -1500 to 1500";
                s.receiver.ritHz = static_cast<int>(n);
            } else if (a == "--gain") {
                if (!ParseDoubleInRange(v, -30, 12, d)) return "--gain takes -30 to 12";
                s.receiver.gainDb = d;
            } else if (a == "--hiss") {
                if (!ParseDoubleInRange(v, -60, 10, d)) return "--hiss takes -60 to 10";
                // A flag beside the level is needed because 0 dB is a valid hiss, so no level
                // within the range could stand for none.
                s.receiver.hissOn = true;
                s.receiver.hissDb = d;
            } else if (a == "--filter") {
                // Splits at the first dash: "300-2700" has it at 3, giving "300" and "2700". The
                // missing dash is tested first, since npos + 1 wraps to 0 and the second part
                // would then be the whole text.
                const std::size_t dash = v.find('-');
                long long low = 0, high = 0;
                if (dash == std::string::npos ||
                    !ParseLongInRange(v.substr(0, dash), 100, 500, low) ||
                    !ParseLongInRange(v.substr(dash + 1), 1800, 3200, high))
                    return "--filter takes LOW-HIGH, LOW 100 to 500, HIGH 1800 to 3200";
                // The two ranges do not overlap, 500 being the highest LOW and 1800 the lowest
                // HIGH, so no separate test that LOW is below HIGH is needed.
                s.receiver.filterOn = true;
                s.receiver.filterLowHz = static_cast<int>(low);
                s.receiver.filterHighHz = static_cast<int>(high);
            } else if (a == "--agc") {
                if (!ParseLongInRange(v, 200, 2000, n)) return "--agc takes 200 to 2000 (ms)";
                s.receiver.agcOn = true;
                s.receiver.agcReleaseMs = static_cast<int>(n);
            } else if (a == "--qrn") {
                if (!ParseCrashRate(v, s.bands.qrnPerSecond))
                    return "--qrn takes more than 0 and at most 20 (crashes a second)";
            } else if (a == "--flutter") {
                if (!ParseFlutter(v, s.bands.flutter)) return "--flutter takes none, few or all";
            } else if (a == "--strengths") {
                if (!ParseLongInRange(v, 0, 40, n)) return "--strengths takes 0 to 40 (dB)";
                s.strengthSpanDb = static_cast<int>(n);
            } else if (a == "--monitor") {
                // The word is tried before the number. It leaves monitorDb alone, and a later
                // --monitor with a level turns the monitor on again.
                if (v == "off") {
                    s.monitorOn = false;
                } else if (ParseDoubleInRange(v, -60, 0, d)) {
                    s.monitorOn = true;
                    s.monitorDb = d;
                } else {
                    return "--monitor takes -60 to 0 (dB) or off";
                }
            } else if (a == "--voice") {
                // Only the first colon splits, so later ones stay in the name. Without a colon,
                // substr takes the whole text as the engine, and the npos test below refuses it.
                const std::size_t colon = v.find(':');
                const std::string engine = v.substr(0, colon);
                // "flite:" has its colon at 5 and a size of 6, so 5 + 1 >= 6 refuses the empty
                // name. Only the form and the engine are tested in this branch, not whether the
                // voice exists.
                if (colon == std::string::npos || colon + 1 >= v.size() ||
                    (engine != "espeak" && engine != "flite"))
                    return "--voice takes espeak:ACCENT[+VARIANT] or flite:NAME";
                s.operatorVoice.engine = engine;
                s.operatorVoice.name = v.substr(colon + 1);
            } else if (a == "--messages") {
                s.messageFolder = v;
            } else if (a == "--log") {
                options.log = v;
            } else if (a == "--timeline") {
                options.timeline = v;
            } else if (a == "--cabrillo") {
                options.cabrillo = v;
            } else if (a == "--adif") {
                options.adif = v;
            }
        } else {
            // Plain words land here too, as the tool takes no arguments other than options and
            // their values.
            return "unknown option " + a;
        }
    }
    // Lets --help or --version stand alone, without the required options below. The loop has still
    // read the whole list, so a bad option beside --help is reported rather than passed over.
    if (options.help || options.version) return "";
    {
        std::string why;
        // Runs in every mode, even those that do not tune, and fills s.band from the defaults when
        // neither end was given.
        if (!MakeBandSegment(bandFrom, bandTo, s.band, why)) return "the band segment: " + why;
    }
    // Without the world's files the session says so once and takes the folder.
    if (!haveStations) s.stations = ContestStations::kScp;
    // From here on the first thing missing is the one reported, so someone who leaves out several
    // options learns of them one at a time.
    if (!haveCalls) return "--calls DIR is needed";
    if (!haveCall) return "--mycall CALL is needed";
    if (!haveSeed) return "--seed N is needed";
    if (options.output.empty()) return "-o FILE is needed";
    if (options.autoOperator && !options.script.empty())
        return "--script and --auto cannot be used together";
    // The recordings are sent by the script's "say FILE" action, so the folder has no use without
    // a script. As --auto excludes a script, it excludes --talk as well.
    if (!options.talk.empty() && options.script.empty()) return "--talk needs --script";
    // Looks at the settings as a whole, so it has to come after the loop and after the band
    // segment and station defaults are filled in.
    const std::string problem = CheckContestSettings(s);
    if (!problem.empty()) return problem;
    // What the operator may send depends on the contest and on where his call places him, so this
    // waits until --contest, --mycall and --exchange are all known, in whatever order they came.
    // s.exchange is passed on even when the option was not given. The dereference needs a contest
    // that is in the registry.
    const std::string exchange = OwnExchangeProblem(
        *FindContest(s.contest), PlaceOperator(s.worldFolder, s.mycall), s.exchange);
    if (!exchange.empty()) return "--exchange: " + exchange;
    if (!s.historyFile.empty()) {
        // Read only to find out now, as a usage error, whether the file can be used. The history
        // is dropped at the end of this block and nothing of it is put into options.
        CallHistory history;
        std::string error;
        if (!ReadSessionHistory(s.historyFile, history, error)) return "--history: " + error;
    }
    return "";
}
