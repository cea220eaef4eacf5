// SPDX-License-Identifier: GPL-3.0-or-later
// Text from a file as it is shown: controls written out, long text cut.

#include "platform/ShownText.h"

#include <gtest/gtest.h>

namespace {

TEST(ShownText, ControlsAreWrittenOutAndLongTextCutByCharacters) {
    using namespace std::string_literals;
    const struct {
        std::string text;
        size_t most;
        std::string shown;
    } cases[] = {
        {"K1ABC", kShownTextWhole, "K1ABC"},
        {"a\0b"s, kShownTextWhole, "a\\0b"},
        {"tab\there\r\nnext", kShownTextWhole, "tab\\there\\r\\nnext"},
        {"\x1b[2J\x7f", kShownTextWhole, "\\x1b[2J\\x7f"},
        // U+009B, the one-byte escape of some terminals, and a plain U+00E9.
        {"\xc2\x9b"
         "31m \xc3\xa9",
         kShownTextWhole, "\\u009b31m \xc3\xa9"},
        {"abcdef", 3, "abc..."},
        {"abc", 3, "abc"},
        // Cut between characters, never inside one.
        {"\xc3\xa9\xc3\xa9\xc3\xa9", 2, "\xc3\xa9\xc3\xa9..."},
        {std::string(1'000'000, 'x') + "\0"s, 5, "xxxxx..."},
        // Stray continuation bytes are cut as characters too.
        {"\xff" + std::string(1'000'000, '\x99'), 3, "\xff\x99\x99..."},
        {"\xc3\xa9\x99\x99", 2, "\xc3\xa9\x99..."},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownText(c.text, c.most), c.shown) << c.text;
}

}  // namespace
