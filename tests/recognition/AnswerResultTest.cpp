// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "recognition/AnswerResult.h"
#include "support/SpokenAnswers.h"

namespace {

TEST(AnswerResultTest, WordsReadAsTheTextTheSessionTakes) {
    struct Case {
        const char* words;
        AnswerKind kind;
        const char* text;
        const char* call;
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
        const AnswerResult r = ReadAnswer(SplitWords(c.words), "DL2XYZ");
        EXPECT_EQ(r.kind, c.kind) << c.words;
        EXPECT_EQ(r.text, c.text) << c.words;
        EXPECT_EQ(r.call, c.call) << c.words;
        EXPECT_EQ(r.number, c.number) << c.words;
        EXPECT_EQ(r.rst, c.kind == AnswerKind::kExchange ? "59" : "") << c.words;
        EXPECT_EQ(r.words, SplitWords(c.words));
    }
}

}  // namespace
