// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "recognition/AnswerResult.h"
#include "recognition/ExchangeWords.h"
#include "support/SpokenAnswers.h"

namespace {

// ReadAnswer has to find where the call ends, as digits of the call, report and serial run
// together. In "whiskey five five nine five nine one" the call could be W559 with serial 1, or W5
// with serial 591, and the second is taken. In "whiskey five nine five nine one" W alone is no
// call, so W59 with serial 1 is what remains.
TEST(AnswerResultTest, WordsReadAsTheTextTheSessionTakes) {
    struct Case {
        const char* words;
        AnswerKind kind;
        // A message has one fixed text: a CQ reads as "CQ" without the call that was said after
        // it.
        const char* text;
        // The other station's call. It stays empty when the operator says his own, though the text
        // then holds that call.
        const char* call;
        // The digits as they were said, leading zeros kept, so "zero one two" is "012" and not 12.
        const char* number;
    } cases[] = {
        {"kilo one alpha bravo charlie five nine zero one two", AnswerKind::kExchange,
         "K1ABC 59 012", "K1ABC", "012"},
        // Of two readings, the one with a serial of three digits.
        {"whiskey five five nine five nine one", AnswerKind::kExchange, "W5 59 591", "W5", "591"},
        {"whiskey five nine five nine one", AnswerKind::kExchange, "W59 59 1", "W59", "1"},
        {"whiskey five november november five nine one two three four", AnswerKind::kExchange,
         "W5NN 59 1234", "W5NN", "1234"},
        {"kilo one alpha bravo charlie stroke papa five nine zero zero nine", AnswerKind::kExchange,
         "K1ABC/P 59 009", "K1ABC/P", "009"},
        {"kilo one alpha bravo charlie", AnswerKind::kCall, "K1ABC", "K1ABC", ""},
        {"delta lima two x-ray yankee zulu", AnswerKind::kMyCall, "DL2XYZ", "", ""},
        {"again", AnswerKind::kAgain, "AGN", "", ""},
        {"q r z", AnswerKind::kQrz, "QRZ", "", ""},
        {"c q contest delta lima two x-ray yankee zulu", AnswerKind::kCq, "CQ", "", ""},
        {"thank you", AnswerKind::kThanks, "TU", "", ""},
        {"", AnswerKind::kNone, "", "", ""},
        {"five nine zero one two", AnswerKind::kNone, "", "", ""},
        {"kilo alpha", AnswerKind::kNone, "", "", ""},
        {"kilo one alpha stroke", AnswerKind::kNone, "", "", ""},
        {"again again", AnswerKind::kNone, "", "", ""},
    };
    for (const Case& c : cases) {
        // His own call goes in because by its words it looks like any other: that is how DL2XYZ
        // alone reads as his call and not as a station he answers.
        const AnswerResult r = ReadAnswer(SplitWords(c.words), "DL2XYZ");
        EXPECT_EQ(r.kind, c.kind) << c.words;
        EXPECT_EQ(r.text, c.text) << c.words;
        EXPECT_EQ(r.call, c.call) << c.words;
        // Empty unless the answer is an exchange: a call alone must not bring a number with it.
        EXPECT_EQ(r.number, c.number) << c.words;
        // The report is filled in for an exchange and for no other kind, even when "five nine" was
        // heard: "five nine zero one two" has no call, so it yields none.
        EXPECT_EQ(r.rst, c.kind == AnswerKind::kExchange ? "59" : "") << c.words;
        // The words come back as they went in, even when nothing could be read from them.
        EXPECT_EQ(r.words, SplitWords(c.words));
    }
}

// With a contest's exchange the words after the call are matched against its fields, and each is
// given in its typed form however it was said: "fourteen" and "one four" both become 14, "new
// hampshire" and "november hotel" both NH.
TEST(AnswerResultTest, AContestsExchangeReadsAsItsFieldsTyped) {
    using F = ExchangeField;
    // The fields not named stay as a new Exchange has them.
    const auto own = [](std::vector<std::pair<ExchangeField, const char*>> values) {
        Exchange e;
        for (const auto& [field, value] : values) e.Set(field, value);
        return e;
    };
    struct Case {
        // Cases with the same contest build the list anew, so each stands by itself.
        std::vector<SpokenField> exchange;
        const char* words;
        AnswerKind kind;
        const char* text;
        // Filled by a serial field alone: a zone of 14 leaves it empty, while 123 before a
        // precedence goes in. In "whiskey five five alpha ..." the call W55 would leave no digit
        // for the serial, so the call is W5 and the serial 5.
        const char* number;
    } cases[] = {
        {OwnExchangeWords({F::kRst, F::kCqZone}, own({{F::kCqZone, "14"}})),
         "kilo one alpha bravo charlie five nine fourteen", AnswerKind::kExchange, "K1ABC 59 14",
         ""},
        {OwnExchangeWords({F::kRst, F::kCqZone}, own({{F::kCqZone, "14"}})),
         "kilo one alpha bravo charlie five nine one four", AnswerKind::kExchange, "K1ABC 59 14",
         ""},
        // The zone is no serial: a number where it goes is no exchange (all
        // of it spelled is a call, as any letters and digits are).
        {OwnExchangeWords({F::kRst, F::kCqZone}, own({{F::kCqZone, "14"}})),
         "kilo one alpha bravo charlie five nine zero one two", AnswerKind::kCall, "K1ABC59012",
         ""},
        {OwnExchangeWords({F::kName, F::kState}, own({{F::kName, "MIKE"}, {F::kState, "NH"}})),
         "kilo one alpha bravo charlie mike new hampshire", AnswerKind::kExchange, "K1ABC MIKE NH",
         ""},
        {OwnExchangeWords({F::kName, F::kState}, own({{F::kName, "MIKE"}, {F::kState, "NH"}})),
         "kilo one alpha bravo charlie mike india kilo echo november hotel", AnswerKind::kExchange,
         "K1ABC MIKE NH", ""},
        {OwnExchangeWords({F::kRst, F::kPower}, own({{F::kPower, "KW"}})),
         "whiskey one alpha whiskey five nine kilowatt", AnswerKind::kExchange, "W1AW 59 KW", ""},
        // A serial before the precedence: the call ends where the exchange
        // reads whole, and a serial of three digits is taken.
        {OwnExchangeWords({F::kSerial, F::kPrecedence, F::kCheck, F::kSection},
                          own({{F::kPrecedence, "A"}, {F::kCheck, "72"}, {F::kSection, "CT"}})),
         "kilo one alpha bravo charlie one two three alpha check seven two connecticut",
         AnswerKind::kExchange, "K1ABC 123 A 72 CT", "123"},
        {OwnExchangeWords({F::kSerial, F::kPrecedence, F::kCheck, F::kSection},
                          own({{F::kPrecedence, "A"}, {F::kCheck, "72"}, {F::kSection, "CT"}})),
         "whiskey five five alpha check seven two connecticut", AnswerKind::kExchange,
         "W5 5 A 72 CT", "5"},
        {OwnExchangeWords({F::kName, F::kState}, own({{F::kName, "MIKE"}, {F::kState, "NH"}})),
         "kilo one alpha bravo charlie", AnswerKind::kCall, "K1ABC", ""},
    };
    for (const Case& c : cases) {
        // The third argument is what tells this test from the one above, which leaves it out and
        // gets the report and serial.
        const AnswerResult r = ReadAnswer(SplitWords(c.words), "DL2XYZ", c.exchange);
        EXPECT_EQ(r.kind, c.kind) << c.words;
        EXPECT_EQ(r.text, c.text) << c.words;
        EXPECT_EQ(r.number, c.number) << c.words;
        // The fields are compared for exchanges alone; a call by itself has a text but no fields
        // to put beside it.
        if (c.kind == AnswerKind::kExchange) {
            // The text must be the call and the fields joined by blanks, the report counting as a
            // field: K1ABC with 59 and 14 gives "K1ABC 59 14". If the two drifted apart, what is
            // shown and what is filled in would differ.
            EXPECT_EQ(
                r.call + " " +
                    [&] {
                        std::string f;
                        // The blank goes before each field but the first, so none is left at
                        // either end.
                        for (const std::string& v : r.fields) f += (f.empty() ? "" : " ") + v;
                        return f;
                    }(),
                c.text);
        }
    }
}

}  // namespace
