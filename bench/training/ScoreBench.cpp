// SPDX-License-Identifier: GPL-3.0-or-later
// voxhive-score over a million played calls and a million entries, run as the
// program it is: wall time and the process's peak memory (must stay under
// 5 s and 200 MB). And the copy history: loading 100,000 records and summing
// their confusions (under 1 s).

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/WaveFiles.h"
#include "training/CCopyHistory.h"

// Measures two training tools on generated data. ScoreMillion writes a played and a copied list,
// then starts the scoring program on them as a child process and takes its wall time and peak
// memory from outside; LoadHistory writes a history file and reads it back through CCopyHistory in
// this process. Both prepare their files before the timed loop and draw from fixed seeds, so
// repeated runs work on the same kind and amount of data.
extern char** environ;

namespace {

// Distinct call signs as contests hear them: prefix, digit, suffix.
std::vector<std::string> Calls(size_t n, std::mt19937& random) {
    static const char* const kPrefixes[] = {"K", "W", "N", "AA", "DL", "G", "F", "I", "JA",
                                            "VK", "VE", "PY", "LU", "OH", "SM", "EA", "ON",
                                            "PA", "OK", "SP", "UA", "YB", "ZL", "ZS"};
    std::vector<std::string> calls;
    calls.reserve(n);
    for (size_t i = 0; calls.size() < n; ++i) {
        // Every number a different call: base 26 suffixes over prefixes and digits.
        size_t k = i;
        // The index is split into prefix, digit and suffix, so different indexes give different
        // calls: 24 gives K1A, 240 gives K0B and 6240 gives K0AB. No prefix holds a digit, so the
        // parts cannot run into each other.
        std::string call = kPrefixes[k % 24];
        k /= 24;
        call += static_cast<char>('0' + k % 10);
        k /= 10;
        // The loop body runs at least once, so a remainder of 0 still gives the suffix A. Letters
        // come lowest place first, and a longer suffix therefore does not end in A, which keeps A
        // and AA from both standing for 0.
        do {
            call += static_cast<char>('A' + k % 26);
            k /= 26;
        } while (k);
        calls.push_back(call);
    }
    // Without the shuffle neighbouring calls would differ only in their prefix, in a fixed cycle
    // of 24.
    std::shuffle(calls.begin(), calls.end(), random);
    return calls;
}

void ScoreMillion(benchmark::State& state) {
    CTempFolder folder;
    std::mt19937 random(3);
    const size_t n = 1'000'000;
    const std::vector<std::string> calls = Calls(n, random);
    {
        // Both streams live only in this block, so they are flushed and closed before the child
        // process opens the files.
        std::ofstream played(folder.File("played.txt"));
        std::ofstream copied(folder.File("copied.txt"));
        char line[64];
        for (size_t i = 0; i < n; ++i) {
            std::snprintf(line, sizeof line, "%6zu  %s\n", i + 1, calls[i].c_str());
            played << line;
            // Most copied right, some busted by one or two characters, some
            // copied twice, some heard that was never there.
            std::string entry = calls[i];
            // Of 100 rolls, 0 to 3 replace a character and drop one, 4 to 11 only replace one, 12
            // to 14 repeat a call from the list so far, 15 to 19 invent one, and the other 80 copy
            // correctly. A replacement can draw the character already there, and a repeat can pick
            // the current call, so slightly more than 80 percent come out right.
            const unsigned roll = random() % 100;
            if (roll < 12) {
                entry[random() % entry.size()] = static_cast<char>('A' + random() % 26);
                if (roll < 4) entry.erase(random() % entry.size(), 1);
            } else if (roll < 15) {
                entry = calls[random() % (i + 1)];
            } else if (roll < 20) {
                entry = "Q" + std::to_string(random()) + "X";
            }
            copied << entry << "\n";
        }
    }
    const std::string tool = VOXHIVE_TOOL_DIR "/voxhive-score";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output is discarded, so its JSON does not mix with the benchmark's
        // own report; its error output stays visible.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        // argv keeps bare pointers into these strings, so they must live until the spawn call has
        // returned.
        const std::string played = folder.File("played.txt"), copied = folder.File("copied.txt");
        char* argv[] = {const_cast<char*>(tool.c_str()), const_cast<char*>("--json"),
                        const_cast<char*>(played.c_str()), const_cast<char*>(copied.c_str()),
                        nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, environ) != 0) {
            state.SkipWithError("voxhive-score could not be started");
            break;
        }
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        struct rusage usage {};
        // wait4 gives the usage of this one child, so the peak leaves out the benchmark's own
        // memory, which holds the million calls.
        wait4(pid, &status, 0, &usage);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A child ended by a signal has no exit status, so WIFEXITED is tested first.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("voxhive-score failed");
            break;
        }
        state.SetIterationTime(seconds);
        // Linux gives ru_maxrss in kilobytes, so 204800 shows as 200. Each iteration overwrites
        // the counter, and the last run's peak is the one reported.
        state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
}
BENCHMARK(ScoreMillion)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void LoadHistory(benchmark::State& state) {
    CTempFolder folder;
    const std::string path = folder.File("copy-history.jsonl");
    {
        std::ofstream out(path);
        std::mt19937 random(5);
        const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-";
        for (int i = 0; i < 100'000; ++i) {
            CopyHistoryRecord r;
            r.date = "2026-12-25T20:00:00";
            r.stations = 1 + i % 10;
            r.seconds = 60 + i % 240;
            r.summary.played = 40;
            r.summary.copied = 35;
            r.summary.correct = 30;
            r.summary.busted = 5;
            r.summary.accuracy = 30.0 / 35.0;
            for (int k = 0; k < 5; ++k) {
                // Five pairs a record make 500,000 confusions to sum, but 37 characters allow at
                // most 37 * 37 = 1369 different pairs, so the totals stay small while the input is
                // large.
                r.confusions.push_back({std::string(1, chars[random() % chars.size()]),
                                        std::string(1, chars[random() % chars.size()]), 1});
            }
            out << CCopyHistory::RecordLine(r) << "\n";
        }
    }
    for (auto _ : state) {
        std::vector<CopyHistoryRecord> records;
        std::vector<std::string> warnings;
        CCopyHistory(path).Load(records, warnings);
        const std::vector<Confusion> total = CCopyHistory::TotalConfusions(records);
        benchmark::DoNotOptimize(total.data());
        // A quick load counts only if it kept every record.
        if (records.size() != 100'000) state.SkipWithError("records lost");
    }
}
BENCHMARK(LoadHistory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
