// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workspace/WindowLayout.h"

namespace {

// A 1366x768 screen with a panel of 32 pixels at the bottom, the main window
// centred on it as it starts.
const WindowRect kScreen{0, 0, 1366, 736};
// Leaves 503 pixels free on either side, 318 above and 286 below, the numbers the cases here are
// built on.
const WindowRect kMain{503, 318, 360, 132};

// The gap keeps its default, so the tests read it from the request instead of repeating a number.
// The minimum of 200x150 is the floor for shrinking.
PlaceRequest Request(int w, int h, std::vector<WindowRect> taken = {}) {
    PlaceRequest q;
    q.screen = kScreen;
    q.main = kMain;
    q.taken = std::move(taken);
    q.width = w;
    q.height = h;
    q.minWidth = 200;
    q.minHeight = 150;
    return q;
}

void ExpectClear(const WindowRect& r, const PlaceRequest& q) {
    EXPECT_TRUE(r.Inside(q.screen)) << r.x << "," << r.y << " " << r.w << "x" << r.h;
    EXPECT_FALSE(r.Overlaps(q.main));
    for (const WindowRect& t : q.taken) EXPECT_FALSE(r.Overlaps(t));
}

TEST(WindowLayoutTest, GoesRightOfTheMainWindowThenLeftThenBelow) {
    const PlaceRequest first = Request(480, 700);
    const WindowRect sheet = PlaceBeside(first);
    ExpectClear(sheet, first);
    EXPECT_EQ(sheet.x, kMain.Right() + first.gap);
    EXPECT_EQ(sheet.w, 480);
    EXPECT_EQ(sheet.h, 700);

    // The right side is 503 wide and the sheet takes 480 of it, so the next window has to go left.
    const PlaceRequest second = Request(480, 600, {sheet});
    const WindowRect review = PlaceBeside(second);
    ExpectClear(review, second);
    EXPECT_EQ(review.Right(), kMain.x - second.gap);

    // Both sides are now taken, but 360 wide fits under the main window between its neighbours,
    // and 250 high fits in the 286 below.
    const PlaceRequest third = Request(360, 250, {sheet, review});
    const WindowRect receiver = PlaceBeside(third);
    ExpectClear(receiver, third);
    EXPECT_GE(receiver.y, kMain.Bottom() + third.gap);
}

TEST(WindowLayoutTest, ShrinksToFitRatherThanCover) {
    // Both sides taken, the room below the main window 278 pixels high.
    const WindowRect right{871, 0, 495, 736};
    const WindowRect left{0, 0, 495, 736};
    // The free column between the two is 376 wide, from 495 to 871, so the width of 360 fits. The
    // height of 400 fits neither above nor below the main window and has to give way.
    const PlaceRequest q = Request(360, 400, {right, left});
    const WindowRect r = PlaceBeside(q);
    ExpectClear(r, q);
    EXPECT_LT(r.h, 400);
    EXPECT_GE(r.h, q.minHeight);
}

TEST(WindowLayoutTest, NoRoomAtAllCoversTheLeastAndStaysOnScreen) {
    const WindowRect whole{0, 0, 1366, 318};
    const WindowRect low{0, 450, 1366, 286};
    const WindowRect sides{0, 318, 495, 132};
    const WindowRect side2{871, 318, 495, 132};
    // Together with the main window these leave only two strips free, each 8 wide and 132 high,
    // too small for the minimum of 200x150. Some overlap cannot be avoided, so the smallest
    // allowed size is expected.
    const PlaceRequest q = Request(400, 400, {whole, low, sides, side2});
    const WindowRect r = PlaceBeside(q);
    EXPECT_TRUE(r.Inside(q.screen));
    EXPECT_EQ(r.w, q.minWidth);
    EXPECT_EQ(r.h, q.minHeight);
}

TEST(WindowLayoutTest, KeptPlaceIsUsedOnlyWhileFree) {
    const PlaceRequest q = Request(300, 300, {{1000, 0, 300, 300}});
    struct Case {
        std::string what;
        WindowRect kept;
        bool free;
    };
    // Right() is the first column outside a rectangle: a place starting at 863 touches the main
    // window without overlapping it. The place at 1200 would end at 1500, past the screen's 1366.
    // An empty rectangle covers nothing, yet is refused.
    const std::vector<Case> cases = {
        {"clear of all", {0, 0, 300, 300}, true},
        {"touching the main window's edge", {kMain.Right(), kMain.y, 300, 300}, true},
        {"over the main window", {kMain.x + 10, kMain.y + 10, 300, 300}, false},
        {"over another window", {900, 100, 300, 300}, false},
        {"partly off the screen", {1200, 400, 300, 300}, false},
        {"off to the left", {-50, 0, 300, 300}, false},
        {"empty", {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceStillFree(c.kept, q), c.free) << c.what;
}

TEST(WindowLayoutTest, ScreenWithAnOriginElsewhere) {
    // A second screen to the right of the first: the place is on it.
    PlaceRequest q = Request(400, 500);
    // Screen and main window both move by 1920, so a result reckoned from zero would fail the
    // Inside check.
    q.screen = {1920, 0, 1366, 768};
    q.main = {1920 + 503, 318, 360, 132};
    const WindowRect r = PlaceBeside(q);
    ExpectClear(r, q);
    EXPECT_EQ(r.x, q.main.Right() + q.gap);
}

}  // namespace
