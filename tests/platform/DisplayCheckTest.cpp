// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/DisplayCheck.h"

namespace {

// Checks which kind of display a start needs, worked out from two environment values, and that an
// X display which cannot be reached is reported as such.
struct NeedCase {
    const char* platform;  // QT_QPA_PLATFORM, null when unset
    const char* wayland;   // WAYLAND_DISPLAY, null when unset
    DisplayNeed need;
};

// The first name in a semicolon list decides, without its options after a colon: "wayland-egl;xcb"
// gives kOther, "xcb:nograb" gives kX11. An empty value counts as unset. The whole name has to
// match, so "xcbx" is not xcb.
const NeedCase kNeedCases[] = {
    {nullptr, nullptr, DisplayNeed::kX11},
    {"", nullptr, DisplayNeed::kX11},
    {nullptr, "", DisplayNeed::kX11},
    {nullptr, "wayland-0", DisplayNeed::kOther},
    {"xcb", "wayland-0", DisplayNeed::kX11},
    {"xcb:nograb", nullptr, DisplayNeed::kX11},
    {"xcb;offscreen", nullptr, DisplayNeed::kX11},
    {"wayland", nullptr, DisplayNeed::kOther},
    {"wayland-egl;xcb", nullptr, DisplayNeed::kOther},
    {"offscreen", nullptr, DisplayNeed::kNone},
    {"vnc:size=800x600", nullptr, DisplayNeed::kNone},
    {"xcbx", nullptr, DisplayNeed::kNone},
};

}  // namespace

TEST(DisplayCheck, OnlyQtsXPlatformIsCheckedFirst) {
    for (const NeedCase& c : kNeedCases) {
        EXPECT_EQ(DisplayNeeded(c.platform, c.wayland), c.need)
            << (c.platform ? c.platform : "(unset)") << " / "
            << (c.wayland ? c.wayland : "(unset)");
    }
}

TEST(DisplayCheck, NoDisplayNameOrNoServerCannotBeOpened) {
    EXPECT_FALSE(CanOpenX11Display(nullptr));
    EXPECT_FALSE(CanOpenX11Display(""));
    // A display number no server listens on, and a name that is no display.
    EXPECT_FALSE(CanOpenX11Display(":65000"));
    EXPECT_FALSE(CanOpenX11Display("not a display"));
}
