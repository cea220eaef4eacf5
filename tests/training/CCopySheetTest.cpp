// SPDX-License-Identifier: GPL-3.0-or-later
// The copy sheet over a real dialog, engine and keyboard filter, offscreen.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <fstream>
#include <thread>

#include "access/CAnnouncer.h"
#include "audio/WaveOutRing.h"
#include "platform/CManualWaveOut.h"
#include "support/ControlTips.h"
#include "support/EngineFixture.h"
#include "support/WaveFiles.h"
#include "training/CCopyHistoryView.h"
#include "training/CCopySheet.h"
#include "platform/UserFile.h"
#include "training/ScoreInput.h"

namespace {
// The whole file, as the history reads it.
bool ReadAll(const std::string& path, std::string& text) {
    std::string error;
    return ReadUserFile(path, UserFileKind::History, text, error) == UserFileStatus::Read;
}
}  // namespace

namespace {

class CopySheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_DATA_HOME");
        m_hadData = old != nullptr;
        if (old) m_savedData = old;
        setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
        for (const char* name : {"k1abc.wav", "w2xyz.wav"}) {
            ASSERT_TRUE(WriteWaveFile(calls.File(name), std::vector<std::int16_t>(2000, 3000)));
        }
        dlg = std::make_unique<CTrainerDlg>();
        g_pMainDlg = dlg.get();
        dlg->m_callFolderOverride = calls.Path();
        dlg->Create();
        AttachCopySheet(*dlg);
        dlg->m_nStations = 2;
        dlg->UpdateData(FALSE);
        dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    }
    void TearDown() override {
        if (dlg->m_bRunning) dlg->StopPileup();
        PumpEvents();
        dlg.reset();
        g_pMainDlg = nullptr;
        if (m_hadData) {
            setenv("XDG_DATA_HOME", m_savedData.c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
    }

    CCopySheet* OpenSheet() {
        CCopySheet* sheet = CopySheetOf(dlg.get(), dlg->m_runWatch);
        sheet->ShowBeside();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet));
        return sheet;
    }
    // Plays until every call of the folder has begun to be heard: mixed, and
    // the blocks queued before it played.
    bool PlayUntilBothHeard(bool heard = true) {
        const bool begun = PumpUntil(
            [&] {
                output.Step(4);
                int n = 0;
                for (const PlayedCall& c : dlg->m_runWatch.Calls()) n += c.bBegun;
                if (n < 2) std::this_thread::sleep_for(std::chrono::microseconds(200));
                return n >= 2;
            },
            20000);
        if (heard) output.Step(kWaveBlockCount);
        PumpEvents();
        return begun;
    }
    // Key events as the window system delivers them: to the window first.
    static void Key(QWidget* window, QEvent::Type type, int key) {
        QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Space ? " " : QString());
        QCoreApplication::sendEvent(window->windowHandle(), &event);
        PumpEvents();
    }
    std::string HistoryPath() const { return data.File("voxhive/copy-history.jsonl"); }

    CTempFolder data;
    CTempFolder calls;
    CMessageBoxRecorder boxes;
    CManualWaveOut output;
    std::unique_ptr<CTrainerDlg> dlg;
    bool m_hadData = false;
    std::string m_savedData;
};

TEST_F(CopySheetTest, WindowMenuItemBeforeAboutAndShortcutOpenTheSheetBesideTheWindow) {
    QList<QAction*> actions = dlg->SystemMenu()->actions();
    int item = -1, about = -1;
    for (int i = 0; i < actions.size(); ++i) {
        if (actions[i]->text() == "Copy &sheet...") item = i;
        if (actions[i]->text() == "&About Voxhive...") about = i;
    }
    ASSERT_GE(item, 0);
    EXPECT_LT(item, about);
    EXPECT_EQ(dlg->findChild<CCopySheet*>(), nullptr);  // made on first use

    // Room on the right of the offscreen screen (800 pixels wide).
    dlg->move(0, 0);
    dlg->activateWindow();
    QTest::keyClick(dlg.get(), Qt::Key_K, Qt::ControlModifier);
    PumpEvents();
    CCopySheet* sheet = dlg->findChild<CCopySheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(sheet->isWindow());
    EXPECT_FALSE(sheet->frameGeometry().intersects(dlg->frameGeometry()));

    // Closing hides it; the menu item shows the same sheet again.
    sheet->close();
    EXPECT_FALSE(sheet->isVisible());
    actions[item]->trigger();
    EXPECT_EQ(dlg->findChild<CCopySheet*>(), sheet);
    EXPECT_TRUE(sheet->isVisible());
}

TEST_F(CopySheetTest, KeysTypedInTheSheetBelongToIt) {
    CCopySheet* sheet = OpenSheet();
    dlg->StartPileup();
    ASSERT_TRUE(sheet->EntryField()->isEnabled());

    // Through the dialog's own filter: Space held on the main window is seen...
    Key(dlg.get(), QEvent::KeyPress, Qt::Key_Space);
    EXPECT_EQ(dlg->m_bSpaceDown, 1);
    Key(dlg.get(), QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(dlg->m_bSpaceDown, 0);
    // ...but not in the sheet, nor Enter or Tab.
    for (int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Tab}) {
        Key(sheet, QEvent::KeyPress, key);
        EXPECT_EQ(dlg->m_bSpaceDown + dlg->m_bEnterDown + dlg->m_bTabDown, 0) << key;
        Key(sheet, QEvent::KeyRelease, key);
    }
    EXPECT_EQ(dlg->m_bSaving, 0);
    EXPECT_EQ(dlg->m_bPlaying, 0);

    // Letters, digits and "/" only, in capitals; Enter enters and clears.
    sheet->EntryField()->setFocus();
    QTest::keyClicks(sheet->EntryField(), "dl/k1-a bc");
    EXPECT_EQ(sheet->EntryField()->text(), "DL/K1ABC");
    QTest::keyClick(sheet->EntryField(), Qt::Key_Return);
    EXPECT_EQ(sheet->EntryField()->text(), "");
    ASSERT_EQ(sheet->EntryList()->count(), 1);
    EXPECT_EQ(sheet->EntryList()->item(0)->text(), "DL/K1ABC");
    QTest::keyClick(sheet->EntryField(), Qt::Key_Return);  // empty: ignored
    EXPECT_EQ(sheet->EntryList()->count(), 1);
    EXPECT_EQ(dlg->m_bEnterDown, 0);
}

TEST_F(CopySheetTest, ScoresTheRunAtStopAndKeepsItInTheHistory) {
    // A damaged line already in the history is reported and kept.
    std::filesystem::create_directories(data.File("voxhive"));
    std::ofstream(HistoryPath()) << "{\"date\":\n";
    CCopySheet* sheet = OpenSheet();
    EXPECT_NE(sheet->HistoryView()->Notes()->text().indexOf("damaged"), -1);
    EXPECT_EQ(sheet->HistoryView()->AccuracySeries()->count(), 0);

    dlg->m_bLog = 0;  // the sheet hears the calls all the same
    dlg->UpdateData(FALSE);
    dlg->StartPileup();
    ASSERT_TRUE(dlg->m_bStreaming);
    // Nothing has played yet: a right call now is a phantom.
    sheet->Enter("K1ABC");
    ASSERT_TRUE(PlayUntilBothHeard());
    sheet->ShowVerdicts()->setChecked(true);
    EXPECT_TRUE(sheet->EntryList()->item(0)->text().contains("phantom"));
    sheet->Enter("K1ABC");
    EXPECT_TRUE(sheet->EntryList()->item(1)->text().contains("correct"));
    sheet->ShowVerdicts()->setChecked(false);
    EXPECT_EQ(sheet->EntryList()->item(1)->text(), "K1ABC");
    sheet->Enter("W2XYQ");
    sheet->Enter("K1ABC");
    dlg->StopPileup();
    PumpEvents();

    EXPECT_FALSE(sheet->EntryField()->isEnabled());
    // Verdicts show in the list once the run is over.
    EXPECT_TRUE(sheet->EntryList()->item(2)->text().contains("busted"));
    const QString summary = sheet->Summary()->text();
    EXPECT_TRUE(summary.contains("Accuracy 33%")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("1 correct, 1 busted, 1 phantom, 1 dupes"))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains("Calls heard: 2")) << summary.toStdString();
    EXPECT_TRUE(sheet->ResultView()->isVisible());
    EXPECT_TRUE(sheet->ResultView()->toHtml().contains("#d00000"));  // the wrong Q marked
    const QString missed = sheet->MissedView()->toPlainText();
    EXPECT_TRUE(missed.contains("Z -> Q")) << missed.toStdString();
    EXPECT_TRUE(sheet->windowTitle().contains("accuracy 33%"));

    std::string text;
    ASSERT_TRUE(ReadAll(HistoryPath(), text));
    const std::vector<std::string> lines = SplitLines(text);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "{\"date\":");
    CopyHistoryRecord record;
    ASSERT_TRUE(CCopyHistory::ParseRecord(lines[1], record)) << lines[1];
    EXPECT_EQ(record.stations, 2);
    EXPECT_EQ(record.log, 0);
    EXPECT_EQ(record.summary.played, 2);
    EXPECT_EQ(record.summary.copied, 4);
    EXPECT_EQ(record.summary.missed, 0);
    EXPECT_GT(record.seconds, 0.0);
    ASSERT_EQ(record.confusions.size(), 1u);
    EXPECT_EQ(sheet->HistoryView()->AccuracySeries()->count(), 1);
    EXPECT_EQ(sheet->HistoryView()->ConfusionTable()->rowCount(), 1);

    // A run without an entry leaves the history alone.
    dlg->StartPileup();
    ASSERT_TRUE(PlayUntilBothHeard());
    dlg->StopPileup();
    PumpEvents();
    std::string after;
    ASSERT_TRUE(ReadAll(HistoryPath(), after));
    EXPECT_EQ(after, text);
}

TEST_F(CopySheetTest, VerdictsShownAtOnceAndTheResultAreAnnounced) {
    CCopySheet* sheet = OpenSheet();
    CAnnouncer* announcer = CAnnouncer::Of(sheet);
    dlg->StartPileup();
    ASSERT_TRUE(PlayUntilBothHeard());
    // Without the verdicts shown an entry is not judged aloud either.
    sheet->Enter("W2XYZ");
    EXPECT_EQ(announcer->Count(), 0);
    sheet->ShowVerdicts()->setChecked(true);
    sheet->Enter("K1ABQ");
    EXPECT_EQ(announcer->Text(), "K1ABQ busted (K1ABC)");
    sheet->Enter("W2XYZ");
    EXPECT_EQ(announcer->Text(), "W2XYZ dupe (W2XYZ)");
    dlg->StopPileup();
    PumpEvents();
    const QString result = announcer->Text();
    EXPECT_TRUE(result.startsWith("Accuracy 50%. 1 correct, 1 busted, 0 phantom, 1 dupes"))
        << result.toStdString();
    EXPECT_TRUE(result.contains("Calls heard: 2")) << result.toStdString();
    EXPECT_EQ(announcer->Count(), 3);

    // A sheet closed says nothing at Stop: only the entry made into it is judged.
    sheet->close();
    dlg->StartPileup();
    ASSERT_TRUE(PlayUntilBothHeard());
    sheet->Enter("K1ABC");
    dlg->StopPileup();
    PumpEvents();
    EXPECT_EQ(announcer->Count(), 4);
}

TEST_F(CopySheetTest, ACallMixedButNotYetHeardIsNotPlayed) {
    CCopySheet* sheet = OpenSheet();
    dlg->StartPileup();
    // Both calls are in blocks still queued behind the ones playing.
    ASSERT_TRUE(PlayUntilBothHeard(false));
    sheet->Enter("K1ABC");
    EXPECT_EQ(sheet->Scorer().Entries().back().verdict, CopyVerdict::Phantom);
    // The stop drops those blocks: the calls were never heard, so not missed.
    dlg->StopPileup();
    PumpEvents();
    const CopyResult r = sheet->Scorer().Result();
    EXPECT_EQ(r.summary.played, 0);
    EXPECT_EQ(r.summary.missed, 0);
    // Both were taken: the sheet says they were cut off, apart from those heard.
    EXPECT_GE(sheet->CutOffByStop(), 2);
    const QString summary = sheet->Summary()->text();
    EXPECT_TRUE(summary.contains("Calls heard: 0")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("cut off by Stop before they were heard: " +
                                 QString::number(sheet->CutOffByStop())))
        << summary.toStdString();
}

TEST_F(CopySheetTest, ARunWithoutEntriesSaysNothingWasCopiedAndEscapeClosesTheSheet) {
    CCopySheet* sheet = OpenSheet();
    dlg->StartPileup();
    ASSERT_TRUE(PlayUntilBothHeard());
    dlg->StopPileup();
    PumpEvents();
    const QString summary = sheet->Summary()->text();
    EXPECT_TRUE(summary.contains("Nothing was copied")) << summary.toStdString();
    EXPECT_FALSE(summary.contains("Accuracy")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("Calls heard: 2, of them missed: 2")) << summary.toStdString();
    // With Loop on, the stations took their next calls, which Stop cut off.
    EXPECT_EQ(summary.contains("cut off"), sheet->CutOffByStop() > 0) << summary.toStdString();
    EXPECT_EQ(sheet->windowTitle(), "Copy sheet - nothing copied");

    QTest::keyClick(sheet->EntryField(), Qt::Key_Escape);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->m_bRunning);
}

TEST_F(CopySheetTest, EveryControlHasATipAndTheSameDescription) {
    CCopySheet* sheet = OpenSheet();
    EXPECT_EQ(ControlsWithoutTips(sheet), std::vector<std::string>{});
}

}  // namespace

TEST(CopyHistoryViewTest, ItsSizeDoesNotGrowWithTheDamageOfTheFile) {
    // One damaged line, then 100,000 of them and a warning of a megabyte.
    CTempFolder folder;
    const std::string path = folder.File("copy-history.jsonl");
    auto heightFor = [&](int damaged, const std::string& extra) {
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            for (int i = 0; i < damaged; ++i) out << "{\n";
        }
        std::vector<CopyHistoryRecord> records;
        std::vector<std::string> warnings;
        CCopyHistory(path).Load(records, warnings);
        if (!extra.empty()) warnings.push_back(extra);
        CCopyHistoryView view;
        view.resize(340, 500);
        view.ShowHistory(records, warnings);
        return std::pair(view.sizeHint().height(), view.Notes()->text().size());
    };
    const auto one = heightFor(1, "");
    const auto many = heightFor(100000, "");
    EXPECT_EQ(many.first, one.first);
    const auto huge = heightFor(100000, std::string(1 << 20, 'x'));
    EXPECT_LT(huge.second, 600);
    EXPECT_EQ(huge.first, one.first);
}
