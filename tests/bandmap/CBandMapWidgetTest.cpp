// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "band/CBandMap.h"
#include "band/CVfo.h"
#include "bandmap/CBandMapWidget.h"

namespace {

// Drives a CBandMapWidget with key presses, wheel events and a rendered image, over a map of four
// stations and a VFO. Input to the widget must move the VFO, carry the new frequency into the map
// and emit tuned; Space makes it describe the station under the VFO. The fixture's time of 10 s
// lies within every transmission, so all four stations are on the air, two of them with known
// calls.
class BandMapWidgetTest : public ::testing::Test {
protected:
    BandMapWidgetTest() : map(SBandSegment{}), vfo(SBandSegment{}), widget(map, vfo) {
        map.AddTransmission({14200000, 45, 0, 30, "r1"});
        map.AddTransmission({14203500, 30, 0, 30, "r2"});
        map.AddTransmission({14260000, 50, 0, 30, "r3"});
        map.AddTransmission({14261500, 25, 0, 30, "r4"});
        map.SetCall("r1", "K1ABC");
        map.MarkWorked("r3", "DL1XYZ");
        vfo.SetFrequency(14200000);
        vfo.HoldRunFrequency(14320000);
        widget.resize(800, 120);
        widget.SetTime(10);
    }
    // The widget works on this very map and VFO, so they are declared first: members are built in
    // this order and destroyed in reverse.
    CBandMap map;
    CVfo vfo;
    CBandMapWidget widget;
};

TEST_F(BandMapWidgetTest, KeysAndTheWheelTuneTheVfoAndTheModelFollows) {
    QSignalSpy tuned(&widget, &CBandMapWidget::tuned);
    // Each row starts where the one before ended. From 14201000, Ctrl+Right jumps to r2 at
    // 14203500 and then to r3 at 14260000; Home goes to the run frequency set in the fixture.
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        qint64 hz;
    } cases[] = {
        {Qt::Key_Right, Qt::NoModifier, 14200050},
        {Qt::Key_Left, Qt::NoModifier, 14200000},
        {Qt::Key_PageUp, Qt::NoModifier, 14201000},
        {Qt::Key_Right, Qt::ControlModifier, 14203500},
        {Qt::Key_Right, Qt::ControlModifier, 14260000},
        {Qt::Key_Left, Qt::ControlModifier, 14203500},
        {Qt::Key_PageDown, Qt::NoModifier, 14202500},
        {Qt::Key_Home, Qt::NoModifier, 14320000},
    };
    for (const auto& c : cases) {
        QTest::keyClick(&widget, Qt::Key(c.key), c.mods);
        EXPECT_EQ(vfo.Frequency(), c.hz) << c.key;
        EXPECT_EQ(map.Vfo(), c.hz) << c.key;
        // Taking the last entry of an empty spy is not allowed, so a missing signal has to end the
        // test here.
        ASSERT_FALSE(tuned.isEmpty());
        EXPECT_EQ(tuned.takeLast().at(0).toLongLong(), c.hz);
    }
    vfo.SetFrequency(14200000);
    const QPointF at(100, 50);
    // Qt reports 120 units of angle per wheel notch, so 360 is three notches, or 3 * 50 Hz.
    QWheelEvent up(at, widget.mapToGlobal(at), QPoint(), QPoint(0, 360), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &up);
    EXPECT_EQ(vfo.Frequency(), 14200150) << "three notches, three fine steps";
    QWheelEvent half(at, widget.mapToGlobal(at), QPoint(), QPoint(0, -60), Qt::NoButton,
                     Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &half);
    EXPECT_EQ(vfo.Frequency(), 14200150) << "half a notch waits for the other half";
    // The same event again: -60 and -60 make one full notch down, 14200150 - 1000.
    QApplication::sendEvent(&widget, &half);
    EXPECT_EQ(vfo.Frequency(), 14199150) << "Ctrl with the wheel: a coarse step";
}

TEST_F(BandMapWidgetTest, SaysTheFrequencyAndTheStationUnderTheVfo) {
    QSignalSpy said(&widget, &CBandMapWidget::described);
    // The distance runs from the VFO to the station: at 14200450 K1ABC on 14200000 is 450 Hz down,
    // at 14203000 r2 on 14203500 is 500 Hz up.
    const struct {
        qint64 hz;
        const char* text;
    } cases[] = {
        {14200000, "14200.0 kHz, K1ABC on frequency"},
        {14200450, "14200.45 kHz, K1ABC 450 Hz down"},
        {14203000, "14203.0 kHz, a station 500 Hz up"},
        {14259995, "14259.995 kHz, DL1XYZ 5 Hz up, worked"},
        {14260000, "14260.0 kHz, DL1XYZ on frequency, worked"},
        {14240000, "14240.0 kHz, no station"},
    };
    for (const auto& c : cases) {
        vfo.SetFrequency(c.hz);
        // The VFO was moved directly and not through the widget, so the map has to be told by
        // hand.
        map.SetVfo(c.hz, 300, 2700);
        QTest::keyClick(&widget, Qt::Key_Space);
        ASSERT_EQ(said.size(), 1) << c.hz;
        // Taking the entry out empties the spy, which lets each row expect exactly one.
        EXPECT_EQ(said.takeFirst().at(0).toString().toStdString(), c.text);
        EXPECT_EQ(widget.accessibleDescription().toStdString(), c.text);
    }
    EXPECT_EQ(widget.accessibleName().toStdString(), "Band map");
    EXPECT_EQ(widget.focusPolicy(), Qt::StrongFocus);
}

TEST_F(BandMapWidgetTest, DrawsSignalsTheVfoAndKnownCalls) {
    const QImage image = widget.grab().toImage();
    const QString path = QStringLiteral(VOXHIVE_BINARY_DIR "/bandmap.png");
    EXPECT_TRUE(image.save(path));
    // 200 kHz over 800 pixels is 250 Hz a pixel: 14200000 falls on column 200.
    auto column = [&](qint64 hz) { return int((hz - 14150000) * 800 / 200000); };
    auto colourAt = [&](int x, int y) { return QColor(image.pixel(x, y)); };
    // Row 100 of the 120, the foot of the trace; the probes at base - 20 look at row 80.
    const int base = 120 - 18 - 2;
    // The trace rises over a signal's sideband and lies flat where none is.
    EXPECT_GT(colourAt(column(14260000 + 1500), base - 20).green(), 120);
    EXPECT_LT(colourAt(column(14230000), base - 20).green(), 60);
    // The VFO's red line.
    const QColor vfoLine = colourAt(column(14200000), 40);
    EXPECT_GT(vfoLine.red(), 200);
    EXPECT_LT(vfoLine.green(), 120);
    // Calls only where known: some light pixels in the label rows over r1 and
    // r3, none over r2 who is unknown.
    auto lightIn = [&](qint64 hz) {
        int n = 0;
        // Centred 1500 Hz above the dial, in the middle of the sideband: 14260000 gives column
        // 446, searched 12 pixels to either side.
        const int x0 = column(hz + 1500);
        for (int x = x0 - 12; x <= x0 + 12; ++x)
            for (int y = 0; y < 26; ++y) n += qGray(image.pixel(x, y)) > 110;
        return n;
    };
    EXPECT_GT(lightIn(14260000), 10);
    // The windows are centred on columns 206 and 202 and overlap, so a label set slightly to the
    // left is still found.
    EXPECT_GT(lightIn(14200000) + lightIn(14199000), 10);
    EXPECT_EQ(lightIn(14230000), 0);
}

}  // namespace
