// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDialog>

#include "access/AccessibleRoles.h"
#include "receiver/CReceiverWindow.h"
#include "res/Resource.h"
#include "ui/CIconStatic.h"

// Checks what a screen reader is told about the program's pictures and windows once the roles are
// installed. Each picture icon is set on a fresh control, then its role and states are read
// through Qt's accessibility interface and compared with the table, while a receiver window and a
// plain dialog show which windows get a role of their own.
TEST(AccessibleRoles, PicturesAreButtonsDownWhenSunkenAndFeatureWindowsAreWindows) {
    InstallAccessibleRoles();
    const struct {
        int icon;
        bool sunken;
        bool checkable;
    } cases[] = {
        {IDI_START, false, true},     {IDI_START_ON, true, true}, {IDI_RECORD_ON, true, true},
        {IDI_PLAY_ON, true, true},    {IDI_STOP_ON, true, false}, {IDI_SAVE, false, false},
        {IDI_DELETE_ON, true, false},
    };
    for (const auto& c : cases) {
        CIconStatic icon;
        icon.SetIcon(c.icon);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&icon);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::Button) << c.icon;
        EXPECT_EQ(a->state().pressed, c.sunken) << c.icon;
        EXPECT_EQ(a->state().checkable, c.checkable) << c.icon;
        // Checked needs both columns: IDI_STOP_ON is sunken but not checkable, so it reports
        // pressed and not checked.
        EXPECT_EQ(a->state().checked, c.checkable && c.sunken) << c.icon;
        EXPECT_EQ(IconButtonSunken(&icon), c.sunken) << c.icon;
    }

    CReceiverWindow receiver;
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&receiver)->role(), QAccessible::Window);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&receiver)->text(QAccessible::Name),
              "Receiver");
    // Qt's own windows keep their own description.
    QDialog dialog;
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&dialog)->role(), QAccessible::Dialog);
}
