// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "recognition/AnswerGrammar.h"
#include "recognition/ExchangeWords.h"
#include "recognition/PhoneticWords.h"
#include "support/SpokenAnswers.h"

namespace {

// The most probable path through the graph that says the words, as the
// product of its arcs' probabilities; 0 if the graph cannot say them.
double PathProb(const AnswerGrammar& g, const std::vector<std::string>& words) {
    // best[state] after i words; null arcs relaxed until nothing changes.
    std::vector<double> best(static_cast<std::size_t>(g.States()), 0.0);
    // The path starts in the start state with nothing said, so that state holds 1 and the others
    // 0; a state still at 0 has not been reached.
    best[static_cast<std::size_t>(g.Start())] = 1;
    // Spreads probabilities along the arcs that say no word. Arcs may stand in any order, so one
    // pass may miss a chain of them, and passes repeat until one changes nothing. The margin of
    // 1e-12 keeps rounding, or a circle of null arcs with probability 1, from counting as a gain
    // and looping on. A state at 0 takes any positive value.
    auto closeNulls = [&] {
        for (bool changed = true; changed;) {
            changed = false;
            for (const AnswerGrammar::Arc& a : g.Arcs()) {
                if (a.word >= 0) continue;
                const double p = best[static_cast<std::size_t>(a.from)] * a.prob;
                if (p > best[static_cast<std::size_t>(a.to)] * (1 + 1e-12)) {
                    best[static_cast<std::size_t>(a.to)] = p;
                    changed = true;
                }
            }
        }
    };
    // Null arcs leaving the start have to be followed before the first word; a word arc behind one
    // would otherwise begin at 0.
    closeNulls();
    for (const std::string& w : words) {
        // A fresh row for each word means that every word uses up exactly one word arc. A state
        // that no arc with this word leads to falls back to 0, even if it was reachable a word
        // earlier.
        std::vector<double> next(best.size(), 0.0);
        for (const AnswerGrammar::Arc& a : g.Arcs()) {
            if (a.word < 0 || g.Words()[static_cast<std::size_t>(a.word)] != w) continue;
            // Where several arcs meet, the greater product is kept and not the sum: 0.5 * 0.2 and
            // 0.3 * 0.2 give 0.1, not 0.16.
            next[static_cast<std::size_t>(a.to)] =
                std::max(next[static_cast<std::size_t>(a.to)],
                         best[static_cast<std::size_t>(a.from)] * a.prob);
        }
        best = next;
        closeNulls();
    }
    // Words that end short of the final state give 0, so the start of a valid answer does not
    // count as said.
    return best[static_cast<std::size_t>(g.Final())];
}

// The station the graph tests share. K1ABC calls twice, and also stands among the known calls, to
// bring in duplicates. K1ABD, OH3BH and OH2BHX are one symbol off a caller; W1AW and G4ZZZ are not
// near either.
AnswerContext Context() {
    AnswerContext c;
    c.myCall = "DL2XYZ";
    c.callers = {"K1ABC", "OH2BH", "K1ABC"};
    c.knownCalls = {"K1ABD", "W1AW", "OH2BHX", "K1ABC", "OH3BH", "G4ZZZ"};
    return c;
}

// One symbol off means one changed, left out or put in: from K1ABC that gives K1ABD, K1AB and
// K1ABCD. K2ABD differs in two places and is left out, as is K1ABC itself, being a caller.
TEST(AnswerGrammarTest, NearCallsAreOneSymbolOffACallerAndNoCaller) {
    struct Case {
        std::vector<std::string> callers;
        std::vector<std::string> known;
        // The limit keeps the first calls found: with 2, K1ABD and K1ABE stay and K1ABF goes.
        std::size_t max;
        std::vector<std::string> near;
    } cases[] = {
        {{"K1ABC"},
         {"K1ABD", "K1AB", "K1ABCD", "K2ABD", "K1ABC", "X1ABC"},
         10,
         {"K1ABD", "K1AB", "K1ABCD", "X1ABC"}},
        {{"K1ABC", "OH2BH"}, {"OH2BX", "K1ABX", "OH2BX"}, 10, {"OH2BX", "K1ABX"}},
        {{"K1ABC"}, {"K1ABD", "K1ABE", "K1ABF"}, 2, {"K1ABD", "K1ABE"}},
        {{"K1ABC"}, {"1ABC", "K1AC", "KK1ABC"}, 10, {"1ABC", "K1AC", "KK1ABC"}},
        {{}, {"K1ABD"}, 10, {}},
    };
    // The comparison is of whole lists, so order counts: the result follows the known calls, not
    // the callers, and a call known twice comes once.
    for (const Case& c : cases) EXPECT_EQ(NearCalls(c.callers, c.known, c.max), c.near);
}

// The refused sentences mark the limits of the graph: a report needs a call before it and a number
// after it, a number has at most four digits, and CQ needs the operator's own call when he has
// one. K1ABC with a bare "five nine" must not slip through as one long call K1ABC59.
TEST(AnswerGrammarTest, SaysWhatTheOperatorCanSayAndNothingElse) {
    const AnswerGrammar g(Context());
    struct Case {
        const char* words;
        bool bSaid;
    } cases[] = {
        {"kilo one alpha bravo charlie five nine zero one two", true},
        {"oscar hotel two bravo hotel five nine one two three four", true},
        {"kilo one alpha bravo charlie", true},
        {"kilo one alpha bravo delta five nine zero zero seven", true},  // near
        {"whiskey one alpha whiskey five nine one two three", true},     // any call
        {"again", true},
        {"q r z", true},
        {"c q contest delta lima two x-ray yankee zulu", true},
        {"thank you", true},
        {"delta lima two x-ray yankee zulu", true},
        {"five nine zero one two", false},
        {"kilo one alpha bravo charlie five nine", false},
        {"kilo one alpha bravo charlie five nine one two three four five", false},
        {"kilo alpha bravo", false},  // no digit: no call
        {"c q contest", false},
        {"", false},
    };
    // Only whether a path exists is judged here; how probable it is belongs to the next test.
    for (const Case& c : cases) EXPECT_EQ(PathProb(g, SplitWords(c.words)) > 0, c.bSaid) << c.words;
}

// The three sentences differ in the last letter of the call alone, C, D or E, and share the report
// and the number. The ratios between them therefore come from how the graph weighs the call.
TEST(AnswerGrammarTest, ACallerWeighsMoreThanANearCallAndANearCallMoreThanAnyCall) {
    const AnswerGrammar g(Context());
    const double caller =
        PathProb(g, SplitWords("kilo one alpha bravo charlie five nine zero one two"));
    const double nearCall =
        PathProb(g, SplitWords("kilo one alpha bravo delta five nine zero one two"));
    // K1ABE is in neither list, so the arcs for a call of any shape are what can say it. They must
    // stay above 0, or an unlisted call could not be recognised.
    const double any = PathProb(g, SplitWords("kilo one alpha bravo echo five nine zero one two"));
    EXPECT_GT(caller, 2 * nearCall);
    EXPECT_GT(nearCall, 2 * any);
    EXPECT_GT(any, 0);
    // A fourth digit is unlikely, not barred; fewer than three are as likely.
    const std::string exchange = "oscar hotel two bravo hotel five nine ";
    // OH2BH is a caller, so the call's share is the same in these sentences and cancels out in the
    // comparison of the digits.
    const double three = PathProb(g, SplitWords(exchange + "zero zero one"));
    const double four = PathProb(g, SplitWords(exchange + "one zero zero one"));
    EXPECT_GT(three, 10 * four);
    EXPECT_GT(four, 0);
    // The tolerance is a fraction of the value, since products of many arcs are tiny and a fixed
    // one could hide a real difference.
    EXPECT_NEAR(PathProb(g, SplitWords(exchange + "one")), three, three * 1e-9);
}

TEST(AnswerGrammarTest, TheFirstChoicesAddToOneAndEveryWordHasAPronunciation) {
    // The empty context is tried as well, because leaving out the branches for callers and for his
    // own call must not leave the remaining shares adding to less than one.
    for (const AnswerContext& c : {Context(), AnswerContext{}}) {
        const AnswerGrammar g(c);
        double out = 0;
        // Null arcs count here as well as word arcs, since both are ways out of the start state.
        for (const AnswerGrammar::Arc& a : g.Arcs())
            if (a.from == g.Start()) out += a.prob;
        EXPECT_NEAR(out, 1.0, 1e-9);
        // The vocabulary is asked for without a context, so a word that a context brings into the
        // graph has to be in that list already.
        const std::vector<std::string>& vocabulary = AnswerVocabulary();
        for (const std::string& w : g.Words())
            EXPECT_NE(std::find(vocabulary.begin(), vocabulary.end(), w), vocabulary.end()) << w;
        // PathProb uses these state numbers as indices without checking them, and an arc of
        // probability 0 could never be part of a path.
        for (const AnswerGrammar::Arc& a : g.Arcs()) {
            ASSERT_GE(a.from, 0);
            ASSERT_LT(a.to, g.States());
            ASSERT_GT(a.prob, 0);
        }
    }
    // No caller listed and no call of his own: any call and the fixed messages.
    const AnswerGrammar none{AnswerContext{}};
    EXPECT_GT(PathProb(none, SplitWords("kilo one alpha bravo charlie")), 0);
    // With no call of his own to follow, "c q contest" is a whole message here, while the graph of
    // Context() refuses it.
    EXPECT_GT(PathProb(none, SplitWords("c q contest")), 0);
}

// Builds the operator's own exchange from the fields given; the rest stay as a new Exchange has
// them.
Exchange Values(std::initializer_list<std::pair<ExchangeField, const char*>> values) {
    Exchange e;
    for (const auto& [field, value] : values) e.Set(field, value);
    return e;
}

TEST(AnswerGrammarTest, AReportAndSerialContestKeepsTheGraphOfTheReportAndSerial) {
    AnswerContext c = Context();
    // Taken before the exchange is set, so this is the graph of an empty exchange list. Equal text
    // afterwards means the same states, arcs, order and written probabilities.
    const std::string plain = AnswerGrammar(c).FsgText("g");
    // Neither the report nor the serial needs a value of his own, so an empty Exchange will do.
    c.exchange = OwnExchangeWords({ExchangeField::kRst, ExchangeField::kSerial}, Exchange());
    EXPECT_EQ(AnswerGrammar(c).FsgText("g"), plain);
}

// Each field is followed by the next in the order sent, and a field may be said in more than one
// way: zone 14 as "one four" or "fourteen", the state NH by its name or in letters. Another value,
// a missing field or half a name is refused.
TEST(AnswerGrammarTest, TheExchangeAfterACallIsTheContestsAsTheOperatorSaysIt) {
    using F = ExchangeField;
    struct Case {
        std::vector<ExchangeField> sends;
        // The values he sends are fixed, so the graph holds their words alone: with the name MIKE,
        // "bob" has no path. A serial changes with each contact and stays open to other digits.
        Exchange own;
        std::vector<const char*> said;     // after "kilo one alpha bravo charlie"
        std::vector<const char*> notSaid;  // nor these
    } cases[] = {
        {{F::kRst, F::kCqZone},
         Values({{F::kCqZone, "14"}}),
         {"five nine one four", "five nine fourteen"},
         {"five nine one five", "five nine zero one two", "one four", "five nine"}},
        {{F::kRst, F::kState},
         Values({{F::kState, "NH"}}),
         {"five nine new hampshire", "five nine november hotel"},
         {"five nine ohio", "five nine new"}},
        {{F::kRst, F::kPower},
         Values({{F::kPower, "100"}}),
         {"five nine one hundred", "five nine one zero zero"},
         {"five nine kilowatt", "five nine two hundred"}},
        {{F::kRst, F::kPower}, Values({{F::kPower, "KW"}}), {"five nine kilowatt"}, {}},
        {{F::kName, F::kState},
         Values({{F::kName, "MIKE"}, {F::kState, "OH"}}),
         {"mike ohio", "mike oscar hotel", "mike india kilo echo ohio"},
         {"bob ohio", "ohio mike", "mike ohio ohio"}},
        {{F::kSerial, F::kPrecedence, F::kCheck, F::kSection},
         Values({{F::kPrecedence, "A"}, {F::kCheck, "72"}, {F::kSection, "CT"}}),
         {"one two three alpha check seven two connecticut", "four alpha seven two connecticut",
          "one alpha check seventy two charlie tango"},
         {"one two three bravo check seven two connecticut", "alpha check seven two connecticut"}},
        {{F::kClass, F::kSection},
         Values({{F::kClass, "2A"}, {F::kSection, "OH"}}),
         {"two alpha ohio"},
         {"three alpha ohio"}},
    };
    for (const Case& k : cases) {
        // A new context for each case, so no exchange is left over from the one before.
        AnswerContext c = Context();
        c.exchange = OwnExchangeWords(k.sends, k.own);
        const AnswerGrammar g(c);
        for (const char* s : k.said)
            EXPECT_GT(PathProb(g, SplitWords(std::string("kilo one alpha bravo charlie ") + s)), 0)
                << s;
        // Comparing with exactly 0 holds, because a state that no path reaches keeps the 0.0 it
        // was filled with.
        for (const char* s : k.notSaid)
            EXPECT_EQ(PathProb(g, SplitWords(std::string("kilo one alpha bravo charlie ") + s)), 0)
                << s;
        // The call alone and the fixed messages stay.
        EXPECT_GT(PathProb(g, SplitWords("kilo one alpha bravo charlie")), 0);
        EXPECT_GT(PathProb(g, SplitWords("thank you")), 0);
    }
}

// Reads the text back line by line and holds it against Arcs(), in the same order. A line is the
// keyword, the two states, the probability and, unless the arc is null, the word.
TEST(AnswerGrammarTest, FsgTextListsEveryArcWithItsWord) {
    AnswerContext c;
    c.callers = {"K1ABC"};
    const AnswerGrammar g(c);
    const std::string text = g.FsgText("answer");
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "FSG_BEGIN answer");
    std::getline(in, line);
    EXPECT_EQ(line, "NUM_STATES " + std::to_string(g.States()));
    std::getline(in, line);
    // The numbers are written out on purpose: the graph has to keep its start in state 0 and its
    // final state in 1.
    EXPECT_EQ(line, "START_STATE 0");
    std::getline(in, line);
    EXPECT_EQ(line, "FINAL_STATE 1");
    std::size_t arcs = 0;
    std::set<std::string> words;
    // The loop stops at the first line that is no transition and leaves it in "line", where the
    // check for FSG_END finds it.
    while (std::getline(in, line) && line.rfind("TRANSITION ", 0) == 0) {
        const std::vector<std::string> f = SplitWords(line);
        // Four parts make a null arc, five an arc with a word; a word containing a blank would
        // make six.
        ASSERT_TRUE(f.size() == 4 || f.size() == 5) << line;
        const AnswerGrammar::Arc& a = g.Arcs()[arcs++];
        EXPECT_EQ(std::stoi(f[1]), a.from);
        EXPECT_EQ(std::stoi(f[2]), a.to);
        // The probability is written in decimal, so it comes back rounded, here to within one part
        // in 10^8.
        EXPECT_NEAR(std::stod(f[3]), a.prob, a.prob * 1e-8);
        if (f.size() == 5) words.insert(f[4]);
        EXPECT_EQ(f.size() == 5, a.word >= 0);
    }
    EXPECT_EQ(line, "FSG_END");
    // Without this count, arcs missing at the end of the text would go unnoticed.
    EXPECT_EQ(arcs, g.Arcs().size());
    EXPECT_TRUE(words.count("kilo") && words.count("x-ray") && words.count("contest"));
}

// CallWords takes small letters like capitals and says a slash as "stroke". WordSymbol gives no
// symbol for that word, so code reading words back has to treat it apart.
TEST(AnswerGrammarTest, CallWordsSpellACallAndReadBack) {
    EXPECT_EQ(CallWords("K1ABC/P"), (std::vector<std::string>{"kilo", "one", "alpha", "bravo",
                                                              "charlie", "stroke", "papa"}));
    EXPECT_EQ(CallWords("9a0x"), (std::vector<std::string>{"nine", "alpha", "zero", "x-ray"}));
    for (char c : CallSymbols()) EXPECT_EQ(WordSymbol(SymbolWord(c)), c);
    EXPECT_EQ(WordSymbol("stroke"), 0);
    EXPECT_EQ(SymbolWord('?'), "");
}

}  // namespace
