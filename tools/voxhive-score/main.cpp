// SPDX-License-Identifier: GPL-3.0-or-later
// voxhive-score: scores a file of copied calls against a file of played ones
// (voxhive-render's log, or bare calls), as the copy sheet does.

#include <cstdio>
#include <string>
#include <vector>

#include "startup/CCommandLine.h"
#include "training/CCopyScorer.h"
#include "training/ScoreInput.h"
#include "training/ScoreReport.h"

namespace {

constexpr const char* kUsage =
    "usage: voxhive-score [--json] PLAYED COPIED\n"
    "  PLAYED  the calls played, one a line: voxhive-render's log (\"     1  K1ABC\")\n"
    "          or bare calls\n"
    "  COPIED  what was copied, one entry a line\n"
    "  --json     one JSON object instead of the table\n"
    "  --help     show this help\n"
    "  --version  show the version\n";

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
        if (options && arg == "--") {
            options = false;
        } else if (options && arg == "--json") {
            json = true;
        } else if (options && (arg == "--help" || arg == "-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (options && arg == "--version") {
            std::fputs(CCommandLine::VersionText("voxhive-score").c_str(), stdout);
            return 0;
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            return Usage(("unknown option: " + arg).c_str());
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2) return Usage("give the played file and the copied file");

    std::string text[2];
    for (int i = 0; i < 2; ++i) {
        if (!ReadTextFile(files[i], text[i])) {
            std::fprintf(stderr, "voxhive-score: cannot read %s\n", files[i].c_str());
            return 2;
        }
    }
    std::vector<std::string> played;
    for (const std::string& line : SplitLines(text[0])) {
        const std::string call = PlayedCallOfLine(line);
        if (!call.empty()) played.push_back(call);
    }
    const CopyResult result = CCopyScorer::Score(played, SplitLines(text[1]));
    if (json) {
        std::printf("%s\n", ScoreJson(result).Write().c_str());
    } else {
        std::fputs(ScoreTable(result).c_str(), stdout);
    }
    return 0;
}
