// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QSet>
#include <QSize>

#include "res/Icons.h"
#include "res/Resource.h"
#include "res/icons/app.xpm"

namespace {

// Checks the icon set against a table giving each picture's number and expected traits. Every test
// loads icons by number and examines either the sizes they offer or the pixels of one rendered
// size. The table's flags choose which checks apply: images of 16 are examined only where they
// exist, and the light and shadow of the edges only on button faces. The application icon has a
// test of its own for its larger, smoothly drawn sizes.
struct Picture {
    int id;
    const char* name;
    bool sunken;      // the active face of a button
    bool hasSmall;    // carries a 16 x 16 image too
    bool buttonFace;  // every picture but the application icon
};

const Picture kPictures[] = {
    {IDI_APP, "IDI_APP", false, true, false},
    {IDI_PLAY, "IDI_PLAY", false, true, true},
    {IDI_RECORD, "IDI_RECORD", false, true, true},
    {IDI_RECORD_ON, "IDI_RECORD_ON", true, true, true},
    {IDI_SAVE, "IDI_SAVE", false, true, true},
    {IDI_STOP, "IDI_STOP", false, true, true},
    {IDI_PLAY_ON, "IDI_PLAY_ON", true, true, true},
    {IDI_START, "IDI_START", false, false, true},
    {IDI_START_ON, "IDI_START_ON", true, false, true},
    {IDI_STOP_ON, "IDI_STOP_ON", true, false, true},
    {IDI_SAVE_ON, "IDI_SAVE_ON", true, false, true},
    {IDI_DELETE_ON, "IDI_DELETE_ON", true, false, true},
    {IDI_DELETE, "IDI_DELETE", false, true, true},
};

// A QIcon may hand back a pixmap smaller than asked for, so callers that depend on the size check
// it. The fixed format gives plain alpha values and lets two images be compared directly.
QImage ImageOf(const QIcon& icon, int size) {
    return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The first opaque pixel met walking from (x, y) in steps of (dx, dy).
QRgb FirstOpaque(const QImage& image, int x, int y, int dx, int dy) {
    while (image.valid(x, y)) {
        QRgb p = image.pixel(x, y);
        // Partly transparent pixels are passed over, so a soft edge is not taken for the face.
        if (qAlpha(p) == 255) return p;
        x += dx;
        y += dy;
    }
    // Records a failure without stopping the test; the 0 returned then counts as black in the
    // caller's sum.
    ADD_FAILURE() << "no opaque pixel on the line";
    return 0;
}

}  // namespace

TEST(Icons, EveryPictureLoadsAtFullSizeOnATransparentGround) {
    for (const Picture& p : kPictures) {
        SCOPED_TRACE(p.name);
        QIcon icon = LoadIconById(p.id);
        ASSERT_FALSE(icon.isNull());
        ASSERT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
        for (int size : {16, 32}) {
            // Without its own image of 16 the icon would be scaled down from 32, and the colours
            // counted would be the scaler's.
            if (size == 16 && !p.hasSmall) continue;
            QImage image = ImageOf(icon, size);
            ASSERT_EQ(image.size(), QSize(size, size));
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
            EXPECT_EQ(qAlpha(image.pixel(size - 1, size - 1)), 0);
            QSet<QRgb> colours;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) colours.insert(image.pixel(x, y));
            }
            // The transparent ground counts as a colour here. At least 3 therefore means two drawn
            // colours besides it, which a blank or one-coloured picture fails.
            EXPECT_LE(colours.size(), 16);
            EXPECT_GE(colours.size(), 3) << "size " << size;
        }
    }
}

TEST(Icons, SmallImageExactlyForTheListedGroups) {
    for (const Picture& p : kPictures) {
        // Equality works both ways: a small image that is missing fails, and so does one the table
        // does not list.
        EXPECT_EQ(LoadIconById(p.id).availableSizes().contains(QSize(16, 16)), p.hasSmall)
            << p.name;
    }
}

TEST(Icons, RaisedFaceLightAtUpperLeftSunkenTheReverse) {
    for (const Picture& p : kPictures) {
        if (!p.buttonFace) continue;
        QIcon icon = LoadIconById(p.id);
        for (int size : {16, 32}) {
            if (size == 16 && !p.hasSmall) continue;
            SCOPED_TRACE(std::string(p.name) + " at " + std::to_string(size));
            QImage image = ImageOf(icon, size);
            int mid = size / 2;
            // Sums the grey of the left and top edges, each met at its middle. At size 32 the
            // walks start at (0, 16) going right and (16, 0) going down; the opposite pair starts
            // at (31, 16) and (16, 31).
            int upperLeft =
                qGray(FirstOpaque(image, 0, mid, 1, 0)) + qGray(FirstOpaque(image, mid, 0, 0, 1));
            int lowerRight = qGray(FirstOpaque(image, size - 1, mid, -1, 0)) +
                             qGray(FirstOpaque(image, mid, size - 1, 0, -1));
            if (p.sunken) {
                EXPECT_LT(upperLeft, lowerRight);
            } else {
                EXPECT_GT(upperLeft, lowerRight);
            }
        }
    }
}

TEST(Icons, UnknownNumberGivesANullIcon) {
    EXPECT_TRUE(LoadIconById(0).isNull());
    EXPECT_TRUE(LoadIconById(IDI_APP + 1).isNull());
}

TEST(Icons, AppIconKeepsItsPixelPicturesAndIsDrawnFromItsVectorPictureAboveThem) {
    const QIcon icon = LoadIconById(IDI_APP);
    for (int size : {48, 64, 128, 256}) {
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    }
    // The two pixel pictures stay what the window shows at 16 and 32.
    const QImage small = ImageOf(icon, 32);
    // Compares every pixel with the compiled-in picture, so a 32 image redrawn from the vector
    // picture would fail.
    EXPECT_EQ(small, QImage(app_xpm).convertToFormat(QImage::Format_ARGB32));
    // Large, the bolt has smooth edges: many pixels only partly covered.
    const QImage large = ImageOf(icon, 256);
    int partial = 0;
    for (int y = 0; y < large.height(); ++y) {
        for (int x = 0; x < large.width(); ++x) {
            const int a = qAlpha(large.pixel(x, y));
            // Fully clear and fully opaque pixels are left out; only the blended ones along an
            // edge count.
            if (a > 0 && a < 255) ++partial;
        }
    }
    EXPECT_GT(partial, 300);
}
