// SPDX-License-Identifier: GPL-3.0-or-later
// The log check of a contest whose exchange is more than the report and
// serial: a field logged wrong is named, a wrong serial is still nr.
#include <gtest/gtest.h>

#include <sstream>

#include "contest/ContestLog.h"
#include "contest/ContestScript.h"

namespace {

// These tests check log entries that carry a whole set of exchange fields. Two of them build the
// Exchange a station sent, log a slightly different one with fieldsLogged set, and pass both lists
// to CheckContestLog, which writes the verdict and the wrong fields into the log entries and
// returns the totals. The third goes one step earlier and has ParseContestScript turn script text
// into the fields of a log action. FieldCase ties one altered value to the verdict word it must
// earn.
struct FieldCase {
    ExchangeField field;
    const char* wrongValue;
    const char* verdict;
};

}  // namespace

TEST(ContestFieldsLog, AFieldLoggedWrongIsNamedAndAWrongSerialIsNr) {
    // Every field a station may send, as one exchange.
    const char* const values[] = {"59", "123", "5",  "8",  "CT", "KW",  "JOHN",
                                  "A",  "72",  "CT", "2A", "B06", "ARRL"};
    // The values are matched to the fields by position, so a field added to AllExchangeFields()
    // without a value here would make the loop below read past the array. The assertion ends the
    // test first.
    ASSERT_EQ(std::size(values), AllExchangeFields().size());
    Exchange sent;
    for (std::size_t i = 0; i < AllExchangeFields().size(); ++i)
        sent.Set(AllExchangeFields()[i], values[i]);
    const FieldCase cases[] = {
        {ExchangeField::kCqZone, "15", "exch"},    {ExchangeField::kItuZone, "28", "exch"},
        {ExchangeField::kState, "MA", "exch"},     {ExchangeField::kPower, "100", "exch"},
        {ExchangeField::kName, "JON", "exch"},     {ExchangeField::kPrecedence, "B", "exch"},
        {ExchangeField::kCheck, "27", "exch"},     {ExchangeField::kSection, "WMA", "exch"},
        {ExchangeField::kClass, "2B", "exch"},     {ExchangeField::kDok, "B60", "exch"},
        {ExchangeField::kSociety, "DARC", "exch"}, {ExchangeField::kSerial, "132", "nr"},
        {ExchangeField::kRst, "57", "rst"},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(ExchangeFieldKey(c.field));
        std::vector<StationQso> worked = {{"K1ABC", 123, "DL1XX", 1, 100, sent}};
        LoggedQso q;
        q.call = "K1ABC";
        q.fieldsLogged = true;
        q.logged = sent;
        // One field differs from what was sent, so nothing else can cause the verdict: the serial
        // sent is 123, for instance, and 132 is logged.
        q.logged.Set(c.field, c.wrongValue);
        std::vector<LoggedQso> log = {q};
        // The log is passed to be changed: the verdict and the wrong fields are read from log[0]
        // afterwards. The session length is in samples, one minute at 11025 a second.
        const ContestSummary sum = CheckContestLog(log, worked, 11025 * 60);
        EXPECT_EQ(std::string(LoggedVerdictWord(log[0])), c.verdict);
        EXPECT_EQ(sum.verified, 0);
        if (std::string(c.verdict) == "exch") {
            EXPECT_EQ(log[0].wrong, std::vector<ExchangeField>{c.field});
            EXPECT_EQ(sum.exch, 1);
            EXPECT_EQ(sum.nr, 0);
        }
    }
}

TEST(ContestFieldsLog, NumbersWithLeadingZerosAgreeAndAMissingFieldIsWrong) {
    Exchange sent;
    sent.Set(ExchangeField::kRst, "59");
    sent.Set(ExchangeField::kCqZone, "5");
    std::vector<StationQso> worked = {{"K1ABC", 0, "DL1XX", 1, 100, sent},
                                      {"W2XYZ", 0, "DL1XX", 2, 200, sent}};
    LoggedQso a;
    a.call = "K1ABC";
    a.fieldsLogged = true;
    a.logged.Set(ExchangeField::kRst, "59");
    // A zone of 5 was sent and 05 is typed. Compared as plain text the two would differ, and the
    // first entry would come out as exch instead of ok.
    a.logged.Set(ExchangeField::kCqZone, "05");
    LoggedQso b = a;
    b.call = "W2XYZ";
    // Cleared, not set to a wrong value: a field left out must count against the entry just as a
    // wrong one does.
    b.logged.Clear(ExchangeField::kCqZone);
    std::vector<LoggedQso> log = {a, b};
    const ContestSummary sum = CheckContestLog(log, worked, 11025 * 60);
    EXPECT_EQ(std::string(LoggedVerdictWord(log[0])), "ok");
    EXPECT_EQ(std::string(LoggedVerdictWord(log[1])), "exch");
    EXPECT_EQ(log[1].wrong, std::vector<ExchangeField>{ExchangeField::kCqZone});
    EXPECT_EQ(sum.verified, 1);
}

TEST(ContestFieldsLog, TheScriptsLogTakesTheFieldsAsTyped) {
    struct ScriptCase {
        const char* line;
        std::vector<std::string> fields;
        const char* error;
    };
    const ScriptCase cases[] = {
        {"0 log k1abc 59 5\n", {"59", "5"}, ""},
        {"0 log K1ABC 123 a 72 ct\n", {"123", "A", "72", "CT"}, ""},
        {"0 log K1ABC JOHN CT\n", {"JOHN", "CT"}, ""},
        {"0 log K1ABC\n", {}, "line 1: log needs the call and the fields logged"},
        {"0 log K1? 59 5\n", {}, "line 1: \"K1?\" is no call to log"},
        {"0 log K1ABC 59 1234567890123456789012345\n", {}, "is too long a field"},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.line);
        std::istringstream in(c.line);
        std::vector<TimedAction> actions;
        std::string error;
        // The last argument makes a log line take the contest's fields in place of RST and NR.
        const int ok = ParseContestScript(in, actions, error, true);
        if (std::string(c.error).empty()) {
            ASSERT_EQ(ok, 1) << error;
            ASSERT_EQ(actions.size(), 1u);
            EXPECT_EQ(actions[0].action.kind, ContestActionKind::kLog);
            EXPECT_EQ(actions[0].action.text, "K1ABC");
            EXPECT_EQ(actions[0].action.fields, c.fields);
        } else {
            EXPECT_EQ(ok, 0);
            // The message is searched, not compared whole, because the last case gives only its
            // ending, without the line number.
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    // Without a contest that logs fields, the log stays CALL RST NR.
    std::istringstream in("0 log K1ABC JOHN CT\n");
    std::vector<TimedAction> actions;
    std::string error;
    // Three words follow log, just as CALL RST NR wants, so the count is right and the line must
    // fail on its content: JOHN is no number.
    EXPECT_EQ(ParseContestScript(in, actions, error), 0);
}
