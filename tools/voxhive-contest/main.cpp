// SPDX-License-Identifier: GPL-3.0-or-later
// voxhive-contest: a contest session from the command line, the operator's
// actions from a script or a perfect operator, to a WAVE file and a checked log.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "ContestOptions.h"
#include "contest/CContestEngine.h"
#include "contest/ContestReports.h"
#include "contest/ContestRun.h"
#include "contest/SessionRules.h"
#include "contest/SessionScore.h"
#include "contest/VoiceTable.h"
#include "library/WaveReader.h"
#include "platform/CTempOutput.h"
#include "platform/CWaveFileWriter.h"
#include "platform/OutputPaths.h"
#include "recognition/ExchangeWords.h"
#include "rules/ContestRegistry.h"
#include "startup/CCommandLine.h"
#include "talk/CSpokenScript.h"

namespace {

// Takes a contest session from the command line to a mono-file or piped sound, the reports asked
// for and a one-line summary. Options, output paths, script and folders are checked before the
// engine starts. RunContest then gets the engine, the script and callbacks for samples, progress
// and spoken actions. The checked log, the score and the timeline are read from the engine once
// that run has succeeded. The reports are built in memory and written to temporary files, and only
// then are sound and reports renamed into place, so an earlier failure leaves the named files as
// they were.
const char kProgram[] = "voxhive-contest";

// Hands the status back, so a caller can report and leave main in one statement: 2 for a bad
// script or a missing --talk, 1 for the other failures.
int Fail(const std::string& message, int status) {
    std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    ContestOptions options;
    const std::string usageError = ParseContestOptions(args, options);
    // Help, version and the contest list are answered before the usage error is looked at, so a
    // flag the parser has set still works when another argument is wrong.
    if (options.help) {
        std::fputs(kContestUsage, stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(CCommandLine::VersionText(kProgram).c_str(), stdout);
        return 0;
    }
    if (options.listContests) {
        for (const ContestDefinition* contest : AllContests())
            std::printf("%s\t%s\t%s\n", contest->id.c_str(), contest->name.c_str(),
                        contest->exchangeText.c_str());
        return 0;
    }
    if (!usageError.empty()) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", kProgram, usageError.c_str(), kProgram);
        return 2;
    }
    // Every output is checked before any work, so none is replaced while
    // another cannot be written.
    {
        // "-": the sound goes to standard output.
        std::vector<std::string> outputs;
        if (options.output != "-") outputs.push_back(options.output);
        // An empty path means that report was not asked for.
        for (const std::string* path : {&options.log, &options.timeline, &options.cabrillo, &options.adif})
            if (!path->empty()) outputs.push_back(*path);
        const std::string why = CheckOutputPaths(outputs, {options.script});
        if (!why.empty()) return Fail(why, 1);
    }
    std::vector<TimedAction> script;
    if (!options.script.empty()) {
        std::string error;
        // The script reader has to know whether this contest logs fields, so the contest is looked
        // up before the script is read.
        const bool fields = LogsFields(*FindContest(options.settings.contest));
        if (!ReadContestScript(options.script, script, error, fields)) return Fail(error, 2);
    }
    ContestSettings& settings = options.settings;
    // With an error code is_directory returns false instead of throwing, so a folder that cannot
    // be examined ends in the same message as one that is missing.
    std::error_code ec;
    if (!std::filesystem::is_directory(settings.callFolder, ec))
        return Fail("no such folder: " + settings.callFolder, 1);
    // The stock model, not one trained to a user's voice: a script gives the
    // same session wherever it runs.
    std::unique_ptr<CSpokenScript> spoken;
    const bool says = std::any_of(script.begin(), script.end(), [](const TimedAction& a) {
        return a.action.kind == ContestActionKind::kSay;
    });
    // Checked before the engine starts, because a say action has no sound to draw on without the
    // recordings.
    if (says && options.talk.empty())
        return Fail("the script says recordings: --talk DIR is needed", 2);
    if (!options.talk.empty()) {
        if (!std::filesystem::is_directory(options.talk, ec))
            return Fail("no such folder: " + options.talk, 1);
        // Stays null without --talk; the run and the summary below test the pointer to know
        // whether speech is in play.
        spoken = std::make_unique<CSpokenScript>(options.talk, settings.mycall,
                                                 CContestEngine::kSampleRate);
        std::string why;
        if (!spoken->Open(DecoderSettings{}, why)) return Fail("--talk: " + why, 1);
        // He says his own exchange as the contest has it said.
        CSessionRules rules(settings);
        // The operator is placed before the exchange is asked for, since the words are built from
        // what Me() holds.
        rules.Place(PlaceOperator(settings.worldFolder, settings.mycall));
        spoken->SetExchange(OwnExchangeWords(rules.Contest().sends(rules.Me()), rules.Me().sends));
    }

    CContestEngine engine(ReadCallSamples);
    std::string error;
    if (!engine.Start(settings, error)) return Fail(error, 1);
    std::string tableProblem;
    // Called for the problem text alone. A bad table is a warning and the session goes on.
    ReadVoiceTable(settings.callFolder, &tableProblem);
    if (!tableProblem.empty())
        std::fprintf(stderr, "%s: %s; the calls' voices are drawn from the seed\n", kProgram,
                     tableProblem.c_str());
    if (const int skipped = engine.SkippedNames())
        std::fprintf(stderr, "%s: %d call file%s left out: the name is no call sign\n", kProgram,
                     skipped, skipped == 1 ? "" : "s");
    if (!engine.Notice().empty())
        std::fprintf(stderr, "%s: %s\n", kProgram, engine.Notice().c_str());

    // Written beside the output and renamed over it when complete; removed on
    // SIGINT, SIGTERM or SIGHUP, or by the next run when this one is killed.
    const bool toStdout = options.output == "-";
    // Created only when the sound goes to a file; for standard output it stays unused, which is
    // why the commit further down is skipped then.
    CTempOutput part;
    CWaveFileWriter writer;
    if (toStdout) {
        if (isatty(STDOUT_FILENO))
            return Fail("-o -: standard output is a terminal; send it to a file or a pipe", 1);
        writer.OpenStream(stdout, "standard output", CContestEngine::kSampleRate, 1);
    } else {
        if (!part.Create(options.output, error)) return Fail(error, 1);
        // The writer opens the temporary path, so an older file under the output's name stays
        // until the commit.
        if (!writer.Open(part.Path(), CContestEngine::kSampleRate, 1))
            return Fail(writer.ErrorText(), 1);
    }

    const bool terminal = isatty(STDERR_FILENO);
    // Below zero follows the terminal, 1 forces the lines on and 0 turns them off. With -1 and
    // standard error sent to a file, nothing is shown.
    const bool progress = options.progress < 0 ? terminal : options.progress == 1;
    const double total = settings.minutes * 60;
    const auto start = std::chrono::steady_clock::now();
    auto lastLine = start;
    bool shown = false;
    ContestProgress report;
    if (progress) {
        report = [&](std::int64_t samples) {
            const auto now = std::chrono::steady_clock::now();
            // At most ten updates a second where the line is rewritten in place, one a second
            // where each report adds a line to a log. As lastLine begins at the start, the first
            // report waits that long too.
            if (now - lastLine < std::chrono::milliseconds(terminal ? 100 : 1000)) return;
            lastLine = now;
            const double seconds = static_cast<double>(samples) / CContestEngine::kSampleRate;
            const double wall = std::chrono::duration<double>(now - start).count();
            // The escape after the text clears the rest of the line, so a shorter report leaves no
            // tail of a longer one. 60 s of sound after 2 s of work reads as 30 times real time; a
            // zero wall time prints 0 instead of dividing.
            std::fprintf(stderr, "%srendered %.1f s of %.1f s, %.0f times real time%s",
                         terminal ? "\r" : "", seconds, total, wall > 0 ? seconds / wall : 0.0,
                         terminal ? "\033[K" : "\n");
            std::fflush(stderr);
            shown = true;
        };
    }
    // Zero is a valid start, so only a negative value means now. The clock is read before the run,
    // which makes it the time the session began and not the time rendering ended.
    const std::time_t startTime =
        options.start >= 0 ? static_cast<std::time_t>(options.start) : std::time(nullptr);
    const int ran = RunContest(
        engine, script, options.autoOperator,
        [&](const std::int16_t* samples, std::size_t n) { return writer.Write(samples, n) != 0; },
        report,
        spoken ? ContestSpoken([&](const ContestSnapshot& snap, ContestAction& action) {
            // Reached only with --talk. Otherwise an empty ContestSpoken is passed, and a script
            // with say actions has already been refused.
            return spoken->Resolve(snap, action);
        })
               : ContestSpoken());
    // Wipes the rewritten line so that later messages start on a clean one.
    if (shown && terminal) std::fprintf(stderr, "\r\033[K");
    // A failed close counts as a failed run; after a failed run the close is not tried.
    if (!ran || !writer.Close()) {
        // The writer's reason is taken when it has one, else a general message names the output.
        const std::string why = writer.ErrorText();
        part.Discard();
        return Fail(why.empty() ? "cannot write " + options.output : why, 1);
    }
    // Taken from the engine's position, the length really rendered, which may differ from the
    // minutes asked for.
    const double seconds = static_cast<double>(engine.Position()) / CContestEngine::kSampleRate;
    if (progress) {
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "rendered %.1f s in %.2f s, %.0f times real time\n", seconds, wall,
                     wall > 0 ? seconds / wall : 0.0);
    }

    ContestSummary summary;
    // Fills the summary as well as returning the log. The spoken counts are added next, before the
    // JSON report is made from both.
    const std::vector<LoggedQso> log = engine.CheckedLog(summary);
    if (spoken) {
        summary.spoken = spoken->Spoken();
        summary.recognised = spoken->Recognised();
        for (const CSpokenScript::Problem& p : spoken->Problems())
            std::fprintf(stderr, "%s: %.1f s: %s\n", kProgram,
                         static_cast<double>(p.atSample) / CContestEngine::kSampleRate,
                         p.text.c_str());
    }
    const ContestSnapshot snapshot = engine.Snapshot(0, SIZE_MAX);
    // Every file is whole before any is put in place.
    struct Output {
        // A reference into options, which outlives this list; the bytes are owned here.
        const std::string& path;
        std::string bytes;
    };
    std::vector<Output> outputs;
    if (!options.log.empty()) outputs.push_back({options.log, ContestLogJson(settings, log, summary)});
    if (!options.timeline.empty())
        outputs.push_back({options.timeline, ContestTimelineTsv(snapshot.timeline,
                                                                TunesTheBand(settings.mode))});
    if (!options.cabrillo.empty()) {
        CSessionRules rules(settings);
        rules.Place(PlaceOperator(settings.worldFolder, settings.mycall));
        std::string text = SessionCabrillo(rules, log, startTime,
                                           std::string("voxhive-contest ") + VOXHIVE_VERSION, error);
        // An empty text is the failure sign, with the reason in error. Nothing has been renamed
        // yet, so leaving here replaces no file.
        if (text.empty()) return Fail(options.cabrillo + ": " + error, 1);
        outputs.push_back({options.cabrillo, std::move(text)});
    }
    if (!options.adif.empty()) {
        CSessionRules rules(settings);
        rules.Place(PlaceOperator(settings.worldFolder, settings.mycall));
        outputs.push_back({options.adif, SessionAdif(rules, log, startTime, VOXHIVE_VERSION,
                                                     std::time(nullptr))});
    }
    // Each written beside its place; all renamed into place once all are.
    std::vector<std::unique_ptr<CTempOutput>> parts;
    for (const Output& out : outputs) {
        // Held by pointer, so each temporary output stays at one address as the list grows, and
        // lives until the commits.
        parts.push_back(std::make_unique<CTempOutput>());
        if (!parts.back()->Create(out.path, error)) return Fail(error, 1);
        std::ofstream file(parts.back()->Path(), std::ios::binary | std::ios::trunc);
        file << out.bytes;
        // Closed before the test, because buffered bytes may fail only when they are flushed.
        file.close();
        if (!file) return Fail("cannot write " + out.path, 1);
    }
    if (!toStdout && !part.Commit(error)) return Fail(error, 1);
    for (const auto& p : parts)
        if (!p->Commit(error)) return Fail(error, 1);
    // Beside a sound on standard output, the summary goes to standard error.
    std::fprintf(toStdout ? stderr : stdout,
                 "%d QSOs, %d verified, %d dupes, %d nil, %d nr, %d rst; %d prefixes; score %lld "
                 "(raw %lld); %.0f QSOs an hour\n",
                 summary.qsos, summary.verified, summary.dupes, summary.nil, summary.nr,
                 summary.rst, summary.prefixes, static_cast<long long>(summary.score),
                 static_cast<long long>(summary.rawScore), summary.ratePerHour);
    // The test also keeps the percentage from dividing by zero. 3 recognised of 4 prints 75 %.
    if (summary.spoken > 0)
        std::fprintf(toStdout ? stderr : stdout,
                     "%d of %d spoken transmissions recognised (%.0f %%)\n", summary.recognised,
                     summary.spoken, 100.0 * summary.recognised / summary.spoken);
    return 0;
}
