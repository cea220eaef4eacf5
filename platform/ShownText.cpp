// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ShownText.h"

#include <algorithm>

// Copies the text byte by byte, writing control characters as escapes and counting characters
// rather than bytes for the cut. The count of announced continuation bytes keeps a cut from
// falling inside a well-formed UTF-8 character. An escape counts as the one character it stands
// for, so the result can be longer than maxChars.
std::string ShownText(std::string_view text, size_t maxChars) {
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    // Only a first guess at four bytes a character; the whole-text value is kept out of the
    // multiplication, which would wrap.
    out.reserve(std::min(text.size(), maxChars == kShownTextWhole ? text.size() : maxChars * 4));
    size_t chars = 0;
    int follow = 0;  // continuation bytes the last lead byte announced
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A character begins at any byte but a continuation byte that a lead
        // byte announced: a run of stray ones is cut like any other text.
        const bool continues = (c & 0xC0) == 0x80 && follow > 0;
        follow = continues   ? follow - 1
                 : c >= 0xF5 ? 0
                 : c >= 0xF0 ? 3
                 : c >= 0xE0 ? 2
                 : c >= 0xC2 ? 1
                             : 0;
        // Tested before the count goes up: with maxChars 2, "abc" becomes "ab..." while "ab" stays
        // as it is.
        if (!continues && chars++ == maxChars) {
            out += "...";
            break;
        }
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            const auto code = static_cast<unsigned char>(text[++i]);
            follow = 0;
            out += "\\u00";
            out += kHex[code >> 4];
            out += kHex[code & 15];
            continue;
        }
        if (c >= 0x20 && c != 0x7F) {
            out += static_cast<char>(c);
            continue;
        }
        switch (c) {
            case 0:
                out += "\\0";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += "\\x";
                out += kHex[c >> 4];
                out += kHex[c & 15];
        }
    }
    return out;
}
