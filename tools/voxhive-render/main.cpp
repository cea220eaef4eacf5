// voxhive-render: a real pileup through the same dialog, engine, producers and
// call folder as the window, written to a WAVE file instead of the sound card.

#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "RenderOptions.h"
#include "engine/CPileupRenderer.h"
#include "platform/MessageBox.h"
#include "startup/CCommandLine.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "voxhive-render: %s\n", message.c_str());
    return 1;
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
        std::printf("%s\n", CCommandLine::VersionLine("voxhive-render").c_str());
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

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Every box the run would show goes to standard error as "caption: text".
    SetMessageBoxHandler(&PrintMessageBox);

    PileupRenderSettings& settings = options.settings;
    settings.seed = options.seed ? *options.seed : static_cast<std::uint32_t>(std::time(nullptr));

    CPileupRenderer renderer;
    const bool terminal = isatty(STDERR_FILENO);
    if (terminal) {
        renderer.m_progress = [&](double seconds) {
            std::fprintf(stderr, "\rrendered %.1f s of %.1f s", seconds, settings.seconds);
        };
    }
    std::vector<std::string> log;
    std::string error;
    const int ok = renderer.Render(settings, log, error);
    if (terminal) std::fprintf(stderr, "\r%40s\r", "");
    if (!ok) return Fail(error);
    for (const std::string& line : log) std::printf("%s\n", line.c_str());
    return 0;
}
