// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

#include "receiver/CReceiverWindow.h"

// Gives a window one set of settings and reads each spin box's name through Qt's accessibility
// interface, where sign and unit must be spelled out. It then steps, sets and zeroes the RIT,
// since the name has to follow every such change and not only SetSettings.
TEST(CReceiverWindow, EveryBoxIsNamedWithItsValueInWords) {
    CReceiverWindow w;
    ReceiverSettings s;
    s.ritHz = 300;
    s.gainDb = -6;
    s.hissOn = true;
    s.hissDb = -20;
    s.filterOn = true;
    s.filterLowHz = 250;
    s.filterHighHz = 2400;
    w.SetSettings(s);
    const struct {
        QSpinBox* box;
        const char* name;
    } boxes[] = {
        {w.RitBox(), "RIT plus 300 hertz"},
        {w.GainBox(), "AF gain minus 6 decibels"},
        {w.HissBox(), "Hiss level minus 20 decibels"},
        {w.LowBox(), "Filter low edge 250 hertz"},
        {w.HighBox(), "Filter high edge 2400 hertz"},
    };
    for (const auto& b : boxes) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b.box);
        // The query can return null, and the next line uses the pointer.
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name), b.name);
    }
    // A step and a typed value that lands on the raster are both heard.
    w.RitBox()->stepDown();
    EXPECT_EQ(w.RitBox()->accessibleName(), "RIT plus 290 hertz");
    w.RitBox()->setValue(-1497);
    // -1497 goes to the nearest 10 Hz, and the name must give that rounded value and not the one
    // passed in.
    EXPECT_EQ(w.RitBox()->accessibleName(), "RIT minus 1500 hertz");
    w.ZeroButton()->click();
    // Zero takes neither plus nor minus.
    EXPECT_EQ(w.RitBox()->accessibleName(), "RIT 0 hertz");
    EXPECT_EQ(w.ZeroButton()->accessibleName(), "Zero the RIT");
}
