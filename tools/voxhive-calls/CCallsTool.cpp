#include "tools/voxhive-calls/CCallsTool.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

#include "platform/CWaveFileWriter.h"
#include "startup/CCommandLine.h"
#include "tools/voxhive-calls/CCallAudioShaper.h"
#include "tools/voxhive-calls/CCallListReader.h"
#include "tools/voxhive-calls/CCallSignGenerator.h"
#include "tools/voxhive-calls/CToolRandom.h"

namespace fs = std::filesystem;

namespace {

const char kProgram[] = "voxhive-calls";

// Streams of the seed, one per purpose, so that no draw shifts another.
constexpr std::uint32_t kPickStream = 1;

// Words per minute for a call too long to fit in ten seconds otherwise.
constexpr int kFastRate = 260;

void Fail(const std::string& text) { std::fprintf(stderr, "%s: %s\n", kProgram, text.c_str()); }

// A number made of digits only, within lo..hi.
bool ParseNumber(const std::string& text, unsigned long long lo, unsigned long long hi,
                 unsigned long long& value) {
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
        h *= 16777619u;
    }
    return h;
}

std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

void CCallsTool::PrintUsage() {
    std::printf(
        "Usage: %s [--count N] [--list FILE] [--seed N] [--folder DIR] [--replace]\n"
        "Makes call files (NAME.WAV, 16-bit mono PCM at 11025 Hz) with text-to-speech,\n"
        "each call spoken in the phonetic alphabet by a voice of its own.\n"
        "\n"
        "  --count N     make N calls (default %d, at most %d); with --list, N calls\n"
        "                picked from the list\n"
        "  --list FILE   take the call signs from FILE: one a line, lines starting\n"
        "                with '#' are comments (a MASTER.SCP file will do); a portable\n"
        "                call such as DL2ABC/P is spoken with \"portable\" and named\n"
        "                DL2ABCP.WAV\n"
        "  --seed N      the seed of calls, voices, speeds and pitches (0..4294967295);\n"
        "                the same seed makes the same files\n"
        "  --folder DIR  where to write the files (default: the program's folder)\n"
        "  --replace     write over call files that exist (they are kept otherwise)\n"
        "  --help        show this text\n"
        "  --version     show the version\n"
        "\n"
        "Exit status: 0 done, 1 failure, 2 usage error.\n",
        kProgram, kDefaultCount, kMaxCount);
}

int CCallsTool::ParseArguments(int argc, char** argv, Options& options, std::string& error) {
    Options parsed;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool bInline = false;
        const std::size_t eq = arg.find('=');
        if (arg.compare(0, 2, "--") == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            bInline = true;
        }
        const bool bTakesValue =
            arg == "--count" || arg == "--list" || arg == "--seed" || arg == "--folder";
        if (bTakesValue && !bInline) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return 0;
            }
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
            if (value.empty()) {
                error = arg + " needs a value";
                return 0;
            }
            (arg == "--list" ? parsed.strList : parsed.strFolder) = value;
        } else if (arg == "--replace") {
            parsed.bReplace = true;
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

std::string CCallsTool::ProgramFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return ".";
    return exe.parent_path().string();
}

int CCallsTool::PrepareFolder(const std::string& folder, std::string& error) {
    std::error_code ec;
    if (!fs::exists(folder, ec)) {
        if (!fs::create_directories(folder, ec) && ec) {
            error = "Cannot make the folder " + folder + ": " + ec.message();
            return 0;
        }
    }
    if (!fs::is_directory(folder, ec)) {
        error = "Cannot write into " + folder + ": it is not a folder";
        return 0;
    }
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        error = "Cannot write into the folder " + folder + ": " + std::strerror(errno);
        return 0;
    }
    return 1;
}

std::map<std::string, std::string> CCallsTool::ExistingCallFiles(const std::string& folder) {
    // The program lists *.wav without regard to case, so dl2abc.wav is the
    // call file of DL2ABC as much as DL2ABC.WAV is.
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > 4 && Upper(name.substr(name.size() - 4)) == ".WAV") {
            files.emplace(Upper(name), name);
        }
    }
    return files;
}

int CCallsTool::CollectCalls(const Options& options, std::vector<CCallSign>& calls) {
    if (options.strList.empty()) {
        CCallSignGenerator generator(options.nSeed);
        calls = generator.Generate(options.nCount);
        return 1;
    }
    std::vector<CCallSign> listed;
    std::vector<std::string> errors;
    if (!CCallListReader::Read(options.strList, listed, errors)) {
        for (const std::string& e : errors) Fail(e);
        return 0;
    }
    if (options.bCountGiven && static_cast<std::size_t>(options.nCount) < listed.size()) {
        // Pick the calls at random and keep them in list order.
        CToolRandom random(options.nSeed, kPickStream);
        std::vector<std::size_t> order(listed.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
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

CSpeechSynth::Voice CCallsTool::DrawVoice(const CCallSign& call, bool& bTwice) const {
    // Seeded by the call's name too, so that a call keeps its voice whatever
    // else the set holds.
    CToolRandom random(m_options.nSeed, NameHash(call.FileStem()));
    CSpeechSynth::Voice voice;
    const std::vector<std::string>& accents = m_synth.Accents();
    voice.accent = accents[random.Below(static_cast<std::uint32_t>(accents.size()))];
    const bool bFemale = random.Chance(15) && !m_synth.FemaleVariants().empty();
    const std::vector<std::string>& variants =
        bFemale ? m_synth.FemaleVariants() : m_synth.MaleVariants();
    if (!variants.empty()) {
        voice.variant = variants[random.Below(static_cast<std::uint32_t>(variants.size()))];
    }
    voice.nRate = random.Range(140, 205);
    voice.nPitch = bFemale ? random.Range(35, 70) : random.Range(25, 65);
    voice.nRange = random.Range(30, 80);
    bTwice = random.Chance(35);
    return voice;
}

int CCallsTool::MakeCall(const CCallSign& call, CCallAudioShaper& shaper,
                         std::vector<std::int16_t>& samples, std::string& error) {
    bool bTwice = false;
    CSpeechSynth::Voice voice = DrawVoice(call, bTwice);
    const unsigned jitterSeed = NameHash(call.FileStem()) ^ m_options.nSeed;
    const std::string once = call.Spoken();
    // A call said twice that does not fit in ten seconds is said once; one
    // that still does not fit is said faster, and only then cut.
    for (;;) {
        std::vector<short> speech;
        if (!m_synth.Speak(bTwice ? once + ", " + once : once, voice, jitterSeed, speech, error)) {
            return 0;
        }
        if (!shaper.Shape(speech.data(), speech.size(), m_synth.SampleRate(), samples, error)) {
            return 0;
        }
        if (!shaper.WasCut()) break;
        if (bTwice) {
            bTwice = false;
        } else if (voice.nRate < kFastRate) {
            voice.nRate = kFastRate;
        } else {
            break;
        }
    }
    return 1;
}

int CCallsTool::WriteCallFile(const std::string& path, const std::vector<std::int16_t>& samples,
                              std::string& error) {
    // Written beside under another name and renamed when whole, so that the
    // folder never holds half a call file.
    const fs::path target(path);
    const std::string part =
        (target.parent_path() / ("." + target.filename().string() + ".part")).string();
    CWaveFileWriter writer;
    if (!writer.Open(part, CCallAudioShaper::kRate, 1) ||
        !writer.Write(samples.data(), samples.size()) || !writer.Close()) {
        error = writer.ErrorText();
        std::remove(part.c_str());
        return 0;
    }
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        error = "Cannot rename " + part + " to " + path + ": " + std::strerror(errno);
        std::remove(part.c_str());
        return 0;
    }
    return 1;
}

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
        std::printf("%s\n", CCommandLine::VersionLine(kProgram).c_str());
        return kExitOk;
    }
    if (!m_options.bSeedGiven) m_options.nSeed = std::random_device{}();
    const std::string folder = m_options.strFolder.empty() ? ProgramFolder() : m_options.strFolder;
    // The list first: a bad one leaves no trace, not even a new folder.
    std::vector<CCallSign> calls;
    if (!CollectCalls(m_options, calls)) return kExitFailure;
    if (!PrepareFolder(folder, error)) {
        Fail(error);
        return kExitFailure;
    }
    if (!m_synth.Open(error)) {
        Fail(error);
        return kExitFailure;
    }
    CCallAudioShaper shaper;

    std::map<std::string, std::string> existing = ExistingCallFiles(folder);
    const bool bProgress = isatty(fileno(stderr)) != 0;
    int nMade = 0;
    int nKept = 0;
    int nFailed = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const CCallSign& call = calls[i];
        if (bProgress) {
            std::fprintf(stderr, "\r%zu/%zu %-20s", i + 1, calls.size(), call.Call().c_str());
            std::fflush(stderr);
        }
        // Every call is spoken, kept file or not: espeak-ng carries a little
        // state from one call to the next, and a seed must make the same
        // files whatever the folder already holds.
        std::vector<std::int16_t> samples;
        if (!MakeCall(call, shaper, samples, error)) {
            if (bProgress) std::fputc('\n', stderr);
            Fail(call.Call() + ": " + error);
            ++nFailed;
            continue;
        }
        const auto found = existing.find(Upper(call.FileName()));
        if (found != existing.end() && !m_options.bReplace) {
            ++nKept;
            continue;
        }
        // A file that exists in another case is replaced under its own name.
        const std::string name = found != existing.end() ? found->second : call.FileName();
        if (!WriteCallFile((fs::path(folder) / name).string(), samples, error)) {
            if (bProgress) std::fputc('\n', stderr);
            Fail(error);
            return kExitFailure;
        }
        existing.emplace(Upper(name), name);
        ++nMade;
    }
    if (bProgress) std::fprintf(stderr, "\r%-40s\r", "");
    std::printf("Made %d call file%s in %s (seed %u)", nMade, nMade == 1 ? "" : "s", folder.c_str(),
                m_options.nSeed);
    if (nKept > 0) std::printf("; %d already there, kept", nKept);
    std::printf(".\n");
    if (nFailed > 0) {
        Fail(std::to_string(nFailed) + " call" + (nFailed == 1 ? "" : "s") + " could not be made");
        return kExitFailure;
    }
    return kExitOk;
}
