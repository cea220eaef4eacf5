// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "takes/CCallSign.h"

// Runs CCallSign::Parse over two tables of text and compares what comes back. Accepted text must
// give a normalised call, a file stem without the slashes, a file name and a spoken form. Refused
// text must give 0 and an error holding the expected phrase. Rows run under SCOPED_TRACE, so a
// failure names the input behind it.
TEST(CCallSignTest, NamesAndSpokenForms) {
    struct Case {
        const char* text;
        const char* call;
        const char* stem;
        const char* spoken;
    };
    // A closing /P, /M or /MM is spoken as a word, while a closing "/4" or whatever follows a
    // prefix is spelled out after "stroke".
    const Case cases[] = {
        {"K1ABC", "K1ABC", "K1ABC", "Kilo One Alpha Bravo Charlie"},
        {"  dl2abc/p \r", "DL2ABC/P", "DL2ABCP", "Delta Lima Two Alpha Bravo Charlie portable"},
        {"W1AW/M", "W1AW/M", "W1AWM", "Whiskey One Alpha Whiskey mobile"},
        {"G4XYZ/MM", "G4XYZ/MM", "G4XYZMM", "Golf Four X-ray Yankee Zulu maritime mobile"},
        {"EA8/DL2ABC", "EA8/DL2ABC", "EA8DL2ABC",
         "Echo Alpha Eight stroke Delta Lima Two Alpha Bravo Charlie"},
        {"W1AW/4", "W1AW/4", "W1AW4", "Whiskey One Alpha Whiskey stroke Four"},
        {"P/QJ0", "P/QJ0", "PQJ0", "Papa stroke Quebec Juliet Zero"},  // P as a prefix is spelled
        {"VP2E/K1ABC/P", "VP2E/K1ABC/P", "VP2EK1ABCP",
         "Victor Papa Two Echo stroke Kilo One Alpha Bravo Charlie portable"},
        {"9A5N", "9A5N", "9A5N", "Nine Alpha Five November"},
        {"HI3O", "HI3O", "HI3O", "Hotel India Three Oscar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CCallSign call;
        std::string error;
        ASSERT_EQ(CCallSign::Parse(c.text, call, error), 1) << error;
        EXPECT_EQ(call.Call(), c.call);
        EXPECT_EQ(call.FileStem(), c.stem);
        EXPECT_EQ(call.FileName(), std::string(c.stem) + ".WAV");
        EXPECT_EQ(call.Spoken(), c.spoken);
    }
}

TEST(CCallSignTest, RefusesWhatCannotBeACallFile) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The last row fails on length alone: it has 21 characters with its slashes, against 12 for
    // VP2E/K1ABC/P, the longest call accepted above.
    const Case cases[] = {
        {"", "empty"},
        {"   ", "empty"},
        {"../K1ABC", "cannot be a file name"},
        {"K1ABC.WAV", "cannot be a file name"},
        {"K1\\ABC", "cannot be a file name"},
        {"W1 AW", "cannot be a file name"},
        {"K1AB\xC3\x84", "cannot be a file name"},
        {"/K1ABC", "'/' must stand between"},
        {"K1ABC/", "'/' must stand between"},
        {"K1//ABC", "'/' must stand between"},
        {"ABCDEF", "needs letters and a digit"},
        {"12345", "needs letters and a digit"},
        {"VP2E/DL2ABCDEFG/QRPPP", "too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CCallSign call;
        std::string error;
        // Puts a good value in first, so that the check after the refusal can tell an untouched
        // call from a cleared or half-written one.
        ASSERT_EQ(CCallSign::Parse("K1ABC", call, error), 1);
        EXPECT_EQ(CCallSign::Parse(c.text, call, error), 0);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(call.Call(), "K1ABC") << "touched on failure";
    }
}
