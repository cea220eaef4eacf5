// SPDX-License-Identifier: GPL-3.0-or-later
// Verdicts, summary and confusions of the copy check.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "training/CCopyScorer.h"
#include "training/CEditAlignment.h"
#include "training/ScoreReport.h"

namespace {

// Checks how copied entries are judged against played calls, from the edit distance at the bottom
// to the marked text at the top. Hand-written cases fix the rules for verdicts, counts, alignments
// and confusions. Random lists then go through both the scorer and a plain reference that compares
// an entry with every unmatched call, and the two must agree. Verdicts are compared as short
// strings, which Describe makes from the scorer's entries and the reference builds directly.
struct VerdictCase {
    const char* what;
    std::vector<std::string> played;
    std::vector<std::string> copied;
    // "verdict:played" per entry kept, "phantom" alone for a phantom.
    std::vector<std::string> expected;
};

// The played call is left out for a phantom, since none was matched. ReferenceVerdicts writes the
// same form, so changing one means changing the other.
std::string Describe(const ScoredEntry& e) {
    std::string s = VerdictName(e.verdict);
    if (e.verdict != CopyVerdict::Phantom) s += ":" + e.played;
    return s;
}

TEST(CopyScorer, VerdictsFollowTheRulesInEntryOrder) {
    // DL1XYC differs from DL1ABC in two places and is busted, DL1XYZ differs in three and is a
    // phantom. K1ABY is one edit from both K1ABC and K1ABX, so the later one takes it. K1ABD is
    // one edit from K1ABC and two from K1AXX, so there distance wins although K1AXX was not
    // matched either.
    const std::vector<VerdictCase> cases = {
        {"exact copies, normalised",
         {"K1ABC", "W2XYZ"},
         {"k1abc", " W2 XYZ "},
         {"correct:K1ABC", "correct:W2XYZ"}},
        {"empty entries are ignored", {"K1ABC"}, {"", "  ", "K1ABC"}, {"correct:K1ABC"}},
        {"a second copy of a matched call is a dupe",
         {"K1ABC"},
         {"K1ABC", "K1ABC"},
         {"correct:K1ABC", "dupe:K1ABC"}},
        {"a call played twice is one station",
         {"K1ABC", "K1ABC"},
         {"K1ABC", "K1ABC"},
         {"correct:K1ABC", "dupe:K1ABC"}},
        {"within two edits is busted", {"DL1ABC"}, {"DL1ABD"}, {"busted:DL1ABC"}},
        {"two edits is still busted", {"DL1ABC"}, {"DL1XYC"}, {"busted:DL1ABC"}},
        {"three edits is a phantom", {"DL1ABC"}, {"DL1XYZ"}, {"phantom"}},
        {"busted goes to the nearest", {"K1ABC", "K1ABX"}, {"K1ABY"}, {"busted:K1ABX"}},
        {"busted nearest by distance, not by order",
         {"K1AXX", "K1ABC"},
         {"K1ABD"},
         {"busted:K1ABC"}},
        {"a tie goes to the call played last",
         {"K1ABC", "K1ABD", "W9ZZZ"},
         {"K1ABE"},
         {"busted:K1ABD"}},
        {"busted only against unmatched calls",
         {"K1ABC", "K1ABD"},
         {"K1ABC", "K1ABE"},
         {"correct:K1ABC", "busted:K1ABD"}},
        {"a busted match takes the call: its exact copy is then a dupe",
         {"K1ABC"},
         {"K1ABD", "K1ABC"},
         {"busted:K1ABC", "dupe:K1ABC"}},
        {"nothing left to bust against",
         {"K1ABC"},
         {"K1ABC", "K1ABD"},
         {"correct:K1ABC", "phantom"}},
        {"nothing played", {}, {"K1ABC"}, {"phantom"}},
    };
    for (const VerdictCase& c : cases) {
        const CopyResult r = CCopyScorer::Score(c.played, c.copied);
        std::vector<std::string> got;
        // A blank entry leaves no trace in the entries, so the expected list can be shorter than
        // the copied one.
        for (const ScoredEntry& e : r.entries) got.push_back(Describe(e));
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(CopyScorer, SummaryCountsAndMissedCallsInPlayedOrder) {
    const CopyResult r = CCopyScorer::Score({"K1ABC", "W2XYZ", "DL1ABC", "VE3QQ", "K1ABC"},
                                            {"K1ABC", "W2XYZ", "DL1ABD", "K1ABC", "ZZ9ZZZ"});
    const CopySummary& s = r.summary;
    // K1ABC is played twice but counts once.
    EXPECT_EQ(s.played, 4);
    EXPECT_EQ(s.copied, 5);
    EXPECT_EQ(s.correct, 2);
    EXPECT_EQ(s.busted, 1);
    EXPECT_EQ(s.phantom, 1);
    EXPECT_EQ(s.dupes, 1);
    // The busted DL1ABC does not count as missed, since an entry was matched with it: 4 played,
    // less 2 correct and 1 busted, leaves 1.
    EXPECT_EQ(s.missed, 1);
    EXPECT_DOUBLE_EQ(s.accuracy, 0.5);  // dupes do not count
    EXPECT_EQ(r.missedCalls, std::vector<std::string>{"VE3QQ"});

    const CopyResult none = CCopyScorer::Score({"K1ABC", "W2XYZ"}, {"", "K1ABC"});
    // The empty entry is not counted as copied.
    EXPECT_EQ(none.summary.copied, 1);
    EXPECT_EQ(CCopyScorer::Score({"K1ABC"}, {}).summary.accuracy, 0.0);
    // One call played and one correct gives 1.0; the repeated entry takes nothing off.
    EXPECT_EQ(CCopyScorer::Score({"K1ABC"}, {"K1ABC", "K1ABC"}).summary.accuracy, 1.0);
}

TEST(CopyScorer, AnEntryOnlyMatchesCallsThatHadBegunToPlay) {
    CCopyScorer scorer;
    scorer.AddPlayed("K1ABC");
    ScoredEntry e;
    // Copied before W2XYZ played: a phantom, and it stays one.
    ASSERT_TRUE(scorer.AddEntry("W2XYZ", &e));
    EXPECT_EQ(e.verdict, CopyVerdict::Phantom);
    // Within two edits of a call not yet played: not busted against it.
    ASSERT_TRUE(scorer.AddEntry("W2XYY", &e));
    EXPECT_EQ(e.verdict, CopyVerdict::Phantom);
    // Played calls are normalised as entries are, so lower case matches here.
    scorer.AddPlayed("w2xyz");
    ASSERT_TRUE(scorer.AddEntry("W2XYZ", &e));
    EXPECT_EQ(e.verdict, CopyVerdict::Correct);
    // The same, with an explicit count of calls played so far.
    ASSERT_TRUE(scorer.AddEntry("K1ABC", 0, &e));
    EXPECT_EQ(e.verdict, CopyVerdict::Phantom);
    // The return value tells a blank entry from a judged one: false means that nothing was
    // recorded.
    EXPECT_FALSE(scorer.AddEntry(" ", &e));

    const CopyResult r = scorer.Result();
    // Four entries were kept. K1ABC ends up missed because its only copy was judged with a count
    // of 0, when no call was visible to it yet.
    EXPECT_EQ(r.summary.copied, 4);
    EXPECT_EQ(r.summary.phantom, 3);
    EXPECT_EQ(r.missedCalls, std::vector<std::string>{"K1ABC"});
}

TEST(EditAlignment, DistanceTable) {
    // Swapping two neighbours has no step of its own, so K1ABC to 1KABC costs 2.
    const struct {
        const char *a, *b;
        int d;
    } cases[] = {{"", "", 0},
                 {"K1ABC", "K1ABC", 0},
                 {"K1ABC", "", 5},
                 {"", "W2X", 3},
                 {"K1ABC", "K1ABD", 1},
                 {"K1ABC", "K1AB", 1},
                 {"K1ABC", "K11ABC", 1},
                 {"K1ABC", "1KABC", 2},
                 {"DL1ABC", "DL1XYZ", 3},
                 {"VE3ABC", "V3ABC", 1}};
    for (const auto& c : cases) {
        // The largest limit keeps these short distances from being capped. Trying both orders
        // shows that the distance is the same in either direction.
        EXPECT_EQ(CEditAlignment::Distance(c.a, c.b, CEditAlignment::kMaxLimit), c.d) << c.a << " / " << c.b;
        EXPECT_EQ(CEditAlignment::Distance(c.b, c.a, CEditAlignment::kMaxLimit), c.d) << c.b << " / " << c.a;
    }
}

// A zero character in a step means that this side has none, and it is printed as a dash. Each step
// becomes a pair, played character first.
std::string Steps(const std::string& played, const std::string& copied) {
    std::string out;
    for (const EditStep& s : CEditAlignment::Align(played, copied)) {
        out += s.played ? s.played : '-';
        out += s.copied ? s.copied : '-';
        out += ' ';
    }
    return out;
}

TEST(EditAlignment, TiesPreferSubstitutionThenDeletionThenInsertion) {
    // Every alignment has the least distance; among equals the walk back from
    // the ends takes a substitution or match first, then a deletion.
    EXPECT_EQ(Steps("K1ABC", "K1ABD"), "KK 11 AA BB CD ");
    // The last C has no partner, which makes a deletion at the end. In the next line the extra C
    // is an insertion.
    EXPECT_EQ(Steps("K1ABC", "K1AB"), "KK 11 AA BB C- ");
    EXPECT_EQ(Steps("K1AB", "K1ABC"), "KK 11 AA BB -C ");
    // "AB" to "BA": two substitutions rather than a deletion and an insertion.
    EXPECT_EQ(Steps("AB", "BA"), "AB BA ");
    // One A left out: the walk back matches the last A and drops the first.
    EXPECT_EQ(Steps("AAB", "AB"), "A- AA BB ");
    // Distance 3 either way: from the end, substitutions before the deletion.
    EXPECT_EQ(Steps("ABC", "XA"), "A- BX CA ");
    for (const auto& [a, b] :
         std::vector<std::pair<std::string, std::string>>{{"DL1ABC", "D1ABCX"}, {"W2", "WW22"}}) {
        int cost = 0;
        // A step whose two sides differ costs one edit. If the sum were above the distance, the
        // alignment would be valid but not the shortest.
        for (const EditStep& s : CEditAlignment::Align(a, b)) cost += s.played != s.copied;
        EXPECT_EQ(cost, CEditAlignment::Distance(a, b, CEditAlignment::kMaxLimit)) << a << " / " << b;
    }
}

TEST(CopyScorer, ConfusionsCountEveryEditOfBustedPairsSorted) {
    // VE3XY is exact and ZZZZZZZ is a phantom, so neither adds a confusion. DL1ABQ has an extra Q
    // and N5Q lacks one.
    const CopyResult r =
        CCopyScorer::Score({"K1ABC", "W2BBC", "DL1AB", "VE3XY", "N5QQ"},
                           {"K1ADC", "W2DDC", "DL1ABQ", "VE3XY", "N5Q", "ZZZZZZZ"});
    // B>D three times (K1ABC once, W2BBC twice), then -,Q and Q,- once each.
    ASSERT_EQ(r.confusions.size(), 3u);
    // The highest count comes first. Among equal counts the played side decides, and a dash sorts
    // before the letters.
    EXPECT_EQ(r.confusions[0].played, "B");
    EXPECT_EQ(r.confusions[0].copied, "D");
    EXPECT_EQ(r.confusions[0].count, 3);
    EXPECT_EQ(r.confusions[1].played, "-");
    EXPECT_EQ(r.confusions[1].copied, "Q");
    EXPECT_EQ(r.confusions[2].played, "Q");
    EXPECT_EQ(r.confusions[2].copied, "-");
    EXPECT_EQ(r.confusions[2].count, 1);

    std::vector<Confusion> total = r.confusions;
    // Adds the first list to the second in place and sorts again. The extra Q rises from 1 to 6
    // and moves ahead of B>D with 3; A>8 is new and stands before Q>- because both have a count of
    // 1.
    MergeConfusions({{"-", "Q", 5}, {"A", "8", 1}}, total);
    EXPECT_EQ(total[0].played, "-");
    EXPECT_EQ(total[0].count, 6);
    EXPECT_EQ(total.back().played, "Q");  // ties by played, then copied
    EXPECT_EQ(total[2].played, "A");
}

TEST(ScoreReport, MarkedCopyShowsWrongAndMissingCharacters) {
    const CopyResult r =
        CCopyScorer::Score({"K1ABC", "DL1ABC", "W2XY"}, {"K1ABD", "DL1BC", "W2XYZ"});
    ASSERT_EQ(r.entries.size(), 3u);
    // Wrong and extra characters both stand in brackets, as in the third line below. A character
    // left out has nothing to bracket, so an underscore holds its place.
    EXPECT_EQ(MarkedCopy(r.entries[0]), "K1AB[D]");
    EXPECT_EQ(MarkedCopy(r.entries[1]), "DL1_BC");
    EXPECT_EQ(MarkedCopy(r.entries[2]), "W2XY[Z]");
}

}  // namespace

namespace {

// The textbook edit distance, kept to a single row. After pass i, row[j] is the distance between
// the first i characters of a and the first j of b. For AB and BA the row goes from 0 1 2 to 1 1 1
// to 2 1 2, and the last cell gives 2.
int FullDistance(const std::string& a, const std::string& b) {
    std::vector<int> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        // Holds the value up and to the left, which the loop would otherwise have overwritten by
        // the time it is needed.
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            // Saved before row[j] is replaced, because it is the diagonal for the next column.
            const int up = row[j];
            // The cheapest of three ways: match or replace the two characters, drop one of a, or
            // add one of b.
            row[j] = std::min({diagonal + (a[i - 1] == b[j - 1] ? 0 : 1), up + 1, row[j - 1] + 1});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// The rules as first written: every unmatched call compared with every entry.
std::vector<std::string> ReferenceVerdicts(const std::vector<std::string>& played,
                                           const std::vector<std::string>& copied) {
    // The different calls in the order first played. The position in this list therefore also
    // tells which call came later.
    std::vector<std::string> calls;
    for (const std::string& p : played) {
        const std::string c = CCopyScorer::Normalise(p);
        if (!c.empty() && std::find(calls.begin(), calls.end(), c) == calls.end())
            calls.push_back(c);
    }
    std::vector<bool> matched(calls.size());
    std::vector<std::string> out;
    for (const std::string& text : copied) {
        const std::string e = CCopyScorer::Normalise(text);
        if (e.empty()) continue;
        // Checked before the search for an equal call, so an entry over 20 characters is a phantom
        // even if the same text was played.
        if (e.size() > 20) {
            out.push_back("phantom");
            continue;
        }
        const auto same = std::find(calls.begin(), calls.end(), e);
        // An equal call settles the entry at once, matched or not. Only entries without one go on
        // to the nearest call.
        if (same != calls.end()) {
            const size_t i = static_cast<size_t>(same - calls.begin());
            // Reads the flag before the next line sets it: the first copy is correct and later
            // ones are dupes.
            out.push_back((matched[i] ? "dupe:" : "correct:") + calls[i]);
            matched[i] = true;
            continue;
        }
        int nearest = -1, best = 3;
        for (size_t i = 0; i < calls.size(); ++i) {
            if (matched[i] || e.size() > 20) continue;
            const int d = FullDistance(calls[i], e);
            // Less or equal lets a later call replace an earlier one at the same distance. With
            // K1ABC and K1ABD played, the entry K1ABE is one edit from both and goes to K1ABD. The
            // second condition keeps out a distance of 3, which the starting value of best would
            // let through.
            if (d <= best && d <= 2) {
                best = d;
                nearest = static_cast<int>(i);
            }
        }
        if (nearest < 0) {
            out.push_back("phantom");
        } else {
            // The call is used up. An exact copy that comes afterwards is a dupe, and other
            // entries can no longer be busted against it.
            matched[static_cast<size_t>(nearest)] = true;
            out.push_back("busted:" + calls[static_cast<size_t>(nearest)]);
        }
    }
    return out;
}

}  // namespace

TEST(EditAlignment, BandedDistanceAgreesWithTheFullTableUpToItsLimit) {
    // The C++ standard fixes this generator's output for a given seed, so the same words come in
    // each run and a failure can be repeated.
    std::mt19937 random(7);
    const std::string alphabet = "AB1";
    for (int round = 0; round < 3000; ++round) {
        std::string a, b;
        // Lengths run from 0 to 8, so empty strings are tried too. Three letters make many pairs
        // that are close to each other.
        const int la = static_cast<int>(random() % 9), lb = static_cast<int>(random() % 9);
        for (int i = 0; i < la; ++i) a += alphabet[random() % alphabet.size()];
        for (int i = 0; i < lb; ++i) b += alphabet[random() % alphabet.size()];
        const int full = FullDistance(a, b);
        for (int limit = 0; limit <= 4; ++limit) {
            // Beyond its limit the function reports limit + 1 rather than the true value: a
            // distance of 5 with limit 2 gives 3. Callers can learn that a pair is too far apart,
            // but not by how much.
            EXPECT_EQ(CEditAlignment::Distance(a, b, limit), std::min(full, limit + 1))
                << a << " / " << b << " limit " << limit;
        }
    }
    // Far longer strings than any call cost a band, not a table.
    const std::string big(5'000'000, 'K');
    // A full table for these two would need 25 million million cells.
    EXPECT_EQ(CEditAlignment::Distance(big, big, 2), 0);
    EXPECT_EQ(CEditAlignment::Distance(big, big + "1", 2), 1);
    // The lengths alone differ by far more than 2, so the answer is the limit plus one.
    EXPECT_EQ(CEditAlignment::Distance(big, "K1ABC", 2), 3);
}

TEST(CopyScorer, IndexedMatchingGivesTheVerdictsOfComparingEveryPair) {
    // Few letters, short calls: many calls within two edits of each other,
    // ties, dupes, calls of one and two characters and entries over 20.
    std::mt19937 random(11);
    const std::string alphabet = "AB12";
    auto word = [&](int longest) {
        std::string w;
        // At least one character, so a word is never empty.
        const int n = 1 + static_cast<int>(random() % static_cast<unsigned>(longest));
        for (int i = 0; i < n; ++i) w += alphabet[random() % alphabet.size()];
        return w;
    };
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> played, copied;
        const int nPlayed = static_cast<int>(random() % 40);
        for (int i = 0; i < nPlayed; ++i) played.push_back(word(7));
        const int nCopied = static_cast<int>(random() % 40);
        for (int i = 0; i < nCopied; ++i) {
            // About a third are new words and the others start from a played call. The test for an
            // empty list comes first, as the remainder by its size would otherwise divide by zero.
            std::string e = random() % 3 == 0 || played.empty() ? word(7)
                                                                 : played[random() % played.size()];
            // This and the next two changes are drawn independently, so an entry gets from none to
            // three edits and falls on both sides of the limit of two.
            if (random() % 2 && !e.empty()) e[random() % e.size()] = alphabet[random() % 4];
            if (random() % 4 == 0) e.insert(random() % (e.size() + 1), 1, alphabet[random() % 4]);
            // Leaves at least one character, so the entry does not turn blank.
            if (random() % 4 == 0 && e.size() > 1) e.erase(random() % e.size(), 1);
            if (random() % 25 == 0) e = std::string(21, 'A');
            copied.push_back(e);
        }
        // Added after the entries were drawn, so none is derived from it. An entry of 21 letters A
        // is one edit away from it, yet must stay a phantom because of its length.
        if (random() % 10 == 0) played.push_back(std::string(22, 'A'));
        const CopyResult r = CCopyScorer::Score(played, copied);
        std::vector<std::string> got;
        for (const ScoredEntry& e : r.entries) got.push_back(Describe(e));
        // Stops at the first round that differs, and the seed makes that round come out the same
        // next time.
        ASSERT_EQ(got, ReferenceVerdicts(played, copied)) << "round " << round;
    }
}

TEST(CopyScorer, AnEntryLongerThanACallMatchesNothing) {
    const std::string call(20, 'K');
    // The first entry equals the second call and is one edit from the first, but at 21 characters
    // it may match neither. The second entry has exactly 20 and is still accepted.
    const CopyResult r = CCopyScorer::Score({call, call + "1"}, {call + "1", call});
    ASSERT_EQ(r.entries.size(), 2u);
    // 21 characters: not even the same 21 characters played.
    EXPECT_EQ(r.entries[0].verdict, CopyVerdict::Phantom);
    EXPECT_EQ(r.entries[1].verdict, CopyVerdict::Correct);
}

TEST(CopyScorer, ALongListFiledInBucketsGivesTheVerdictsOfComparingEveryPair) {
    // Enough calls that the index folds them into its buckets, then more
    // played between the entries, as the sheet hears them.
    std::mt19937 random(13);
    const std::string alphabet = "AB12Z";
    auto word = [&] {
        std::string w;
        // Three to seven characters, so an entry that loses one below still has two.
        const int n = 3 + static_cast<int>(random() % 5);
        for (int i = 0; i < n; ++i) w += alphabet[random() % alphabet.size()];
        return w;
    };
    std::vector<std::string> played, copied;
    for (int i = 0; i < 1500; ++i) played.push_back(word());
    for (int i = 0; i < 1500; ++i) {
        std::string e = random() % 4 == 0 ? word() : played[random() % played.size()];
        if (random() % 2) e[random() % e.size()] = alphabet[random() % alphabet.size()];
        if (random() % 3 == 0) e.erase(random() % e.size(), 1);
        copied.push_back(e);
    }
    // The reference takes all calls as played before the first entry, which is the order the loops
    // below keep.
    const std::vector<std::string> expected = ReferenceVerdicts(played, copied);
    CCopyScorer scorer;
    for (const std::string& p : played) scorer.AddPlayed(p);
    std::vector<std::string> got;
    for (const std::string& e : copied) {
        ScoredEntry scored;
        // A refused entry adds nothing, just as the reference passes over blank ones.
        if (scorer.AddEntry(e, &scored)) got.push_back(Describe(scored));
    }
    EXPECT_EQ(got, expected);

    // Calls heard one at a time between entries, each entry seeing only
    // the calls before it: the filed calls and the chained ones together.
    CCopyScorer live;
    std::vector<std::string> liveGot, liveExpected;
    std::vector<bool> matched;
    std::vector<std::string> calls;
    for (size_t i = 0; i < played.size(); ++i) {
        // The call is added before its entry is judged, so entry i can match call i itself.
        live.AddPlayed(played[i]);
        ScoredEntry scored;
        if (live.AddEntry(copied[i], &scored)) liveGot.push_back(Describe(scored));
    }
    // The same by hand: entry i against the distinct calls among the first i + 1.
    for (size_t i = 0; i < played.size(); ++i) {
        // The reference function cannot be used here, since it lets each entry see the whole list.
        // The words are already capitals and digits without spaces, so they are compared without
        // normalising.
        if (std::find(calls.begin(), calls.end(), played[i]) == calls.end()) {
            calls.push_back(played[i]);
            matched.push_back(false);
        }
        const std::string& e = copied[i];
        // An entry drawn from a call that plays later finds no equal here yet. It is then busted
        // against a near call or stays a phantom.
        const auto same = std::find(calls.begin(), calls.end(), e);
        if (same != calls.end()) {
            const size_t k = static_cast<size_t>(same - calls.begin());
            liveExpected.push_back((matched[k] ? "dupe:" : "correct:") + calls[k]);
            matched[k] = true;
            continue;
        }
        int nearest = -1, best = 3;
        for (size_t k = 0; k < calls.size(); ++k) {
            const int d = FullDistance(calls[k], e);
            // The same rule as in the reference: unmatched calls only, at most two edits, and a
            // tie goes to the later call.
            if (!matched[k] && d <= best && d <= 2) {
                best = d;
                nearest = static_cast<int>(k);
            }
        }
        if (nearest < 0) {
            liveExpected.push_back("phantom");
        } else {
            matched[static_cast<size_t>(nearest)] = true;
            liveExpected.push_back("busted:" + calls[static_cast<size_t>(nearest)]);
        }
    }
    EXPECT_EQ(liveGot, liveExpected);
}
