// SPDX-License-Identifier: GPL-3.0-or-later
// voxhive-score: scores a file of copied calls against a file of played ones
// (voxhive-render's log, or bare calls), as the copy sheet does.

#include <cstdio>
#include <string>
#include <vector>

#include "startup/CCommandLine.h"
#include "platform/ShownText.h"
#include "platform/UserFile.h"
#include "training/CBulkScore.h"

namespace {

// Scores one file of copied calls against one of played calls and prints a table or a JSON object.
// The arguments are sorted into options and exactly two file names, both files are read whole, and
// CBulkScore does the matching. Warnings go to standard error, so standard output carries the
// result alone. The order of the names matters: played first, copied second.
constexpr const char* kUsage =
    "Usage: voxhive-score [--json] PLAYED COPIED\n"
    "  PLAYED  the calls played, one a line: voxhive-render's log (\"     1  K1ABC\")\n"
    "          or bare calls\n"
    "  COPIED  what was copied, one entry a line\n"
    "  --json     one JSON object instead of the table\n"
    "  --help     show this help\n"
    "  --version  show the version\n"
    "\n"
    "Exit status: 0; 1 when the result cannot be written; 2 for a usage error or a\n"
    "file that cannot be read.\n";

// Returns the usage status for main to pass on, after the message and the full help on standard
// error.
int Usage(const char* message) {
    std::fprintf(stderr, "voxhive-score: %s\n%s", message, kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool json = false;
    std::vector<std::string> files;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // After a bare -- every argument is a file name, even one that starts with a dash.
        if (options && arg == "--") {
            options = false;
        } else if (options && arg == "--json") {
            json = true;
        } else if (options && (arg == "--help" || arg == "-h")) {
            // Answered as soon as it is met: arguments after it are not looked at, but an unknown
            // option before it has already ended the run.
            std::fputs(kUsage, stdout);
            return 0;
        } else if (options && arg == "--version") {
            std::fputs(CCommandLine::VersionText("voxhive-score").c_str(), stdout);
            return 0;
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            // The length test lets a lone - through as a file name.
            return Usage(("unknown option: " + arg).c_str());
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2) return Usage("give the played file and the copied file");

    // The score keeps views into these texts, so they are declared first and outlive it.
    std::string text[2];
    for (int i = 0; i < 2; ++i) {
        std::string error;
        if (ReadUserFile(files[i], UserFileKind::ScoreInput, text[i], error) !=
            UserFileStatus::Read) {
            std::fprintf(stderr, "voxhive-score: cannot read %s\n",
                         ShownText(error, 400).c_str());
            return 2;
        }
    }
    const CBulkScore score(text[0], text[1]);
    const std::vector<size_t>& tooLong = score.TooLongLines();
    // Names at most five lines and counts the rest: with 7 such lines, five are listed and the
    // message below says 2 more.
    for (size_t i = 0; i < tooLong.size() && i < 5; ++i) {
        std::fprintf(stderr, "voxhive-score: %s:%zu: longer than a call can be (%zu characters), "
                     "matches nothing\n", ShownText(files[1], 400).c_str(), tooLong[i],
                     CCopyScorer::kLongestCall);
    }
    if (tooLong.size() > 5)
        std::fprintf(stderr, "voxhive-score: ... and %zu more such lines\n", tooLong.size() - 5);
    // Written by length, as a string_view need not end in a null.
    const TextSink out = [](std::string_view piece) {
        std::fwrite(piece.data(), 1, piece.size(), stdout);
    };
    if (json) {
        WriteScoreJson(score.View(), out);
        out("\n");
    } else {
        WriteScoreTable(score.View(), out);
    }
    // Pushes out what is still buffered, so that a failure at this point, such as a full disk,
    // becomes exit status 1.
    if (std::fflush(stdout) != 0) return 1;
    return 0;
}
