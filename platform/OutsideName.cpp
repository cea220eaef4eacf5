// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/OutsideName.h"

#include <cstddef>

// Byte-level checks on names and texts, each a single pass that holds no state and returns at the
// first byte that settles the answer. The UTF-8 check decodes each sequence to its code point,
// while the control check looks only at byte patterns and accepts malformed text. The voice-name
// check needs neither, since its short list of permitted ASCII characters shuts out both cases.
bool IsUtf8Text(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t more = 0;
        char32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            more = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // The last byte the lead announces sits at i + more, so a sequence cut off by the end of
        // the text fails here and the loop below stays in range.
        if (i + more >= text.size()) return false;
        for (std::size_t k = 1; k <= more; ++k) {
            const auto d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            code = code << 6 | (d & 0x3F);
        }
        // Indexed by the number of continuation bytes: C0 80 decodes to 0 with one such byte,
        // below 0x80, and is refused as overlong.
        static const char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (code < kLeast[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

bool HasControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return true;
        // U+0080..U+009F in UTF-8.
        if (c == 0xC2 && i + 1 < text.size()) {
            const auto d = static_cast<unsigned char>(text[i + 1]);
            if (d >= 0x80 && d < 0xA0) return true;
        }
    }
    return false;
}

bool IsVoiceNameText(std::string_view name) {
    if (name.empty() || name.size() > kMaxVoiceNameLength) return false;
    std::size_t partStart = 0;
    // Running i up to size() closes the last part too: "en+" ends with an empty part and is
    // refused.
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/' || name[i] == '+') {
            const std::string_view part = name.substr(partStart, i - partStart);
            if (part.empty() || part == "." || part == "..") return false;
            partStart = i + 1;
            continue;
        }
        const char c = name[i];
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!plain) return false;
    }
    return true;
}
