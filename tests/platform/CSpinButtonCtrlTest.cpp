// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLineEdit>

#include "platform/CSpinButtonCtrl.h"

TEST(CSpinButtonCtrl, StepsWithinItsRangeAndWritesItsBuddy) {
    QLineEdit buddy;
    CSpinButtonCtrl spin;
    spin.SetBuddy(&buddy);
    spin.SetRange(1, 10);
    spin.SetPos(4);
    EXPECT_EQ(buddy.text(), "4");
    // Six steps reach 10 from 4; the other fourteen must stay there and not wrap to 1.
    for (int i = 0; i < 20; ++i) spin.Step(1);
    EXPECT_EQ(spin.GetPos(), 10);
    EXPECT_EQ(buddy.text(), "10");
    for (int i = 0; i < 20; ++i) spin.Step(-1);
    EXPECT_EQ(buddy.text(), "1");
    // From 1 a step up would give 2, so staying at 1 shows that the disabled control ignores it.
    spin.setEnabled(false);
    spin.Step(1);
    EXPECT_EQ(spin.GetPos(), 1);
}
