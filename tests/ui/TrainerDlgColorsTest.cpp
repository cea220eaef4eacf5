// SPDX-License-Identifier: GPL-3.0-or-later
// The window's colours: grey with black text, the call-name field white on
// black, the log in the system's colours.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include "platform/CWinApp.h"
#include "support/EngineFixture.h"
#include "support/WaveFiles.h"

// Sets the application's dialog colours, creates a window under them and reads the palettes of the
// dialog and its controls. The colours are set before Create and belong to the application, so
// they are put back once the window is gone.
TEST(TrainerDlgColors, GreyDialogWhiteOnBlackCallNameSystemLog) {
    CWinApp app;
    app.SetDialogBkColor(QColor(192, 192, 192), QColor(0, 0, 0));
    CTempFolder folder;
    {
        CMessageBoxRecorder boxes;
        CTrainerDlg dlg;
        dlg.m_callFolderOverride = folder.Path();
        dlg.Create();
        EXPECT_EQ(dlg.palette().color(QPalette::Window), QColor(192, 192, 192));
        EXPECT_EQ(dlg.palette().color(QPalette::WindowText), QColor(0, 0, 0));
        EXPECT_EQ(dlg.GetDlgItem(IDC_SSB)->palette().color(QPalette::Window),
                  QColor(192, 192, 192));
        EXPECT_EQ(dlg.GetDlgItem(IDC_STATIONS)->palette().color(QPalette::Base),
                  QColor(192, 192, 192));

        QComboBox* callName = dlg.m_comboCallName.Control();
        // The edit line and the drop-down list are separate widgets with palettes of their own, so
        // both are checked.
        EXPECT_EQ(callName->lineEdit()->palette().color(QPalette::Base), QColor(0, 0, 0));
        EXPECT_EQ(callName->lineEdit()->palette().color(QPalette::Text), QColor(255, 255, 255));
        EXPECT_EQ(callName->view()->palette().color(QPalette::Base), QColor(0, 0, 0));
        EXPECT_EQ(callName->view()->palette().color(QPalette::Text), QColor(255, 255, 255));

        auto* log = qobject_cast<QComboBox*>(dlg.GetDlgItem(IDC_CALLLOG));
        // Compared with the application's palette, not a fixed colour, because the system's grey
        // varies.
        EXPECT_EQ(log->palette().color(QPalette::Button),
                  QApplication::palette().color(QPalette::Button));
    }
    // Invalid colours take the override away, so it does not reach later tests in this process.
    app.SetDialogBkColor(QColor(), QColor());
}
