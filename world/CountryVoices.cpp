// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/CountryVoices.h"

namespace {

// Measured with bench CountryVoices (24 calls and exchanges a voice, words
// right in percent; the least clear English accent a caller speaks,
// gmw/en-029 at 44, less 3, sets the bar). Passed: ira/fa 70, inc/ur 69,
// zle/uk 69, ccs/ka 68, grk/el 68, tai/th 68, zle/ru 68, trk/kk 68,
// inc/bn 67, ko 67, ine/hy 67, inc/hi 67, sem/ar 66, inc/ne 66, inc/gu 66,
// dra/ta 66, dra/te 66, inc/si 66, sit/cmn 65, dra/kn 65, sem/am 64,
// dra/ml 63, zls/bg 63, sit/yue 63, aav/vi 50 (English: en-US 78, en 66,
// en-GB-x-rp 66, en-GB-scotland 45). Most of these say a word in the Latin
// alphabet by English rules in their own voice. The languages written in the Latin
// alphabet say the English words by their own spelling and fail: gmw/af 39,
// roa/fr 26, roa/pt 21, urj/hu 20, zlw/cs 20, gmw/de 20, gmq/sv 19,
// roa/it 19, zlw/pl 18, gmw/nl 18, trk/tr 17, roa/es 17, urj/fi 17; so do
// sem/he 12, zle/be 12 (no full dictionary), jpx/ja 12. Their countries'
// callers speak English.
// clang-format off
constexpr CountryVoiceShare kTable[] = {
    {"UA", "zle/ru", 100}, {"UA9", "zle/ru", 100}, {"UA2", "zle/ru", 100}, {"R1FJ", "zle/ru", 100},
    {"EU", "zle/ru", 100}, {"UN", "zle/ru", 60}, {"UN", "trk/kk", 40}, {"UK", "zle/ru", 100},
    {"EX", "zle/ru", 100}, {"EY", "zle/ru", 100}, {"EZ", "zle/ru", 100},
    {"UR", "zle/uk", 100}, {"4L", "ccs/ka", 100}, {"EK", "ine/hy", 100}, {"LZ", "zls/bg", 100},
    {"SV", "grk/el", 100}, {"SV5", "grk/el", 100}, {"SV9", "grk/el", 100}, {"SV/A", "grk/el", 100},
    {"5B", "grk/el", 100},
    {"BY", "sit/cmn", 100}, {"BV", "sit/cmn", 100}, {"VR", "sit/yue", 100}, {"XX9", "sit/yue", 100},
    {"HL", "ko", 100}, {"3W", "aav/vi", 100}, {"HS", "tai/th", 100},
    {"VU", "inc/hi", 50}, {"VU", "dra/ta", 10}, {"VU", "dra/te", 10}, {"VU", "dra/kn", 10},
    {"VU", "dra/ml", 10}, {"VU", "inc/gu", 10}, {"VU4", "inc/hi", 100}, {"VU7", "inc/hi", 100},
    {"4S", "inc/si", 100}, {"AP", "inc/ur", 100}, {"S2", "inc/bn", 100}, {"9N", "inc/ne", 100},
    {"EP", "ira/fa", 100}, {"ET", "sem/am", 100},
    {"A4", "sem/ar", 100}, {"A6", "sem/ar", 100}, {"A7", "sem/ar", 100}, {"A9", "sem/ar", 100},
    {"HZ", "sem/ar", 100}, {"7X", "sem/ar", 100}, {"SU", "sem/ar", 100}, {"CN", "sem/ar", 100},
    {"OD", "sem/ar", 100}, {"JY", "sem/ar", 100}, {"YI", "sem/ar", 100}, {"9K", "sem/ar", 100},
    {"3V", "sem/ar", 100}, {"5A", "sem/ar", 100}, {"YK", "sem/ar", 100}, {"7O", "sem/ar", 100},
    {"ST", "sem/ar", 100},
    {"GM", "gmw/en-GB-scotland", 100},
    {"8P", "gmw/en-029", 100}, {"9Y", "gmw/en-029", 100}, {"J3", "gmw/en-029", 100},
    {"J6", "gmw/en-029", 100}, {"J7", "gmw/en-029", 100}, {"J8", "gmw/en-029", 100},
    {"V2", "gmw/en-029", 100}, {"V4", "gmw/en-029", 100}, {"VP2E", "gmw/en-029", 100},
    {"VP2M", "gmw/en-029", 100}, {"VP2V", "gmw/en-029", 100}, {"VP5", "gmw/en-029", 100},
    {"VP9", "gmw/en-029", 100}, {"6Y", "gmw/en-029", 100}, {"C6", "gmw/en-029", 100},
    {"ZF", "gmw/en-029", 100}, {"KP2", "gmw/en-029", 100}, {"8R", "gmw/en-029", 100},
};
// clang-format on

}  // namespace

std::span<const CountryVoiceShare> CountryVoiceTable() { return kTable; }

std::string_view CountryVoiceFor(std::string_view prefix, int draw) {
    int below = 0;
    for (const CountryVoiceShare& row : kTable) {
        if (row.prefix != prefix) continue;
        below += row.percent;
        if (draw < below) return row.voice;
    }
    return {};
}
