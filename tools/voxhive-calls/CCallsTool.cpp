// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/voxhive-calls/CCallsTool.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/CWaveFileWriter.h"
#include "platform/UserFile.h"
#include "speech/CCallAudioShaper.h"
#include "startup/CCallFolderRule.h"
#include "startup/CCommandLine.h"
#include "takes/CCallListParser.h"
#include "tools/voxhive-calls/CCallSignGenerator.h"
#include "tools/voxhive-calls/CProgress.h"
#include "tools/voxhive-calls/CToolRandom.h"

namespace fs = std::filesystem;

namespace {

const char kProgram[] = "voxhive-calls";

// Streams of the seed, one per purpose, so that no draw shifts another.
constexpr std::uint32_t kPickStream = 1;
// These two are combined by XOR with the hash of the call's name, so that each call has its own
// stream for the choice of engine and another for its flite voice.
constexpr std::uint32_t kEngineStream = 0x656E6721u;
constexpr std::uint32_t kFliteStream = 0x666C6974u;

// espeak-ng's normal speed, words per minute, and its normal pitch.
constexpr int kEspeakNormalRate = 175;
// Both normal values stand for 100 percent in the voice table.
constexpr int kEspeakNormalPitch = 50;
// Words per minute for a call too long to fit in ten seconds otherwise; for
// flite, percent of the voice's speed.
constexpr int kFastRate = 260;
// Both fast speeds lie above anything DrawVoice() draws (205 words per minute, 118 percent), so
// switching to them always speeds a call up, and MakeCall() does it once at most.
constexpr int kFliteFastSpeed = 150;

const char kEngineEspeak[] = "espeak";
const char kEngineFlite[] = "flite";

// The engines a --engines list names, in a fixed order; false for an
// unknown one or none.
bool ParseEngines(const std::string& text, std::vector<std::string>& engines, std::string& error) {
    // Flags instead of a list drop repeats and the order typed: "flite,espeak,flite" gives espeak,
    // then flite. DrawVoice() picks by index, so the same seed finds the same engine however the
    // list was written.
    bool bEspeak = false;
    bool bFlite = false;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        if (item == "espeak" || item == "espeak-ng") {
            bEspeak = true;
        } else if (item == "flite") {
            bFlite = true;
        } else {
            error = "--engines takes espeak and flite, separated by commas, not \"" + item + "\"";
            return false;
        }
    }
    if (!bEspeak && !bFlite) {
        error = "--engines needs espeak, flite or both";
        return false;
    }
    // Cleared so that the list given replaces what was there, be it a preset or an earlier
    // --engines.
    engines.clear();
    if (bEspeak) engines.push_back(kEngineEspeak);
    if (bFlite) engines.push_back(kEngineFlite);
    return true;
}

// Messages go to standard error, which leaves standard output to the usage, the version and the
// closing summary.
void Fail(const std::string& text) { std::fprintf(stderr, "%s: %s\n", kProgram, text.c_str()); }

// A number made of digits only, within lo..hi.
bool ParseNumber(const std::string& text, unsigned long long lo, unsigned long long hi,
                 unsigned long long& value) {
    // Ten digits are enough for the largest seed, 4294967295, and can never overflow the 64-bit
    // sum below. Leading zeros count as digits too, and a sign or a blank is refused by the loop.
    if (text.empty() || text.size() > 10) return false;
    unsigned long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<unsigned>(c - '0');
    }
    if (v < lo || v > hi) return false;
    value = v;
    return true;
}

// FNV-1a: a hash that is the same on every build.
std::uint32_t NameHash(const std::string& text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        // The product wraps modulo 2^32, as unsigned arithmetic does; the hash depends on it. Any
        // change here would give every call another voice for the same seed.
        h *= 16777619u;
    }
    return h;
}

// Changes only the ASCII letters and ignores the locale, so names compare alike on every system;
// other bytes stay as they are.
std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

// The two names and three numbers at the end fill the placeholders in the order they appear in the
// text, so the two must be changed together.
void CCallsTool::PrintUsage() {
    std::printf(
        "Usage: %s [--count N] [--list FILE] [--seed N] [--folder DIR] [--parents]\n"
        "                     [--replace] [--engines LIST]\n"
        "Makes call files (NAME.WAV, 16-bit mono PCM at 11025 Hz) with text-to-speech,\n"
        "each call spoken in the phonetic alphabet by a voice of its own, and a table\n"
        "of the voices, %s (file, call, engine, voice, speed and pitch in percent of\n"
        "the voice's own), beside them.\n"
        "\n"
        "  --count N     make N calls (default %d, at most %d); with --list, N calls\n"
        "                picked from the list\n"
        "  --list FILE   take the call signs from FILE: one a line, lines starting\n"
        "                with '#' are comments (a MASTER.SCP file will do); a portable\n"
        "                call such as DL2ABC/P is spoken with \"portable\" and named\n"
        "                DL2ABCP.WAV; a line that is no call sign is reported and\n"
        "                the others are made\n"
        "  --seed N      the seed of calls, voices, speeds and pitches (0..4294967295);\n"
        "                the same seed makes the same files\n"
        "  --folder DIR  where to write the files (default: voxhive's call folder,\n"
        "                ~/.local/share/voxhive/calls when installed); a missing\n"
        "                folder is made, a missing parent only with --parents\n"
        "  --parents     make the folder's missing parents too\n"
        "  --replace     write over call files that exist (they are kept otherwise)\n"
        "  --engines LIST  the speech engines to draw voices from: espeak, flite or\n"
        "                espeak,flite (default both)\n"
        "  --help        show this text\n"
        "  --version     show the version\n"
        "\n"
        "Progress is shown on standard error for more than %zu calls.\n"
        "Exit status: 0 done, 1 failure (also when a line of the list is bad),\n"
        "2 usage error.\n",
        kProgram, kVoiceTable, kDefaultCount, kMaxCount, kProgressMinCalls);
}

// Works on a copy and hands it over only when every argument was good, so options is untouched
// after an error. Of an option given twice the later one counts. --help does not end the parsing:
// a bad argument after it is still an error.
int CCallsTool::ParseArguments(int argc, char** argv, Options& options, std::string& error) {
    Options parsed;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool bInline = false;
        const std::size_t eq = arg.find('=');
        // Splits at the first '=' only, so "--folder=/tmp/a=b" gives the folder "/tmp/a=b".
        if (arg.compare(0, 2, "--") == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            bInline = true;
        }
        // An option that takes a value has to be named here as well as in the chain below;
        // otherwise its value would be read as an argument of its own.
        const bool bTakesValue = arg == "--count" || arg == "--list" || arg == "--seed" ||
                                 arg == "--folder" || arg == "--engines";
        if (bTakesValue && !bInline) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return 0;
            }
            // Steps over the value, so that the loop does not meet it again. It is taken as it
            // stands, even when it begins with dashes.
            value = argv[++i];
        } else if (!bTakesValue && bInline) {
            error = arg + " takes no value";
            return 0;
        }
        unsigned long long number = 0;
        if (arg == "--count") {
            if (!ParseNumber(value, 1, kMaxCount, number)) {
                error = "--count needs a number from 1 to " + std::to_string(kMaxCount) +
                        ", not \"" + value + "\"";
                return 0;
            }
            parsed.nCount = static_cast<int>(number);
            parsed.bCountGiven = true;
        } else if (arg == "--seed") {
            if (!ParseNumber(value, 0, 0xFFFFFFFFull, number)) {
                error = "--seed needs a number from 0 to 4294967295, not \"" + value + "\"";
                return 0;
            }
            parsed.nSeed = static_cast<std::uint32_t>(number);
            parsed.bSeedGiven = true;
        } else if (arg == "--list" || arg == "--folder") {
            // Catches "--folder=" and "--list=": an empty string later means that the option was
            // not given, and would quietly select the default folder or made-up calls.
            if (value.empty()) {
                error = arg + " needs a value";
                return 0;
            }
            (arg == "--list" ? parsed.strList : parsed.strFolder) = value;
        } else if (arg == "--engines") {
            if (!ParseEngines(value, parsed.engines, error)) return 0;
        } else if (arg == "--replace") {
            parsed.bReplace = true;
        } else if (arg == "--parents") {
            parsed.bParents = true;
        } else if (arg == "--help" || arg == "-h") {
            parsed.bHelp = true;
        } else if (arg == "--version") {
            parsed.bVersion = true;
        } else {
            error = arg.compare(0, 1, "-") == 0 ? "unknown option " + arg
                                                : "unexpected argument \"" + arg + "\"";
            return 0;
        }
    }
    options = parsed;
    return 1;
}

std::string CCallsTool::DefaultFolder() {
    // The program's own call folder: beside it in a build tree, the user's
    // data folder when installed (never the system's bin folder).
    return CCallFolderRule::ForThisProgram().Folder();
}

// Guards against making a whole chain of folders by accident. With /data in place, /data/calls
// passes whether it exists or not, while /data/new/calls is refused as long as /data/new is
// missing.
int CCallsTool::CheckParent(const std::string& folder, bool bParents, std::string& error) {
    if (bParents) return 1;
    fs::path path = fs::path(folder).lexically_normal();
    // A trailing slash leaves an empty file name, and the parent of "/data/calls/" would be
    // "/data/calls" itself. Dropping the slash first makes it "/data".
    if (!path.has_filename()) path = path.parent_path();
    const fs::path parent = path.parent_path();
    std::error_code ec;
    // A bare name such as "calls" has no parent part and lies in the current folder, so it passes.
    // With ec, a failed lookup counts as missing instead of throwing.
    if (parent.empty() || fs::exists(folder, ec) || fs::exists(parent, ec)) return 1;
    error = "The folder " + parent.string() + " does not exist (--parents makes it)";
    return 0;
}

int CCallsTool::PrepareFolder(const std::string& folder, std::string& error) {
    std::error_code ec;
    if (!fs::exists(folder, ec)) {
        // The call also returns false when the folder is already there, for instance made by
        // another process since the test above; only ec tells a real failure.
        if (!fs::create_directories(folder, ec) && ec) {
            error = "Cannot make the folder " + folder + ": " + ec.message();
            return 0;
        }
    }
    if (!fs::is_directory(folder, ec)) {
        error = "Cannot write into " + folder + ": it is not a folder";
        return 0;
    }
    // Making and renaming files in a folder takes the right to write to it and to pass through it.
    // Testing it now gives one clear message before any speech is made.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        error = "Cannot write into the folder " + folder + ": " + std::strerror(errno);
        return 0;
    }
    return 1;
}

// Maps each name in capitals to the name as it stands on disk, so that Run() can look a call up
// without regard to case and still write to the file under its real name.
std::map<std::string, std::string> CCallsTool::ExistingCallFiles(const std::string& folder) {
    // The program lists *.wav without regard to case, so dl2abc.wav is the
    // call file of DL2ABC as much as DL2ABC.WAV is.
    std::map<std::string, std::string> files;
    std::error_code ec;
    // Steps with increment(ec), since the plain ++ would throw on an error. A folder that cannot
    // be read gives an empty map, or the names found up to the error.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > 4 && Upper(name.substr(name.size() - 4)) == ".WAV") {
            // When two names differ only in case, emplace keeps the one met first, and the order
            // of a folder listing is not defined.
            files.emplace(Upper(name), name);
        }
    }
    return files;
}

// Without a list the calls come from the seed alone. With one, bad lines are reported and counted
// but do not stop the run, while an unreadable file or a list without a good call does. calls is
// set only on success.
int CCallsTool::CollectCalls(const Options& options, std::vector<CCallSign>& calls,
                             int& nBadLines) {
    nBadLines = 0;
    if (options.strList.empty()) {
        CCallSignGenerator generator(options.nSeed);
        calls = generator.Generate(options.nCount);
        return 1;
    }
    std::vector<CCallSign> listed;
    std::vector<std::string> badLines;
    std::string error;
    if (!CCallListParser::ReadFile(options.strList, listed, badLines, error)) {
        Fail(error);
        return 0;
    }
    for (const std::string& line : badLines) Fail(line);
    nBadLines = static_cast<int>(badLines.size());
    if (listed.empty()) {
        Fail("The call list " + options.strList + " holds no call sign");
        return 0;
    }
    // A count equal to or above the length of the list takes all of it; it is not filled up with
    // generated calls.
    if (options.bCountGiven && static_cast<std::size_t>(options.nCount) < listed.size()) {
        // Pick the calls at random and keep them in list order.
        CToolRandom random(options.nSeed, kPickStream);
        std::vector<std::size_t> order(listed.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        // Shuffles only as many places as are needed. To pick two of five, 0 1 2 3 4, a first draw
        // of 3 swaps to 3 1 2 0 4; a second draw of 0 leaves 1 in place, and the sorted result is
        // 1, 3. As j never falls below i, no call is picked twice.
        for (std::size_t i = 0; i < static_cast<std::size_t>(options.nCount); ++i) {
            const std::size_t j = i + random.Below(static_cast<std::uint32_t>(order.size() - i));
            std::swap(order[i], order[j]);
        }
        order.resize(static_cast<std::size_t>(options.nCount));
        std::sort(order.begin(), order.end());
        std::vector<CCallSign> picked;
        for (std::size_t i : order) picked.push_back(listed[i]);
        listed = std::move(picked);
    }
    calls = std::move(listed);
    return 1;
}

// The name in the voice table: flite's own, or espeak's accent with "+" and the variant behind it
// when there is one.
std::string CCallsTool::CallVoice::Name() const {
    if (engine == kEngineFlite) return flite.name;
    return espeak.variant.empty() ? espeak.accent : espeak.accent + "+" + espeak.variant;
}

// Flite's speed is in percent already; espeak's rate is converted, so that 140 words per minute
// gives 80 and 205 gives 117.
int CCallsTool::CallVoice::Speed() const {
    if (engine == kEngineFlite) return flite.nSpeed;
    return static_cast<int>(std::lround(espeak.nRate * 100.0 / kEspeakNormalRate));
}

int CCallsTool::CallVoice::Pitch() const {
    if (engine == kEngineFlite) return flite.nPitch;
    return static_cast<int>(std::lround(espeak.nPitch * 100.0 / kEspeakNormalPitch));
}

// Within each stream the order of the draws is part of the result: a draw added or removed in the
// middle would change everything drawn after it for that call. The index drawn also depends on the
// engine's list of voices, so a longer or reordered list gives other voices for the same seed.
CCallsTool::CallVoice CCallsTool::DrawVoice(const CCallSign& call) const {
    // Seeded by the call's name too, so that a call keeps its voice whatever
    // else the set holds; the engine is drawn from a stream of its own, so
    // espeak-ng's voices are those it had before flite came beside it.
    const std::uint32_t nameHash = NameHash(call.FileStem());
    CallVoice voice;
    voice.engine = m_options.engines.front();
    // With a single engine there is nothing to draw. As the choice has its own stream, an espeak
    // call sounds the same whether flite was allowed or not.
    if (m_options.engines.size() > 1) {
        CToolRandom pick(m_options.nSeed, nameHash ^ kEngineStream);
        voice.engine =
            m_options.engines[pick.Below(static_cast<std::uint32_t>(m_options.engines.size()))];
    }
    if (voice.engine == kEngineFlite) {
        CToolRandom random(m_options.nSeed, nameHash ^ kFliteStream);
        const std::vector<std::string>& names = CFliteSynth::Voices();
        voice.flite.name = names[random.Below(static_cast<std::uint32_t>(names.size()))];
        voice.flite.nSpeed = random.Range(85, 118);
        voice.flite.nPitch = random.Range(88, 115);
        voice.bTwice = random.Chance(35);
        return voice;
    }
    CToolRandom random(m_options.nSeed, nameHash);
    CSpeechSynth::Voice& v = voice.espeak;
    const std::vector<std::string>& accents = m_synth.Accents();
    v.accent = accents[random.Below(static_cast<std::uint32_t>(accents.size()))];
    // The draw comes first in the condition, so it is made even when there are no female variants,
    // and the draws after it keep their places.
    const bool bFemale = random.Chance(15) && !m_synth.FemaleVariants().empty();
    const std::vector<std::string>& variants =
        bFemale ? m_synth.FemaleVariants() : m_synth.MaleVariants();
    // With no variant to choose from, the accent is used alone and no draw is made.
    if (!variants.empty()) {
        v.variant = variants[random.Below(static_cast<std::uint32_t>(variants.size()))];
    }
    v.nRate = random.Range(140, 205);
    v.nPitch = bFemale ? random.Range(35, 70) : random.Range(25, 65);
    v.nRange = random.Range(30, 80);
    voice.bTwice = random.Chance(35);
    return voice;
}

// Speaks the call and shapes the audio until it fits, in three rounds at most. A flite call drawn
// to be said twice at speed 100 is tried twice at 100, once at 100 and once at 150; if that is
// still too long, the cut audio is kept.
int CCallsTool::MakeCall(const CCallSign& call, CCallAudioShaper& shaper,
                         std::vector<std::int16_t>& samples, CallVoice& used, std::string& error) {
    CallVoice voice = DrawVoice(call);
    // Stays the same through all rounds and depends only on the call and the seed, so a repeated
    // run passes the engines the same value.
    const unsigned jitterSeed = NameHash(call.FileStem()) ^ m_options.nSeed;
    const std::string once = call.Spoken();
    // A call said twice that does not fit in ten seconds is said once; one
    // that still does not fit is said faster, and only then cut.
    for (;;) {
        const std::string text = voice.bTwice ? once + ", " + once : once;
        std::vector<short> speech;
        int rate = 0;
        if (voice.engine == kEngineFlite) {
            if (!m_flite.Speak(text, voice.flite, jitterSeed, speech, rate, error)) return 0;
        } else {
            if (!m_synth.Speak(text, voice.espeak, jitterSeed, speech, error)) return 0;
            rate = m_synth.SampleRate();
        }
        if (!shaper.Shape(speech.data(), speech.size(), rate, samples, error)) return 0;
        if (!shaper.WasCut()) break;
        // The order matters: the repetition goes first, as that costs the least, and the speed
        // drawn for the voice is kept as long as possible.
        if (voice.bTwice) {
            voice.bTwice = false;
        } else if (voice.engine == kEngineFlite && voice.flite.nSpeed < kFliteFastSpeed) {
            voice.flite.nSpeed = kFliteFastSpeed;
        } else if (voice.engine != kEngineFlite && voice.espeak.nRate < kFastRate) {
            voice.espeak.nRate = kFastRate;
        } else {
            break;
        }
    }
    // Reports the voice as finally spoken, not as drawn, so the table shows the raised speed: 150
    // for flite, 149 for espeak's 260 words per minute.
    used = voice;
    return 1;
}

int CCallsTool::WriteCallFile(const std::string& path, const std::vector<std::int16_t>& samples,
                              std::string& error) {
    // Written beside under another name and renamed when whole, so that the
    // folder never holds half a call file.
    const fs::path target(path);
    // K1ABC.WAV is first written as .K1ABC.WAV.part. Being in the same folder, it can be renamed
    // without copying, and its ending keeps ExistingCallFiles() from taking a leftover for a call
    // file.
    const std::string part =
        (target.parent_path() / ("." + target.filename().string() + ".part")).string();
    CWaveFileWriter writer;
    // Closing counts as part of the writing: if it fails, the part file is removed and an older
    // call file of that name stays as it was.
    if (!writer.Open(part, CCallAudioShaper::kRate, 1) ||
        !writer.Write(samples.data(), samples.size()) || !writer.Close()) {
        error = writer.ErrorText();
        std::remove(part.c_str());
        return 0;
    }
    // On POSIX systems rename replaces an existing target in one step, so readers see either the
    // old file or the new one.
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        error = "Cannot rename " + part + " to " + path + ": " + std::strerror(errno);
        std::remove(part.c_str());
        return 0;
    }
    return 1;
}

int CCallsTool::WriteVoiceTable(const std::string& folder,
                                const std::map<std::string, std::string>& rows,
                                std::string& error) {
    const fs::path path = fs::path(folder) / kVoiceTable;
    const char kHeader[] = "file\tcall\tengine\tvoice\tspeed\tpitch";
    // Rows of files made by an earlier run stay, unless made again now or
    // gone from the folder.
    std::map<std::string, std::string> table;
    {
        // A table that is there but no file to read (a pipe, a folder, too
        // large) is neither waited on nor replaced.
        std::string text;
        if (ReadUserFile(path.string(), UserFileKind::VoiceTable, text, error) ==
            UserFileStatus::Failed)
            return 0;
        error.clear();
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            const std::size_t tab = line.find('\t');
            if (line == kHeader || tab == std::string::npos || tab == 0) continue;
            const std::string file = line.substr(0, tab);
            std::error_code ec;
            if (file.find('/') == std::string::npos &&
                fs::is_regular_file(fs::path(folder) / file, ec))
                table[file] = line;
        }
    }
    for (const auto& [file, row] : rows) table[file] = row;
    const fs::path part = fs::path(folder) / ("." + std::string(kVoiceTable) + ".part");
    {
        std::ofstream out(part, std::ios::trunc);
        out << kHeader << "\n";
        for (const auto& entry : table) out << entry.second << "\n";
        out.flush();
        if (!out) {
            error = "Cannot write " + part.string() + ": " + std::strerror(errno);
            out.close();
            std::remove(part.c_str());
            return 0;
        }
    }
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        error =
            "Cannot rename " + part.string() + " to " + path.string() + ": " + std::strerror(errno);
        std::remove(part.c_str());
        return 0;
    }
    return 1;
}

namespace {
// The stop signal waiting among those held, taken so it acts once; 0 for none.
int PendingStop(const sigset_t& stops) {
    sigset_t pending;
    if (sigpending(&pending) != 0) return 0;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        if (!sigismember(&pending, signal)) continue;
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, signal);
        int taken = 0;
        if (sigwait(&one, &taken) == 0 && sigismember(&stops, taken)) return taken;
    }
    return 0;
}
}  // namespace

int CCallsTool::Run(int argc, char** argv) {
    std::string error;
    if (!ParseArguments(argc, argv, m_options, error)) {
        Fail(error);
        std::fprintf(stderr, "Try '%s --help'.\n", kProgram);
        return kExitUsage;
    }
    if (m_options.bHelp) {
        PrintUsage();
        return kExitOk;
    }
    if (m_options.bVersion) {
        std::fputs(CCommandLine::VersionText(kProgram).c_str(), stdout);
        return kExitOk;
    }
    // SIGINT, SIGTERM and SIGHUP are held, by every thread started from here
    // on, and taken between calls: the run stops with the files made so far,
    // named in the voice table.
    sigset_t stops;
    sigemptyset(&stops);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stops, signal);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    if (!m_options.bSeedGiven) m_options.nSeed = std::random_device{}();
    const bool bDefault = m_options.strFolder.empty();
    const std::string folder = bDefault ? DefaultFolder() : m_options.strFolder;
    if (folder.empty()) {
        Fail("No call folder: neither XDG_DATA_HOME nor HOME is set; give --folder");
        return kExitUsage;
    }
    // A folder given in a place that does not exist is most likely mistyped;
    // the default one is made with its parents, as the program makes it.
    if (!CheckParent(folder, m_options.bParents || bDefault, error)) {
        Fail(error);
        return kExitUsage;
    }
    // The list first: one with no good line leaves no trace, not even a new
    // folder; its bad lines are reported and the good ones made.
    std::vector<CCallSign> calls;
    int nBadLines = 0;
    if (!CollectCalls(m_options, calls, nBadLines)) return kExitFailure;
    if (!PrepareFolder(folder, error)) {
        Fail(error);
        return kExitFailure;
    }
    {
        // A voice table that is there but no file to read is said before
        // any call is made, not after.
        std::string table;
        if (ReadUserFile((fs::path(folder) / kVoiceTable).string(), UserFileKind::VoiceTable, table,
                         error) == UserFileStatus::Failed) {
            Fail(error);
            return kExitFailure;
        }
    }
    const auto uses = [this](const char* engine) {
        return std::find(m_options.engines.begin(), m_options.engines.end(), engine) !=
               m_options.engines.end();
    };
    if ((uses(kEngineEspeak) && !m_synth.Open(error)) ||
        (uses(kEngineFlite) && !m_flite.Open(error))) {
        Fail(error);
        return kExitFailure;
    }
    CCallAudioShaper shaper;

    std::map<std::string, std::string> existing = ExistingCallFiles(folder);
    std::map<std::string, std::string> voiceRows;
    constexpr std::chrono::seconds kTableInterval(2);
    auto lastTable = std::chrono::steady_clock::now();
    CProgress progress(calls.size(), calls.size() > kProgressMinCalls, kProgram);
    int nMade = 0;
    int nKept = 0;
    int nFailed = 0;
    int stoppedBy = 0;
    for (std::size_t i = 0; i < calls.size() && !stoppedBy; ++i) {
        const CCallSign& call = calls[i];
        // Every call is spoken, kept file or not: espeak-ng carries a little
        // state from one call to the next, and a seed must make the same
        // files whatever the folder already holds.
        std::vector<std::int16_t> samples;
        CallVoice voice;
        if (!MakeCall(call, shaper, samples, voice, error)) {
            progress.Break();
            Fail(call.Call() + ": " + error);
            ++nFailed;
            progress.Done(i + 1);
            continue;
        }
        const auto found = existing.find(Upper(call.FileName()));
        if (found != existing.end() && !m_options.bReplace) {
            ++nKept;
            progress.Done(i + 1);
            continue;
        }
        // A file that exists in another case is replaced under its own name.
        const std::string name = found != existing.end() ? found->second : call.FileName();
        if (!WriteCallFile((fs::path(folder) / name).string(), samples, error)) {
            progress.Break();
            Fail(error);
            if (!voiceRows.empty() && !WriteVoiceTable(folder, voiceRows, error)) Fail(error);
            return kExitFailure;
        }
        existing.emplace(Upper(name), name);
        voiceRows[name] = name + "\t" + call.Call() + "\t" + voice.engine + "\t" + voice.Name() +
                          "\t" + std::to_string(voice.Speed()) + "\t" +
                          std::to_string(voice.Pitch());
        ++nMade;
        // Written now and then too, so that a run that is stopped (the
        // program's first start can cancel it) leaves its voices named.
        const auto now = std::chrono::steady_clock::now();
        if (now - lastTable >= kTableInterval) {
            if (!WriteVoiceTable(folder, voiceRows, error)) {
                progress.Break();
                Fail(error);
                return kExitFailure;
            }
            lastTable = now;
        }
        progress.Done(i + 1);
        stoppedBy = PendingStop(stops);
    }
    progress.Finish();
    if (!voiceRows.empty() && !WriteVoiceTable(folder, voiceRows, error)) {
        Fail(error);
        ++nFailed;
    }
    std::printf("Made %d call file%s in %s (seed %u)", nMade, nMade == 1 ? "" : "s", folder.c_str(),
                m_options.nSeed);
    if (nKept > 0) std::printf("; %d already there, kept", nKept);
    std::printf(".\n");
    if (nBadLines > 0) {
        Fail(std::to_string(nBadLines) + " bad line" + (nBadLines == 1 ? "" : "s") +
             " in the list, not made");
    }
    if (nFailed > 0) {
        Fail(std::to_string(nFailed) + " call" + (nFailed == 1 ? "" : "s") + " could not be made");
    }
    if (stoppedBy) {
        Fail(std::string("stopped by ") + sigabbrev_np(stoppedBy) + " after " +
             std::to_string(nMade) + " of " + std::to_string(calls.size()) + " calls");
        return 128 + stoppedBy;
    }
    return nFailed > 0 || nBadLines > 0 ? kExitFailure : kExitOk;
}
