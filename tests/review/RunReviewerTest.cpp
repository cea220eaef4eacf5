// SPDX-License-Identifier: GPL-3.0-or-later
// The review in the program: the list of the last run's calls, Play through
// the program's playback (alone, or as it sat in the mix), Save run.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "access/CAnnouncer.h"
#include "audio/WaveOutRing.h"
#include "library/WaveReader.h"
#include "platform/CManualWaveOut.h"
#include "platform/CMciTestDevice.h"
#include "review/CReviewPanel.h"
#include "review/CRunReviewer.h"
#include "support/ControlTips.h"
#include "support/EngineFixture.h"
#include "support/FifoWatchdog.h"
#include "support/WaveFiles.h"
#include "training/CCopySheet.h"
#include "training/HeardCalls.h"
#include "training/ScoreReport.h"

namespace {

class CMixTap : public RunObserver {
public:
    void OnBlockMixed(const std::int16_t* s, int n) override { mix.insert(mix.end(), s, s + n); }
    void OnCallBegun(const PlayedCall&) override { ++calls; }
    std::vector<std::int16_t> mix;
    int calls = 0;
};

// Binary mode keeps the line ends as they are on disk, so comparisons are byte for byte. A file
// that cannot be opened gives an empty string.
std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class RunReviewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pattern must be in the dialog before a run starts, so that its calls come from the
        // temporary folder.
        std::snprintf(dlg().m_szCallPattern, sizeof dlg().m_szCallPattern, "%s/*.wav",
                      folder.Path().c_str());
        // The calls differ in length (2500, 4200, 5900 and 7600 samples) and in pitch, so playing
        // the wrong one cannot pass for the right one.
        for (int i = 0; i < 4; ++i) {
            std::vector<std::int16_t> call(2500 + 1700 * i);
            for (size_t k = 0; k < call.size(); ++k)
                call[k] = static_cast<std::int16_t>(7000 * std::sin(k * (0.08 + 0.04 * i)));
            ASSERT_TRUE(WriteWaveFile(folder.File("r" + std::to_string(i) + "ab.wav"), call));
        }
        reviewer = AttachRunReview(dlg());
        dlg().m_runWatch.AddObserver(&tap);
    }
    void TearDown() override {
        // The order matters: the run is stopped and its producers waited for before the tap leaves
        // the observer list. The tap is declared after fx and so destroyed before it; left in the
        // list, it would be a dangling pointer there.
        if (dlg().m_bRunning) dlg().StopPileup();
        PumpEvents();
        dlg().WaitForProducers();
        dlg().m_runWatch.RemoveObserver(&tap);
        reviewer->StopPlaying();
    }
    CTrainerDlg& dlg() { return *fx.dlg; }

    // Plays until at least the given number of calls has begun, then stops at once. Blocks mixed
    // but still queued at the device are not played out first, so the last calls of such a run may
    // count as cut off.
    void Run(int calls) {
        dlg().m_nStations = 3;
        dlg().m_bNoise = 1;
        dlg().UpdateData(FALSE);
        dlg().StartPileup();
        ASSERT_TRUE(dlg().m_bStreaming);
        // The limit of 40000 steps ends a run whose calls do not come, so the test fails instead
        // of hanging.
        for (int i = 0; i < 40000 && tap.calls < calls; ++i) {
            PumpEvents();
            device.Step(1);
            // A short sleep on one pass in 16 gives other threads time to work; over all 40000
            // passes it adds at least half a second.
            if (i % 16 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        dlg().StopPileup();
        PumpEvents();
    }

    CTempFolder folder;
    // Declared before fx, so the device exists before the engine and is destroyed after it.
    CManualWaveOut device;
    CEngineFixture fx;
    CMciTestDevice mci;
    CMixTap tap;
    CRunReviewer* reviewer = nullptr;
};

TEST_F(RunReviewerTest, MenuHasReviewAndSaveBeforeAbout) {
    const QList<QAction*> items = dlg().SystemMenu()->actions();
    int review = -1, save = -1, separator = -1;
    for (int i = 0; i < items.size(); ++i) {
        if (items[i] == reviewer->ReviewAction()) review = i;
        if (items[i] == reviewer->SaveAction()) save = i;
        // Each hit overwrites the last, so this ends as the lowest separator in the menu. With no
        // separator it stays -1 and the two order checks below fail.
        if (items[i]->isSeparator()) separator = i;
    }
    EXPECT_EQ(reviewer->SaveAction()->text(), "Save r&un...");
    ASSERT_GE(review, 0);
    ASSERT_GE(save, 0);
    EXPECT_LT(review, separator);
    EXPECT_LT(save, separator);
}

TEST_F(RunReviewerTest, PlayGivesTheCallAloneOrTheMixAroundIt) {
    Run(10);
    CReviewPanel* window = reviewer->Window();
    const CRunRecord& run = reviewer->Review().Record();
    int calls = 0;
    // Noise bursts are in the record too but get no row, so only the calls are counted against the
    // list.
    for (const ReviewedSound& s : run.Sounds()) calls += !s.sound.bNoise;
    ASSERT_GE(calls, 10);
    ASSERT_EQ(window->List()->topLevelItemCount(), calls);

    // A call that began after the run's first second, alone: the device plays
    // it as it was made.
    size_t index = 0;
    // Starting past sample 11025 leaves a full second of mix before the call. Without that, the
    // unsigned subtraction for the part in the mix could wrap below zero.
    while (index < run.Sounds().size() &&
           (run.Sounds()[index].sound.bNoise || run.Sounds()[index].nStartSample <= 11025))
        ++index;
    ASSERT_LT(index, run.Sounds().size());
    const ReviewedSound& s = run.Sounds()[index];
    // Listed in the log's order.
    QTreeWidgetItem* item = nullptr;
    for (int row = 0; row < window->List()->topLevelItemCount(); ++row) {
        QTreeWidgetItem* r = window->List()->topLevelItem(row);
        if (row > 0) {
            EXPECT_LT(window->List()->topLevelItem(row - 1)->text(CReviewPanel::kNumber).toInt(),
                      r->text(CReviewPanel::kNumber).toInt());
        }
        if (r->text(CReviewPanel::kNumber).toInt() == s.nNumber) item = r;
    }
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(CReviewPanel::kCall).toStdString(), s.strName);
    auto* play = qobject_cast<QPushButton*>(window->List()->itemWidget(item, CReviewPanel::kPlay));
    ASSERT_NE(play, nullptr);
    play->click();
    PumpEvents();
    ASSERT_EQ(mci.PlayCount(), 1) << window->Status()->text().toStdString();
    // A second regenerator makes the call again from the record and the call files, so the
    // expected sound does not come from the reviewer's own playback.
    CSoundRegenerator again(ReadCallSamples);
    std::vector<std::int16_t> alone;
    std::string error;
    ASSERT_TRUE(again.Regenerate(run, index, alone, error)) << error;
    EXPECT_EQ(mci.Played(), alone);
    EXPECT_EQ(mci.PlayFormat().nSamplesPerSec, 11025u);

    // In the mix: the run's output from a second before to a second after.
    window->InMix()->setChecked(true);
    play->click();
    PumpEvents();
    ASSERT_EQ(mci.PlayCount(), 2);
    const size_t from = s.nStartSample - 11025;
    // One second is added at each end: a call of 2500 samples gives 2500 + 22050 = 24550.
    const size_t count = static_cast<size_t>(s.sound.nSamples) + 2 * 11025;
    // Filled with zeros because the run may stop less than a second after the call; past the end
    // of the mix, silence is expected.
    std::vector<std::int16_t> expected(count, 0);
    for (size_t i = 0; i < count && from + i < tap.mix.size(); ++i) expected[i] = tap.mix[from + i];
    const std::vector<std::int16_t>& played = mci.Played();
    ASSERT_GE(played.size(), count);
    // The device still holds the first Play's samples in front, so only the last count samples
    // belong to this one.
    EXPECT_EQ(std::vector<std::int16_t>(played.end() - static_cast<long>(count), played.end()),
              expected);
}

TEST_F(RunReviewerTest, EnterOnARowPlaysItsCallSaysSoAndEscapeCloses) {
    Run(4);
    CReviewPanel* window = reviewer->Window();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const CRunRecord& run = reviewer->Review().Record();
    // The second row, so that a handler which played the top row whatever was selected would be
    // caught.
    QTreeWidgetItem* item = window->List()->topLevelItem(1);
    ASSERT_NE(item, nullptr);
    size_t index = 0;
    // A row is not an index into Sounds(): bursts sit among the calls there and the list has its
    // own order. The shared number ties the two together.
    while (index < run.Sounds().size() &&
           (run.Sounds()[index].sound.bNoise ||
            run.Sounds()[index].nNumber != item->text(CReviewPanel::kNumber).toInt()))
        ++index;
    ASSERT_LT(index, run.Sounds().size());
    // The buttons take no focus, so the keyboard stays on the list and Enter on a row does their
    // work.
    EXPECT_EQ(window->List()->itemWidget(item, CReviewPanel::kPlay)->focusPolicy(), Qt::NoFocus);

    window->List()->setFocus();
    window->List()->setCurrentItem(item);
    QTest::keyClick(window->List(), Qt::Key_Return);
    PumpEvents();
    ASSERT_EQ(mci.PlayCount(), 1) << window->Status()->text().toStdString();
    std::vector<std::int16_t> alone;
    std::string error;
    ASSERT_TRUE(CSoundRegenerator(ReadCallSamples).Regenerate(run, index, alone, error)) << error;
    EXPECT_EQ(mci.Played(), alone);
    const QString said = CAnnouncer::Of(window)->Text();
    EXPECT_EQ(said, window->Status()->text());
    EXPECT_TRUE(said.startsWith("Playing " + item->text(CReviewPanel::kNumber) + " " +
                                item->text(CReviewPanel::kCall)))
        << said.toStdString();

    QTest::keyClick(window->List(), Qt::Key_Escape);
    PumpEvents();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(RunReviewerTest, PlayWaitsForTheRunToStop) {
    dlg().m_nStations = 2;
    dlg().UpdateData(FALSE);
    dlg().StartPileup();
    std::string error;
    // The run is still going here, so Play must return 0, say why and leave the device alone.
    // TearDown stops the run.
    EXPECT_EQ(reviewer->Play(0, false, error), 0);
    EXPECT_NE(error.find("stop"), std::string::npos);
    EXPECT_EQ(mci.PlayCount(), 0);
}

TEST_F(RunReviewerTest, SaveRunWritesTheMixLogAndTableAndReportsAFailure) {
    Run(8);
    CTempFolder out;
    const std::string dir = out.File("run");
    std::string error;
    ASSERT_TRUE(reviewer->SaveRun(dir, error)) << error;
    EXPECT_EQ(ReadWaveSamples(dir + "/mix.wav"), tap.mix);
    // Every call of the log, those Stop cut off before they were heard marked
    // as not played.
    std::string log;
    // Line i of the log and entry i of Calls() are the same call, which the count check below
    // makes sure of before they are paired.
    const auto& calls = dlg().m_runWatch.Calls();
    ASSERT_EQ(static_cast<size_t>(dlg().m_comboLog.GetCount()), calls.size());
    int cut = 0;
    for (int i = 0; i < dlg().m_comboLog.GetCount(); ++i) {
        const PlayedCall& c = calls[static_cast<size_t>(i)];
        // Two ways to miss a call: it never began in the mix, or it began so late that its samples
        // were still waiting at the device when Stop came.
        const bool heard = c.bBegun && HeardBy(c.nStartSample, dlg().m_runWatch.SamplesMixed());
        cut += !heard;
        log += dlg().m_comboLog.GetLBText(i) + (heard ? "" : "  (cut off by Stop: not played)") +
               "\n";
    }
    EXPECT_EQ(Text(dir + "/log.txt"), log);
    EXPECT_GT(cut, 0) << "the run's last calls were still queued at Stop";
    // The line end is part of the search, so that cut_off 1 is not found inside cut_off 12.
    EXPECT_NE(Text(dir + "/run.txt").find("cut_off " + std::to_string(cut) + "\n"),
              std::string::npos);
    const std::string table = Text(dir + "/stems.tsv");
    EXPECT_EQ(table.rfind("number\tname\tstart\tsamples\toffset_hz\tdrift\tfading\n", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir + "/copy.json")) << "no copy sheet in this run";
    // Left as it was: nothing beside the files but the files.
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 5u);

    // A folder that cannot be made: reported, not half done.
    ASSERT_TRUE(WriteWaveFile(out.File("blocker"), std::vector<std::int16_t>(4, 0)));
    // blocker is a plain file, so no folder can be made beneath it.
    EXPECT_FALSE(reviewer->SaveRun(out.File("blocker") + "/run", error));
    EXPECT_NE(error.find("blocker"), std::string::npos) << error;
}

TEST_F(RunReviewerTest, WithTheCopySheetTheListSitsUnderItsResultAndTheRunKeepsTheScore) {
    CTempFolder data;
    auto* sheet = new CCopySheet(dlg().m_runWatch, &dlg(), data.File("history.jsonl"));
    dlg().m_nStations = 2;
    dlg().m_bNoise = 0;
    dlg().UpdateData(FALSE);
    dlg().StartPileup();
    // Run() is not used because it stops at once, and the copies have to be entered while the run
    // is still going.
    for (int i = 0; i < 40000 && tap.calls < 6; ++i) {
        PumpEvents();
        device.Step(1);
        if (i % 16 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // Heard: the blocks queued before a call's first one have played.
    for (int i = 0; i < kWaveBlockCount + 2; ++i) {
        device.Step(1);
        PumpEvents();
    }
    // R1AB is the name of one of the fixture's files and ZZ9ZZ of none; both must show up in the
    // result, right or wrong.
    sheet->Enter("R1AB");
    sheet->Enter("ZZ9ZZ");
    dlg().StopPileup();
    PumpEvents();

    CReviewPanel* panel = reviewer->SheetPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(sheet->isAncestorOf(panel));
    EXPECT_EQ(panel->List()->topLevelItemCount(), tap.calls);
    ASSERT_EQ(sheet->LastResult().entries.size(), 2u);

    CTempFolder out;
    std::string error;
    ASSERT_TRUE(reviewer->SaveRun(out.File("run"), error)) << error;
    EXPECT_EQ(Text(out.File("run") + "/copy.json"), ScoreJsonText(sheet->LastResult()) + "\n");
    EXPECT_EQ(Text(out.File("run") + "/copy.txt"), ScoreTable(sheet->LastResult()));
}

TEST_F(RunReviewerTest, EveryControlHasATipAndTheSameDescription) {
    Run(3);
    // Comparing with an empty list, rather than asking for a count of zero, makes a failure print
    // the controls at fault.
    EXPECT_EQ(ControlsWithoutTips(reviewer->Window()), std::vector<std::string>{});
}

}  // namespace

namespace {

TEST_F(RunReviewerTest, EveryStopKeepsTheRunOnDiskAndAKeptRunPlaysAsTheLastRunDid) {
    // Clears runs kept earlier in the same folder, so that exactly one is there after this run.
    std::filesystem::remove_all(reviewer->Store().Folder());
    Run(10);
    const std::vector<KeptRun> kept = reviewer->KeptRuns();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].folder, reviewer->LastKept());
    EXPECT_EQ(kept[0].info.stations, dlg().m_nStations);
    EXPECT_NEAR(kept[0].info.seconds, tap.mix.size() / 11025.0, 0.1);
    EXPECT_FALSE(kept[0].info.copied);
    EXPECT_EQ(ReadWaveSamples(kept[0].folder + "/mix.wav"), tap.mix);

    // A call heard alone and in the mix, from this run, then from its folder.
    const CRunRecord& run = reviewer->Review().Record();
    size_t index = 0;
    while (index < run.Sounds().size() &&
           (run.Sounds()[index].sound.bNoise || run.Sounds()[index].nStartSample <= 11025))
        ++index;
    ASSERT_LT(index, run.Sounds().size());
    // The device keeps everything played: each Play's part is what it added.
    auto playedSince = [this](size_t from) {
        return std::vector<std::int16_t>(mci.Played().begin() + static_cast<long>(from),
                                         mci.Played().end());
    };
    std::vector<std::vector<std::int16_t>> heard;
    std::string error;
    // Alone first, then in the mix, so heard[0] and heard[1] are what the kept run is later
    // compared with.
    for (bool inMix : {false, true}) {
        const size_t before = mci.Played().size();
        ASSERT_TRUE(reviewer->Play(index, inMix, error)) << error;
        heard.push_back(playedSince(before));
        EXPECT_FALSE(heard.back().empty());
    }
    CReviewPanel* window = reviewer->Window();
    // One run is kept, yet the chooser has two entries: the last run has one of its own.
    // ShowKeptRun counts in the kept runs alone, so 0 is the kept one.
    ASSERT_EQ(window->Runs()->count(), 2);
    ASSERT_TRUE(reviewer->ShowKeptRun(0, error)) << error;
    EXPECT_EQ(reviewer->ShownRun(), 0);
    QTreeWidgetItem* item = nullptr;
    for (int row = 0; row < window->List()->topLevelItemCount(); ++row)
        if (window->List()->topLevelItem(row)->text(CReviewPanel::kNumber).toInt() ==
            run.Sounds()[index].nNumber)
            item = window->List()->topLevelItem(row);
    ASSERT_NE(item, nullptr);
    auto* play = qobject_cast<QPushButton*>(window->List()->itemWidget(item, CReviewPanel::kPlay));
    ASSERT_NE(play, nullptr);
    for (bool inMix : {false, true}) {
        window->InMix()->setChecked(inMix);
        const size_t before = mci.Played().size();
        play->click();
        PumpEvents();
        EXPECT_EQ(playedSince(before), heard[inMix ? 1 : 0]) << (inMix ? "in the mix" : "alone");
    }

    // A damaged record is said, and the window keeps what it showed.
    const std::string folder = kept[0].folder;
    // The good text is saved before it is overwritten, since the loop further down puts it back on
    // each pass.
    std::string goodRecord;
    {
        std::ifstream in(folder + "/record.tsv");
        std::ostringstream text;
        text << in.rdbuf();
        goodRecord = text.str();
        std::ofstream(folder + "/record.tsv") << "not a record\n";
    }
    EXPECT_FALSE(reviewer->ShowKeptRun(0, error));
    EXPECT_NE(error.find("record"), std::string::npos) << error;

    // A kept run's file that is no file is said at once: never waited on,
    // read without end or thrown out of the window.
    const struct {
        const char* file;
        const char* make;  // "folder", "pipe" or a link's target
        const char* why;
    } broken[] = {
        {"mix.wav", "folder", "folder"},       {"mix.wav", "pipe", "named pipe"},
        {"mix.wav", "/dev/zero", "device"},    {"record.tsv", "pipe", "named pipe"},
        {"record.tsv", "/dev/zero", "device"}, {"record.tsv", "folder", "folder"},
    };
    // Read before the loop, which deletes the file on its first pass.
    const std::vector<std::int16_t> mix = ReadWaveSamples(folder + "/mix.wav");
    for (const auto& b : broken) {
        // Both files are put back before one is spoilt, so each pass has a single fault.
        // remove_all is needed because the pass before may have left a folder; for a link it
        // removes the link and not its target.
        std::filesystem::remove_all(folder + "/mix.wav");
        std::filesystem::remove_all(folder + "/record.tsv");
        WriteWaveFile(folder + "/mix.wav", mix);
        std::ofstream(folder + "/record.tsv") << goodRecord;
        const std::string path = folder + "/" + b.file;
        std::filesystem::remove(path);
        // Declared outside the branch so that it lives until ShowKeptRun has returned.
        std::unique_ptr<CFifoWatchdog> fifo;
        if (std::string(b.make) == "folder") {
            std::filesystem::create_directory(path);
        } else if (std::string(b.make) == "pipe") {
            fifo = std::make_unique<CFifoWatchdog>(path);
        } else {
            // /dev/zero has no end, so a reader that went on to the end of the file would not come
            // back.
            std::filesystem::create_symlink(b.make, path);
        }
        const auto start = std::chrono::steady_clock::now();
        error.clear();
        EXPECT_FALSE(reviewer->ShowKeptRun(0, error)) << b.file << " " << b.make;
        // Opening a pipe that has no writer normally blocks, so the time limit is what shows that
        // the kind of file was checked before it was opened for reading.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        // The message has to begin with the full path, so the user can tell which of the two files
        // is wrong.
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(b.why), std::string::npos) << error;
    }
}

}  // namespace
