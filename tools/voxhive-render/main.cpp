// SPDX-License-Identifier: GPL-3.0-or-later
// voxhive-render: a real pileup through the same engine, producers and call
// folder as the window, written to a WAVE file instead of the sound card. It
// opens no window and needs no display.

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "RenderOptions.h"
#include "RenderQrm.h"
#include "audio/WaveOutRing.h"
#include "bands/CBandConditions.h"
#include "bands/CQrmStation.h"
#include "engine/CPileupRenderer.h"
#include "library/WaveReader.h"
#include "platform/MessageBox.h"
#include "platform/OutputPaths.h"
#include "platform/UserFile.h"
#include "review/CRunReview.h"
#include "review/CSoundRegenerator.h"
#include "review/ReviewFiles.h"
#include "startup/CCommandLine.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "voxhive-render: %s\n", message.c_str());
    return 1;
}

// Each sound the written file holds, made again from the run's record.
int WriteRenderStems(const CRunReview& review, std::uint64_t fileSamples, const std::string& folder,
                     std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = folder + ": " + ec.message();
        return 0;
    }
    // The file begins with the silence the output is primed with.
    const std::int64_t first = -static_cast<std::int64_t>(kWaveBlockCount * kBlockSamples);
    CRunRecord heard = review.Record();
    heard.KeepBefore(static_cast<std::uint64_t>(static_cast<std::int64_t>(fileSamples) + first));
    CSoundRegenerator regenerator(ReadCallSamples);
    return WriteStems(heard, regenerator, folder, first, error);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    RenderOptions options;
    const std::string usageError = ParseRenderOptions(args, options);
    if (options.help) {
        std::fputs(kRenderUsage, stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(CCommandLine::VersionText("voxhive-render").c_str(), stdout);
        return 0;
    }
    if (!usageError.empty()) {
        std::fprintf(stderr, "voxhive-render: %s\nTry 'voxhive-render --help'.\n",
                     usageError.c_str());
        return 2;
    }
    if (!options.settings.callFolder.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(options.settings.callFolder, ec)) {
            return Fail("no such folder: " + options.settings.callFolder);
        }
        if (options.settings.callFolder.size() > 250)
            return Fail("the folder's path is too long: " + options.settings.callFolder);
    }

    // A folder, a pipe or a device in the output's place is refused before
    // any work, never replaced; any other failure to write is the render's
    // own message.
    struct stat there {};
    if (::stat(FollowLinks(options.settings.output).c_str(), &there) == 0 &&
        !S_ISREG(there.st_mode)) {
        if (const std::string why = CheckOutputPaths({options.settings.output}, {}); !why.empty())
            return Fail(why);
    }

    // Every box the run would show goes to standard error as "caption: text".
    SetMessageBoxHandler(&PrintMessageBox);

    PileupRenderSettings& settings = options.settings;
    settings.seed = options.seed ? *options.seed : static_cast<std::uint32_t>(std::time(nullptr));

    CPileupRenderer renderer;
    CRunReview review(0);
    if (!options.stems.empty()) renderer.m_pObserver = &review;
    std::unique_ptr<CBandConditions> bands;
    if (options.bands.AnyOn()) {
        bands = std::make_unique<CBandConditions>(options.bands, settings.seed);
        if (options.bands.qrm) {
            std::string why;
            std::unique_ptr<CQrmStation> qrm =
                MakeRenderQrm(settings.callFolder, settings.seed, why);
            if (!qrm) return Fail(why);
            bands->SetQrm(std::move(qrm));
        }
        renderer.m_pBandHook = bands.get();
    }
    const bool terminal = isatty(STDERR_FILENO);
    const bool progress = options.progress.value_or(terminal);
    // On a terminal the line is rewritten in place; elsewhere (a log file)
    // each report is a line of its own, about once a second.
    const auto start = std::chrono::steady_clock::now();
    auto lastLine = start;
    bool shown = false;
    if (progress) {
        renderer.m_progress = [&](double seconds) {
            const auto now = std::chrono::steady_clock::now();
            if (!terminal && now - lastLine < std::chrono::seconds(1)) return;
            lastLine = now;
            const double wall = std::chrono::duration<double>(now - start).count();
            std::fprintf(stderr, "%srendered %.1f s of %.1f s, %.0f times real time%s",
                         terminal ? "\r" : "", seconds, settings.seconds,
                         wall > 0 ? seconds / wall : 0.0, terminal ? "\033[K" : "\n");
            std::fflush(stderr);
            shown = true;
        };
    }
    std::vector<std::string> log;
    std::string error;
    const int ok = renderer.Render(settings, log, error);
    if (shown && terminal) std::fprintf(stderr, "\r\033[K");
    if (progress && ok) {
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "rendered %.1f s in %.2f s, %.0f times real time\n", settings.seconds,
                     wall, wall > 0 ? settings.seconds / wall : 0.0);
    }
    if (!ok) return Fail(error);
    if (!options.stems.empty() &&
        !WriteRenderStems(review, renderer.m_nSamplesWritten, options.stems, error))
        return Fail(error);
    for (const std::string& line : log) std::printf("%s\n", line.c_str());
    return 0;
}
