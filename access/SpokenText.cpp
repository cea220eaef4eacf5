// SPDX-License-Identifier: GPL-3.0-or-later
#include "access/SpokenText.h"

#include <cstdlib>

// Marks the units for lupdate under Qt's own name (the windows say them in
// their language); this file links no Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

std::string SpokenUnit(std::string_view unit, int value) {
    const bool one = value == 1 || value == -1;  // std::abs(INT_MIN) is undefined
    if (unit == "Hz") return QT_TRANSLATE_NOOP("SpokenText", "hertz");
    if (unit == "dB")
        return one ? QT_TRANSLATE_NOOP("SpokenText", "decibel")
                   : QT_TRANSLATE_NOOP("SpokenText", "decibels");
    if (unit == "s")
        return one ? QT_TRANSLATE_NOOP("SpokenText", "second")
                   : QT_TRANSLATE_NOOP("SpokenText", "seconds");
    if (unit == "%") return QT_TRANSLATE_NOOP("SpokenText", "percent");
    return std::string(unit);
}

// The unit gets the signed value, so -1 with "dB" becomes "minus 1 decibel". Minus is spoken
// whatever signedValue says; the flag only adds "plus".
std::string SpokenQuantity(int value, std::string_view unit, bool signedValue) {
    std::string text;
    if (value < 0) {
        text = "minus ";
    } else if (value > 0 && signedValue) {
        text = "plus ";
    }
    // Negated as a wider type: the smallest int has no positive counterpart.
    text += std::to_string(std::llabs(static_cast<long long>(value)));
    const std::string spoken = SpokenUnit(unit, value);
    // An empty unit must not leave a trailing space.
    if (!spoken.empty()) text += " " + spoken;
    return text;
}

std::string NameWithValue(std::string_view name, int value, std::string_view unit,
                          bool signedValue) {
    return std::string(name) + " " + SpokenQuantity(value, unit, signedValue);
}
