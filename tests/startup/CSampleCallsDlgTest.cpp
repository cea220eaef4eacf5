// SPDX-License-Identifier: GPL-3.0-or-later
// The first start's progress window, run against stand-in generators (shell
// scripts that write files as the real one does) and against the real one.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "startup/CSampleCallFiles.h"
#include "startup/CSampleCallsDlg.h"
#include "support/WaveFiles.h"

namespace fs = std::filesystem;

namespace {

// Writes each call as a hidden part file, waits, then renames it, as the real
// generator does; $2 is the count, $4 the folder. PREFIX runs first.
std::string MakeGenerator(const CTempFolder& where, const std::string& prefix,
                          const char* pause = "0.05") {
    const std::string path = where.File("fake-calls");
    std::ofstream(path) << "#!/bin/bash\n"
                        << prefix << "\n"
                        << "for i in $(seq 1 \"$2\"); do\n"
                        << "  printf RIFF > \"$4/.C$i.WAV.part\"\n"
                        << "  sleep " << pause << "\n"
                        << "  mv \"$4/.C$i.WAV.part\" \"$4/C$i.WAV\"\n"
                        << "done\n";
    chmod(path.c_str(), 0755);
    return path;
}

// Presses Cancel once the condition holds, or after a time limit, so that a
// run that would hang fails instead.
class CCancelWhen {
public:
    CCancelWhen(CSampleCallsDlg& dlg, std::function<bool()> condition, int limitMs = 20000) {
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [&dlg, condition, limitMs, this] {
            const bool limit = m_clock.elapsed() > limitMs;
            if (!condition() && !limit) return;
            m_bTimedOut = limit;
            m_timer.stop();
            if (auto* cancel = dlg.findChild<QPushButton*>()) cancel->click();
        });
        m_timer.start(20);
    }
    bool TimedOut() const { return m_bTimedOut; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    bool m_bTimedOut = false;
};

std::string Slashed(const CTempFolder& folder) { return folder.Path() + "/"; }

}  // namespace

TEST(SampleCallsDlg, RunsTheGeneratorToTheEndAndShowsEveryFinishedFile) {
    CTempFolder tools, calls;
    // A folder name a shell would split or expand reaches the generator whole.
    const std::string folder = calls.File("my calls $HOME;x") + "/";
    fs::create_directories(folder);
    CSampleCallsDlg dlg(MakeGenerator(tools, ""), folder, 6);
    CCancelWhen guard(dlg, [] { return false; });
    EXPECT_EQ(dlg.Run(), CSampleCallsDlg::kDone) << dlg.ErrorText();
    EXPECT_FALSE(guard.TimedOut());
    EXPECT_EQ(CSampleCallFiles::CountCallFiles(folder), 6);
    EXPECT_EQ(dlg.Made(), 6);
    EXPECT_EQ(dlg.value(), 6);
    EXPECT_EQ(dlg.maximum(), 6);
    EXPECT_FALSE(dlg.isVisible());
}

TEST(SampleCallsDlg, CancelEndsTheGeneratorKeepsWholeFilesAndRemovesItsPartFile) {
    CTempFolder tools, calls;
    const std::string folder = Slashed(calls);
    // Slow enough that cancel meets a part file being written.
    CSampleCallsDlg dlg(MakeGenerator(tools, "", "0.3"), folder, 50);
    CCancelWhen cancel(dlg,
                       [&] { return dlg.Made() >= 2 && fs::exists(calls.File(".C3.WAV.part")); });
    EXPECT_EQ(dlg.Run(), CSampleCallsDlg::kCancelled);
    EXPECT_FALSE(cancel.TimedOut());
    const int made = CSampleCallFiles::CountCallFiles(folder);
    EXPECT_GE(made, 2);
    EXPECT_LT(made, 50);
    EXPECT_FALSE(fs::exists(calls.File(".C3.WAV.part")));
    // The generator has ended: nothing more appears.
    QTest::qWait(800);
    EXPECT_EQ(CSampleCallFiles::CountCallFiles(folder), made);
    for (const auto& entry : fs::directory_iterator(calls.Path())) {
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
    }
}

TEST(SampleCallsDlg, EscapeCancelsAndEndsTheGenerator) {
    CTempFolder tools, calls;
    CSampleCallsDlg dlg(MakeGenerator(tools, "", "0.2"), Slashed(calls), 50);
    QTimer::singleShot(500, &dlg, [&] { QTest::keyClick(&dlg, Qt::Key_Escape); });
    CCancelWhen guard(dlg, [] { return false; });
    EXPECT_EQ(dlg.Run(), CSampleCallsDlg::kCancelled);
    EXPECT_FALSE(guard.TimedOut());
    const int made = CSampleCallFiles::CountCallFiles(Slashed(calls));
    EXPECT_LT(made, 10);
    QTest::qWait(500);
    EXPECT_EQ(CSampleCallFiles::CountCallFiles(Slashed(calls)), made);
}

TEST(SampleCallsDlg, FailuresAreToldWithTheGeneratorsOwnReason) {
    CTempFolder tools, calls;
    {
        CSampleCallsDlg dlg(MakeGenerator(tools,
                                          "echo 'voxhive-calls: Cannot write into the "
                                          "folder' >&2; echo '1/200' >&2; exit 1"),
                            Slashed(calls), 3);
        EXPECT_EQ(dlg.Run(), CSampleCallsDlg::kFailed);
        EXPECT_NE(dlg.ErrorText().find("voxhive-calls: Cannot write into the folder"),
                  std::string::npos)
            << dlg.ErrorText();
    }
    {
        CSampleCallsDlg dlg(tools.File("no-such-generator"), Slashed(calls), 3);
        EXPECT_EQ(dlg.Run(), CSampleCallsDlg::kFailed);
        EXPECT_NE(dlg.ErrorText().find("Cannot run " + tools.File("no-such-generator")),
                  std::string::npos)
            << dlg.ErrorText();
    }
}

TEST(SampleCallsDlg, TheRealGeneratorFillsTheFolder) {
    CTempFolder calls;
    const std::string folder = calls.File("new/calls") + "/";
    fs::create_directories(folder);
    CSampleCallsDlg dlg(VOXHIVE_BINARY_DIR "/bin/voxhive-calls", folder, 4);
    CCancelWhen guard(
        dlg, [] { return false; }, 60000);
    EXPECT_EQ(dlg.Run(), CSampleCallsDlg::kDone) << dlg.ErrorText();
    EXPECT_EQ(CSampleCallFiles::CountCallFiles(folder), 4);
}

// Cancel stops the real generator (SDL's signal handlers once kept it
// going to the end), leaving a voice table that names exactly its files.
TEST(SampleCallsDlg, CancelStopsTheRealGeneratorWithItsTableWhole) {
    CTempFolder calls;
    const std::string folder = Slashed(calls);
    CSampleCallsDlg dlg(VOXHIVE_BINARY_DIR "/bin/voxhive-calls", folder, 200);
    CCancelWhen cancel(
        dlg, [&] { return dlg.Made() >= 5; }, 60000);
    EXPECT_EQ(dlg.Run(), CSampleCallsDlg::kCancelled);
    EXPECT_FALSE(cancel.TimedOut());
    const int made = CSampleCallFiles::CountCallFiles(folder);
    EXPECT_LT(made, 100);
    std::set<std::string> files, named;
    for (const auto& entry : fs::directory_iterator(calls.Path())) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 4 && name.substr(name.size() - 4) == ".WAV") files.insert(name);
    }
    std::ifstream table(calls.File("calls.tsv"));
    std::string line;
    while (std::getline(table, line))
        if (line.rfind("file\t", 0) != 0) named.insert(line.substr(0, line.find('\t')));
    EXPECT_EQ(named, files);
    EXPECT_EQ(static_cast<int>(files.size()), made);
}

// Runs the dialog deeper in the stack than its last run, so that a handler
// left over from that run points at memory now used for something else.
[[gnu::noinline]] CSampleCallsDlg::Result RunDeeper(CSampleCallsDlg& dlg) {
    volatile char pad[8192];
    for (size_t i = 0; i < sizeof pad; ++i) pad[i] = 0;
    const CSampleCallsDlg::Result result = dlg.Run();
    pad[0] = 1;  // no tail call: the pad stays beneath the run
    return result;
}

TEST(SampleCallsDlg, ASecondRunHearsOnlyItsOwnGenerator) {
    // The first run's error reader must end with it: left connected, it takes
    // the second run's output into a frame that is gone.
    CTempFolder tools, calls;
    const std::string reason = tools.File("reason");
    CSampleCallsDlg dlg(MakeGenerator(tools, "cat '" + reason + "' >&2; sleep 0.3; exit 1"),
                        Slashed(calls), 3);
    std::ofstream(reason) << "voxhive-calls: first reason\n";
    EXPECT_EQ(dlg.Run(), CSampleCallsDlg::kFailed);
    EXPECT_NE(dlg.ErrorText().find("first reason"), std::string::npos) << dlg.ErrorText();
    std::ofstream(reason) << "voxhive-calls: second reason\n";
    EXPECT_EQ(RunDeeper(dlg), CSampleCallsDlg::kFailed);
    EXPECT_NE(dlg.ErrorText().find("second reason"), std::string::npos) << dlg.ErrorText();
}
