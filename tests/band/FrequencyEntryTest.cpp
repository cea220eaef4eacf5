// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "band/FrequencyEntry.h"

namespace {

// Checks how ParseTypedFrequency sorts typed text three ways: a frequency, something for the call
// field, or a refusal with a reason. The output frequency is written only for the first, and the
// error must stay empty then.
TEST(FrequencyEntry, TakesWhatLoggersTake) {
    // The size of the number decides the unit: 14205 is read as kHz and 14.205 as MHz, both
    // 14205000 Hz. Blanks around it are ignored.
    const struct {
        const char* text;
        std::int64_t hz;
    } cases[] = {
        {"14205", 14205000},   {"14205.5", 14205500},  {"7050", 7050000},
        {" 14250 ", 14250000}, {"14.205", 14205000},   {"3.7", 3700000},
        {"1800", 1800000},     {"28500.05", 28500050}, {"50125", 50125000},
    };
    for (const auto& c : cases) {
        std::int64_t hz = 0;
        std::string error;
        EXPECT_EQ(ParseTypedFrequency(c.text, hz, error), EFrequencyEntry::Frequency) << c.text;
        EXPECT_EQ(hz, c.hz) << c.text;
        EXPECT_TRUE(error.empty()) << c.text;
    }
}

TEST(FrequencyEntry, CallsAreLeftToTheCallField) {
    for (const char* text : {"", "  ", "K1ABC", "DL1ABC/P", "9A1A", "14205K", "?"}) {
        // 77 is a marker no parse would give, so any write to hz shows up.
        std::int64_t hz = 77;
        std::string error;
        EXPECT_EQ(ParseTypedFrequency(text, hz, error), EFrequencyEntry::NotFrequency) << text;
        EXPECT_EQ(hz, 77) << text;
    }
}

TEST(FrequencyEntry, RefusesWithAReasonThatQuotesTheText) {
    // Both decimal rows ask for a tenth of a hertz, 14205.0001 in kHz and 14.2050001 in MHz, but
    // each unit has its own message.
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"1420", "outside"},
        {"99999", "outside"},
        {"142050", "too long"},
        {"14.2.05", "not a frequency"},
        {".", "not a frequency"},
        {".5", "not a frequency"},
        {"14205.0001", "finer than 1 Hz"},
        {"14.2050001", "too many decimals"},
    };
    for (const auto& c : cases) {
        std::int64_t hz = 77;
        std::string error;
        EXPECT_EQ(ParseTypedFrequency(c.text, hz, error), EFrequencyEntry::Refused) << c.text;
        EXPECT_EQ(hz, 77) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << ": " << error;
        // The typed text itself must be in the message, so the user sees what was refused.
        EXPECT_NE(error.find(c.text), std::string::npos) << c.text << ": " << error;
    }
}

}  // namespace
