// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "platform/OutsideName.h"

namespace {

// Runs byte strings through three yes-or-no checks on text, one row per case, with the expected
// answers beside each. The UTF-8 check and the control check answer separately: a line feed is
// good UTF-8 and a control, while a broken sequence is bad UTF-8 and counts as no control. The
// voice name check is far narrower and refuses even a well-formed two-byte letter.
TEST(OutsideName, TellsUtf8AndControlCharacters) {
    const struct {
        // A std::string keeps its length, so the row built with 4 bytes holds K, 1, NUL and A;
        // read as a plain C string it would end after K1 and have no control in it.
        std::string text;
        bool utf8;
        bool control;
    } cases[] = {
        {"DL2ABC", true, false},
        {"K\xC3\xB6ln", true, false},       // two-byte letter
        {"\xE2\x82\xAC", true, false},      // euro sign
        {"\xF0\x9F\x93\xBB", true, false},  // four bytes
        {"K1\xFF"
         "ABC",
         false, false},                      // a byte no UTF-8 has
        {"K1\xC3", false, false},            // cut short at the end
        {"\xC0\xAF", false, false},          // overlong "/"
        {"\xED\xA0\x80", false, false},      // a surrogate
        {"\xF4\x90\x80\x80", false, false},  // past U+10FFFF
        {"K1\nABC", true, true},
        {"K1\tABC", true, true},
        {"K1\x1b[31m", true, true},
        {std::string("K1\0A", 4), true, true},
        {"K1\x7F", true, true},
        {"K1\xC2\x9B", true, true},  // C1 CSI
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsUtf8Text(c.text), c.utf8) << c.text;
        EXPECT_EQ(HasControlCharacter(c.text), c.control) << c.text;
    }
}

// Length is tried on both sides of the limit: 40 letters pass and 41 fail. The row with a plus is
// 10 + 37 = 47 characters and fails although no part between its separators is over 40.
TEST(OutsideName, AVoiceNameIsNeverAPathNorLong) {
    const struct {
        std::string name;
        bool good;
    } cases[] = {
        {"gmw/en-US", true},
        {"gmw/en-GB-x-rp+m3", true},
        {"slt", true},
        {"kal16", true},
        {std::string(40, 'a'), true},
        {std::string(41, 'a'), false},
        {"gmw/en-US+" + std::string(37, 'm'), false},  // 47 characters
        {"../../../../../../etc/passwd", false},
        {"/etc/passwd", false},
        {"gmw/./en", false},
        {"gmw//en", false},
        {"gmw/en/", false},
        {"gmw/en+", false},
        {"", false},
        {"gmw/en US", false},
        {"gmw/en\n", false},
        {"gmw/en;id", false},
        {"$(id)", false},
        {"gmw/\xC3\xA9", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsVoiceNameText(c.name), c.good) << c.name;
}

}  // namespace
