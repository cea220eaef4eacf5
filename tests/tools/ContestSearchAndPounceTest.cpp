// SPDX-License-Identifier: GPL-3.0-or-later
// Search and pounce with the perfect operator: he tunes up the band and works
// the stations running on it; each QSO verified, made on the runner's own
// frequency, and that frequency in every log written.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "support/ToolRun.h"

namespace {

// Runs voxhive-contest as a separate process in a temporary folder and checks the files it writes
// against each other. The timeline ties them together: its rows become Said values whose start and
// end are sample positions at 11025 a second, so a logged QSO is matched to what was said by call
// and time, and a row's span picks the samples to measure in the wave file. Some tests run a
// session first to learn the runner's frequency, then repeat it with the same seed tuned
// elsewhere. Each run in a folder overwrites the last one's output, so results are read before the
// next.
struct Said {
    long long start = 0;
    long long end = 0;
    std::string who, text;
    long long freq = 0;
};

// Cells are taken by position, so the header must match exactly. Failures are recorded without
// stopping, since a function that returns a value cannot use ASSERT; a file that cannot be opened
// fails the header check and gives an empty list.
std::vector<Said> ReadTimeline(const QString& path) {
    std::ifstream in(path.toStdString());
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "start\tend\twho\ttext\tvoice\tfreq");
    std::vector<Said> out;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
        // A row that ends in a tab splits into five cells, not six, and would leave no frequency
        // to read at index 5.
        if (cells.size() != 6) {
            ADD_FAILURE() << line;
            continue;
        }
        out.push_back(
            {std::stoll(cells[0]), std::stoll(cells[1]), cells[2], cells[3], std::stoll(cells[5])});
    }
    return out;
}

// Keeps the file's order, so entry i can be compared with QSO i of the JSON log. From "QSO: 14250
// PH" the six characters after the tag are "14250 ", and stoll stops at the space.
std::vector<long long> CabrilloKhz(const QString& path) {
    std::ifstream in(path.toStdString());
    std::vector<long long> out;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("QSO: ", 0) == 0) out.push_back(std::stoll(line.substr(5, 6)));
    return out;
}

std::vector<char> ReadBytes(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), {});
}

// The WAVE file's level over samples start..end, dB over one step.
double LevelDb(const std::vector<char>& wav, long long start, long long end) {
    // The result is the mean square of the samples in dB: a steady 1000 gives 60.
    double sum = 0;
    long long n = 0;
    for (long long k = start; k < end; ++k) {
        // Samples are two bytes each after 44 bytes of header, so sample 10 starts at byte 64.
        const std::size_t at = 44 + 2 * static_cast<std::size_t>(k);
        // A span that runs past the end of the file is cut there, and n counts only the samples
        // read.
        if (at + 1 >= wav.size()) break;
        // Low byte first. Going through unsigned char keeps a low byte of 0x80 or more from
        // spreading its sign into the high one; the outer cast restores the sample's sign, so 0x18
        // 0xFC becomes -1000.
        const auto v = static_cast<std::int16_t>(static_cast<unsigned char>(wav[at]) |
                                                 (static_cast<unsigned char>(wav[at + 1]) << 8));
        sum += double(v) * v, ++n;
    }
    // The floor of 1 avoids dividing by zero on an empty span, and 1e-9 keeps the logarithm
    // finite: pure silence reads -90 dB.
    return 10 * std::log10(sum / static_cast<double>(std::max(1LL, n)) + 1e-9);
}

// The perfect operator's session in mode: its log, timeline and Cabrillo file
// in dir.
ToolRun RunPerfect(const QTemporaryDir& dir, const char* mode, int seed, int activity,
                   int minutes) {
    return RunTool("voxhive-contest",
                   {"--calls",
                    dir.path(),
                    "--mycall",
                    "K1XX",
                    "--seed",
                    QString::number(seed),
                    "--auto",
                    "--mode",
                    mode,
                    "--activity",
                    QString::number(activity),
                    "--minutes",
                    QString::number(minutes),
                    "--stations",
                    "scp",
                    "-o",
                    dir.filePath("o.wav"),
                    "--log",
                    dir.filePath("log.json"),
                    "--timeline",
                    dir.filePath("t.tsv"),
                    "--cabrillo",
                    dir.filePath("log.cbr"),
                    "--start",
                    "2026-11-28T00:00Z",
                    "--no-progress"},
                   // A hang guard: under AddressSanitizer on two busy cores the
                   // quarter hour of sp took over two minutes.
                   540000);
}

}  // namespace

TEST(ContestSearchAndPounce, ThePerfectOperatorWorksTheRunnersOnTheirFrequencies) {
    if (!QFile::exists("/usr/share/hamradio-files/cty.dat")) GTEST_SKIP() << "no hamradio-files";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A quarter of the hour: at least 60 QSOs an hour, at activity 5.
    const int minutes = 15;
    const ToolRun run = RunPerfect(dir, "sp", 21, 5, minutes);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::ifstream in(dir.filePath("log.json").toStdString());
    const nlohmann::json j = nlohmann::json::parse(in);
    const nlohmann::json& qsos = j["qsos"];
    // For 15 minutes this asks for 15 QSOs.
    EXPECT_GE(qsos.size(), static_cast<std::size_t>(60 * minutes / 60)) << run.out;
    EXPECT_EQ(j["summary"]["verified"], qsos.size());
    EXPECT_EQ(j["mode"], "sp");

    const std::vector<Said> said = ReadTimeline(dir.filePath("t.tsv"));
    const std::vector<long long> khz = CabrilloKhz(dir.filePath("log.cbr"));
    // Checked before the loop, which reads khz[i] beside qsos[i].
    ASSERT_EQ(khz.size(), qsos.size());
    std::set<std::string> calls;
    std::set<long long> frequencies;
    for (std::size_t i = 0; i < qsos.size(); ++i) {
        const nlohmann::json& q = qsos[i];
        SCOPED_TRACE(q.dump());
        EXPECT_EQ(q["verdict"], "ok");
        calls.insert(q["call"].get<std::string>());
        // The runner's exchange to him, last before the log entry: on the
        // QSO's frequency.
        const long long at = std::llround(q["time"].get<double>() * 11025);
        // Each later match replaces the earlier one, so the last row ended by the time of the
        // entry is left; an entry at 2.0 s takes rows ending by sample 22050. The "K1XX " prefix
        // passes over the runner's CQs.
        const Said* exchange = nullptr;
        for (const Said& s : said)
            if (s.who == q["call"] && s.text.rfind("K1XX ", 0) == 0 && s.end <= at) exchange = &s;
        ASSERT_NE(exchange, nullptr);
        EXPECT_EQ(q["freq"].get<long long>(), exchange->freq);
        frequencies.insert(exchange->freq);
        // Cabrillo has whole kHz, rounded to the nearest: 14250600 Hz must appear as 14251,
        // 14250400 as 14250.
        EXPECT_EQ(khz[i], (exchange->freq + 500) / 1000);
        EXPECT_GE(exchange->freq, 14150000);
        EXPECT_LE(exchange->freq, 14350000);
    }
    // Across the band, no runner worked twice.
    EXPECT_EQ(calls.size(), qsos.size());
    // Runners may share a frequency, but 15 QSOs need at least 8 different ones.
    EXPECT_GT(frequencies.size(), qsos.size() / 2);
}

TEST(ContestSearchAndPounce, ScriptedTuningHearsOnlyTheStationTunedTo) {
    if (!QFile::exists("/usr/share/hamradio-files/cty.dat")) GTEST_SKIP() << "no hamradio-files";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // One runner on a narrow band; the VFO starts at its bottom edge.
    {
        // The enclosing block closes the script, and so flushes it, before the tool reads it.
        std::ofstream script(dir.filePath("s.txt").toStdString());
        script << "0 tune 14100000\n20 end\n";
    }
    // Seed and options stay the same from call to call, with fading and drift off, so the level
    // changes only with the tuning in the script.
    auto session = [&](const QString& script) {
        return RunTool("voxhive-contest", {"--calls",      dir.path(),
                                           "--mycall",     "K1XX",
                                           "--seed",       "4",
                                           "--mode",       "sp",
                                           "--runners",    "1",
                                           "--band-from",  "14100",
                                           "--band-to",    "14110",
                                           "--no-qsb",     "--no-drift",
                                           "--stations",   "scp",
                                           "-o",           dir.filePath("o.wav"),
                                           "--timeline",   dir.filePath("t.tsv"),
                                           "--script",     script,
                                           "--no-progress"});
    };
    ASSERT_EQ(session(dir.filePath("s.txt")).exitCode, 0);
    const std::vector<Said> said = ReadTimeline(dir.filePath("t.tsv"));
    ASSERT_FALSE(said.empty());
    const long long runner = said.front().freq;
    // The first row supplies both the runner's frequency and the span measured below, so it has to
    // be a CQ.
    EXPECT_EQ(said.front().text.rfind("CQ ", 0), 0u) << said.front().text;

    // His level over his first CQ, tuned on him and 3 kHz below him.
    auto level = [&](long long vfo) {
        {
            std::ofstream script(dir.filePath("v.txt").toStdString());
            script << "0 tune " << vfo << "\n20 end\n";
        }
        EXPECT_EQ(session(dir.filePath("v.txt")).exitCode, 0);
        // The span comes from the first run's timeline, held in memory, and fits this run because
        // the seed is the same.
        return LevelDb(ReadBytes(dir.filePath("o.wav")), said.front().start, said.front().end);
    };
    const double on = level(runner);
    EXPECT_GT(on, 50);  // well above silence: he is heard
    int tried = 0;
    for (long long off : {-3000LL, 3000LL}) {
        // A runner at 14101000 can only be tried from above, at 14104000.
        if (runner + off < 14100000 || runner + off > 14130000) continue;
        // 40 dB is a hundredth of the amplitude.
        EXPECT_LT(level(runner + off), on - 40) << off;
        ++tried;
    }
    // Without this the test would pass with both offsets skipped.
    EXPECT_GT(tried, 0);
}

TEST(ContestSearchAndPounce, ARunnersOwnCallersAreFainterThanHe) {
    if (!QFile::exists("/usr/share/hamradio-files/cty.dat")) GTEST_SKIP() << "no hamradio-files";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString tsv = dir.filePath("t.tsv"), wav = dir.filePath("o.wav");
    auto session = [&](const std::string& script) {
        // The temporary stream is destroyed at the end of the statement, so the script is complete
        // on disk before the tool starts.
        std::ofstream(dir.filePath("s.txt").toStdString()) << script;
        return RunTool("voxhive-contest",
                       {"--calls",      dir.path(), "--mycall",    "K1XX",
                        "--seed",       "8",        "--mode",      "sp",
                        "--runners",    "1",        "--band-from", "14100",
                        "--band-to",    "14130",    "--no-qsb",    "--no-drift",
                        "--stations",   "scp",      "-o",          wav,
                        "--timeline",   tsv,        "--script",    dir.filePath("s.txt"),
                        "--no-progress"});
    };
    // One second is run only to learn where the runner is; the two-minute session then tunes to
    // him from the start.
    ASSERT_EQ(session("0 tune 14100000\n1 end\n").exitCode, 0);
    const long long runner = ReadTimeline(tsv).front().freq;
    ASSERT_EQ(session("0 tune " + std::to_string(runner) + "\n120 end\n").exitCode, 0);
    const std::vector<Said> said = ReadTimeline(tsv);
    const std::vector<char> bytes = ReadBytes(wav);
    const std::string call = said.front().who;
    double runnerDb = 0, callerDb = 0;
    int runners = 0, callers = 0;
    for (const Said& s : said) {
        // Only the runner's CQs and rows where another station says just its own call are
        // measured; exchanges and other words count for neither side.
        if (s.who == call && s.text.rfind("CQ ", 0) == 0) {
            runnerDb += LevelDb(bytes, s.start, s.end), ++runners;
        } else if (s.who != call && s.text == s.who) {
            // A caller's call, near the runner's frequency.
            EXPECT_LE(std::llabs(s.freq - runner), 150);
            callerDb += LevelDb(bytes, s.start, s.end), ++callers;
        }
    }
    // These stop the test before the averages below could divide by zero, and ask for more than a
    // single sample of each.
    ASSERT_GT(runners, 3);
    ASSERT_GT(callers, 1);
    // The averages are of dB values, not of powers. If the runner's CQs average 70 dB, his callers
    // must average under 64.
    EXPECT_LT(callerDb / callers, runnerDb / runners - 6);
}

TEST(ContestSearchAndPounce, InBothEachLogGivesTheFrequencyEachQsoWasMadeOn) {
    if (!QFile::exists("/usr/share/hamradio-files/cty.dat")) GTEST_SKIP() << "no hamradio-files";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A slow band: his CQs soon bring nobody and he pounces between runs.
    const ToolRun run = RunPerfect(dir, "both", 5, 1, 10);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::ifstream in(dir.filePath("log.json").toStdString());
    const nlohmann::json j = nlohmann::json::parse(in);
    EXPECT_EQ(j["mode"], "both");
    const nlohmann::json& qsos = j["qsos"];
    const std::vector<Said> said = ReadTimeline(dir.filePath("t.tsv"));
    const std::vector<long long> khz = CabrilloKhz(dir.filePath("log.cbr"));
    ASSERT_EQ(khz.size(), qsos.size());
    int onRun = 0, pounced = 0;
    for (std::size_t i = 0; i < qsos.size(); ++i) {
        const nlohmann::json& q = qsos[i];
        SCOPED_TRACE(q.dump());
        // A dupe is accepted here, unlike in the sp test.
        EXPECT_TRUE(q["verdict"] == "ok" || q["verdict"] == "dup");
        // The partner's last word before the entry went out on the QSO's frequency.
        const long long at = std::llround(q["time"].get<double>() * 11025);
        // Any last word of the partner will do, with no "K1XX " prefix required as in the sp test.
        const Said* his = nullptr;
        for (const Said& s : said)
            if (s.who == q["call"] && s.end <= at) his = &s;
        ASSERT_NE(his, nullptr);
        EXPECT_EQ(q["freq"].get<long long>(), his->freq);
        EXPECT_EQ(khz[i], (his->freq + 500) / 1000);
        (his->freq == 14250000 ? onRun : pounced) += 1;
    }
    // A QSO counts as run when the partner's row is at exactly 14250000 Hz and as pounced
    // otherwise; both must occur, or one half of the mode would go untested.
    EXPECT_GT(onRun, 0);
    EXPECT_GT(pounced, 0);
}
