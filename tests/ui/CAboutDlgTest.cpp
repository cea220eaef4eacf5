// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "res/Resource.h"
#include "ui/CAboutDlg.h"

// Builds the About dialog without running it modally, finds the version among its labels and
// clicks OK, which must be the default button and must end the dialog with IDOK as its result.
TEST(CAboutDlg, ShowsNameVersionAndAnOkButtonThatEndsIt) {
    CAboutDlg about;
    about.Create();
    EXPECT_EQ(about.windowTitle(), "About Voxhive");
    bool hasVersion = false;
    for (QLabel* label : about.findChildren<QLabel*>()) {
        if (label->text() == "Voxhive Version 1.04") hasVersion = true;
    }
    EXPECT_TRUE(hasVersion);
    auto* ok = qobject_cast<QPushButton*>(about.GetDlgItem(IDOK));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
    ok->click();
    EXPECT_TRUE(about.IsEnded());
    EXPECT_EQ(about.Result(), IDOK);
}
