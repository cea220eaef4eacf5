// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the trainer open at once, after a run with the copy sheet,
// on a screen the size of a small laptop's (1366x768, under Xvfb): none over
// another, all on the screen, every text inside its window and uncut, every
// column of the review list in sight. Elsewhere (a smaller offscreen screen)
// it is skipped. With VOXHIVE_SCREENSHOT set, the screen is saved there.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>
#include <thread>

#include "audio/WaveOutRing.h"
#include "platform/CManualWaveOut.h"
#include "receiver/CReceiver.h"
#include "review/CReviewPanel.h"
#include "review/CRunReviewer.h"
#include "startup/WindowTranslations.h"
#include "support/EngineFixture.h"
#include "support/WaveFiles.h"
#include "training/CCopySheet.h"
#include "workspace/CWindowPlacer.h"

namespace {

// What of a window's text does not fit: a widget outside the window, a label
// or button narrower than its text, a list whose columns run past its view.
std::vector<std::string> TextOutside(QWidget* window) {
    std::vector<std::string> out;
    const QRect inside = window->rect();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->width() <= 0) continue;
        const QString what =
            QString("%1 \"%2\" of %3")
                .arg(w->metaObject()->className(), w->objectName(), window->windowTitle());
        // Parts of a scrolled view may lie outside; the view itself may not.
        bool inScroll = false;
        for (QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget())
            inScroll = inScroll || qobject_cast<QAbstractScrollArea*>(up);
        if (inScroll) continue;
        const QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!inside.contains(at)) out.push_back(what.toStdString() + " lies outside its window");
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
            const bool cut = label->wordWrap()
                                 ? label->heightForWidth(label->width()) > label->height()
                                 : label->sizeHint().width() > label->width();
            if (cut) out.push_back(what.toStdString() + " is cut: " + label->text().toStdString());
        }
        if (auto* button = qobject_cast<QAbstractButton*>(w);
            button && !button->text().isEmpty() && button->sizeHint().width() > button->width() + 2)
            out.push_back(what.toStdString() + " is cut: " + button->text().toStdString());
        if (auto* tree = qobject_cast<QTreeWidget*>(w); tree && tree->topLevelItemCount() > 0) {
            if (tree->header()->length() > tree->viewport()->width())
                out.push_back(what.toStdString() + ": its columns run past its width");
        }
    }
    return out;
}

// In English and in German, whose words are longer.
class WorkspaceScreenTest : public ::testing::TestWithParam<const char*> {};

TEST_P(WorkspaceScreenTest, AllWindowsOpenBesideEachOtherWithTheirTextInside) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect room = screen->availableGeometry();
    if (room.width() < 1366 || room.height() < 768)
        GTEST_SKIP() << "needs a 1366x768 screen, this one is " << room.width() << "x"
                     << room.height();

    const QString language = QString::fromLatin1(GetParam());
    QTranslator translator;
    if (language != "en") {
        ASSERT_TRUE(LoadWindowTranslation(translator, QLocale(language)));
        QCoreApplication::installTranslator(&translator);
    }
    CTempFolder calls;
    for (const char* name : {"k1abc.wav", "w2xyz.wav", "dl2abc.wav"})
        ASSERT_TRUE(WriteWaveFile(calls.File(name), std::vector<std::int16_t>(3000, 3000)));
    CTempFolder config;
    CManualWaveOut output;
    CMessageBoxRecorder boxes;
    CReceiver receiver(config.File("voxhive/receiver.conf"));
    auto dlg = std::make_unique<CTrainerDlg>();
    g_pMainDlg = dlg.get();
    dlg->m_callFolderOverride = calls.Path();
    dlg->m_attachReceiver = [&receiver](CTrainerDlg& d) { receiver.Attach(d); };
    dlg->Create();
    AttachCopySheet(*dlg);
    CRunReviewer* reviewer = AttachRunReview(*dlg);
    dlg->m_nStations = 3;
    dlg->UpdateData(FALSE);
    // Where the program starts it: centred on the screen.
    dlg->move(room.center() - dlg->frameGeometry().center() + dlg->pos());
    dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));

    CCopySheet* sheet = CopySheetOf(dlg.get(), dlg->m_runWatch);
    sheet->ShowBeside();
    dlg->StartPileup();
    ASSERT_TRUE(PumpUntil(
        [&] {
            output.Step(4);
            int n = 0;
            for (const PlayedCall& c : dlg->m_runWatch.Calls()) n += c.bBegun;
            return n >= 3;
        },
        20000));
    output.Step(kWaveBlockCount);
    PumpEvents();
    sheet->Enter("K1ABC");
    sheet->Enter("W2XYQ");
    sheet->Enter("ZZ9ZZ");
    dlg->StopPileup();
    PumpEvents();
    reviewer->ReviewAction()->trigger();
    receiver.ShowWindow();
    PumpEvents();
    QTest::qWait(200);

    const std::vector<QWidget*> windows = {dlg.get(), sheet, reviewer->Window(), receiver.Window()};
    for (size_t i = 0; i < windows.size(); ++i) {
        ASSERT_TRUE(windows[i]->isVisible()) << i;
        const QRect frame = windows[i]->frameGeometry();
        EXPECT_TRUE(room.contains(frame)) << windows[i]->windowTitle().toStdString();
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(frame.intersects(windows[j]->frameGeometry()))
                << windows[i]->windowTitle().toStdString() << " over "
                << windows[j]->windowTitle().toStdString();
        if (i > 0) {
            EXPECT_EQ(TextOutside(windows[i]), std::vector<std::string>{});
        }
    }
    if (const QByteArray shot = qgetenv("VOXHIVE_SCREENSHOT"); !shot.isEmpty()) {
        QString file = QString::fromLocal8Bit(shot);
        if (language != "en") file.replace(".png", "-" + language + ".png");
        screen->grabWindow(0).save(file);
    }

    dlg.reset();
    g_pMainDlg = nullptr;
    QCoreApplication::removeTranslator(&translator);
}

INSTANTIATE_TEST_SUITE_P(Languages, WorkspaceScreenTest, ::testing::Values("en", "de_DE"),
                         [](const auto& info) {
                             return std::string(info.param) == "en" ? std::string("English")
                                                                    : std::string("German");
                         });

}  // namespace
