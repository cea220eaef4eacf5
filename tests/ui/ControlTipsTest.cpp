// SPDX-License-Identifier: GPL-3.0-or-later
// Every control of the main window says what it does, and its key.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include "res/Resource.h"
#include "support/WaveFiles.h"
#include "ui/CControlTips.h"
#include "ui/CTrainerDlg.h"

namespace {

struct ExpectedTip {
    int id;
    const char* mustSay;  // the key, or the heart of the action
};

const ExpectedTip kExpected[] = {
    {IDC_START, "Start"},      {IDC_STOP, "Stop"},
    {IDC_RECORD, "Space"},     {IDC_PLAY, "Tab"},
    {IDC_SAVE, "Enter"},       {IDC_DELETE, "Delete"},
    {IDC_STATIONS, "1 to 10"}, {IDC_STATIONS_SPIN, "stations"},
    {IDC_CALLNAME, "call"},    {IDC_CALLLOG, "played"},
    {IDC_SSB, "band-pass"},    {IDC_QSB, "Fading"},
    {IDC_DRIFT, "drift"},      {IDC_NOISE, "noise"},
    {IDC_LOOP, "again"},       {IDC_LOG, "log"},
};

class ControlTipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dlg.m_callFolderOverride = folder.Path();
        dlg.Create();
    }
    CTempFolder folder;
    CTrainerDlg dlg;
};

}  // namespace

TEST_F(ControlTipsTest, EveryVisibleControlHasATipAndTheSameAccessibleDescription) {
    for (const ExpectedTip& e : kExpected) {
        SCOPED_TRACE(e.id);
        QWidget* control = dlg.GetDlgItem(e.id);
        ASSERT_NE(control, nullptr);
        EXPECT_NE(control->toolTip().indexOf(QString::fromLatin1(e.mustSay)), -1)
            << control->toolTip().toStdString();
        EXPECT_EQ(control->accessibleDescription(), control->toolTip());
    }
    EXPECT_EQ(CControlTips::TipFor(IDC_RECORD),
              "Record: hold the button or Space (at most ten seconds)");
    EXPECT_EQ(CControlTips::TipFor(IDC_SAVE), "Save the recording under this name: Enter");
    // Every visible child of the window is covered, the group box too.
    for (QWidget* child : dlg.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isHidden() || child->isWindow()) continue;
        EXPECT_FALSE(child->toolTip().isEmpty()) << child->metaObject()->className();
    }
}

TEST_F(ControlTipsTest, ThePictureButtonUnderThePointerShowsItsTip) {
    // The icons take no mouse input; the dialog's tooltip request is answered
    // for the control under the pointer.
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    for (int id : {IDC_RECORD, IDC_SAVE, IDC_NOISE}) {
        QWidget* control = dlg.GetDlgItem(id);
        const QPoint pos = control->geometry().center();
        QHelpEvent event(QEvent::ToolTip, pos, dlg.mapToGlobal(pos));
        QApplication::sendEvent(&dlg, &event);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), control->toolTip());
    }
    // Over the bare background there is none.
    const QPoint bare(dlg.width() - 2, dlg.height() - 2);
    QHelpEvent event(QEvent::ToolTip, bare, dlg.mapToGlobal(bare));
    QApplication::sendEvent(&dlg, &event);
    // A tip goes after a short delay.
    for (int i = 0; i < 40 && QToolTip::isVisible(); ++i) QTest::qWait(50);
    EXPECT_FALSE(QToolTip::isVisible());
}
