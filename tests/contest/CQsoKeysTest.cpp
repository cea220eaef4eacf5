// SPDX-License-Identifier: GPL-3.0-or-later
// What Enter and the function keys send through a QSO, as a table of key
// presses with the fields as typed at each.

#include <gtest/gtest.h>

#include "contest/CQsoKeys.h"

namespace {

// Flattens a list of actions into one string, so a single comparison checks kinds, order and text
// together. An exchange to K1ABC becomes "exch K1ABC", and an empty list becomes "", which is how
// a table row says that nothing was sent.
std::string Words(const std::vector<ContestAction>& actions) {
    std::string out;
    for (const ContestAction& a : actions) {
        if (!out.empty()) out += ", ";
        out += ActionWord(a.kind);
        if (!a.text.empty()) out += " " + a.text;
        // Only a log entry gets its report and number written out. Both are added as text, so a
        // number typed as 014 must come back as "log K1ABC 59 014" with its leading zero.
        if (a.kind == ContestActionKind::kLog) out += " " + a.rst + " " + a.nr;
    }
    return out;
}

// These two share the key field with the function key numbers, so they must stay clear of 0, of -1
// and of each function number used in the table, which goes up to 13.
constexpr int kInsert = 20;
constexpr int kPlus = 21;

// One row of a run. The fields are the complete entry at the moment of the press, not a change to
// the row before, so a row has to repeat the call to keep it.
struct Press {
    int key;  // 0 for Enter, kInsert, kPlus, else the function key's number; -1 wipes
    QsoFields fields;
    std::string sent;
    // Defaulted so that rows which log nothing can leave it out; the test still checks them for
    // false.
    bool logged = false;
};

// The rows of a run depend on each other: what Enter sends rests on the fields and on whether the
// exchange already went out to that call. With K1ABC and no number, the first Enter gives "exch
// K1ABC" and the second "agn". Correcting the call to K1ABC after an exchange to K1ABD sends the
// exchange afresh.
TEST(CQsoKeys, EnterFollowsTheQsoAndTheFunctionKeysSendTheirMessages) {
    const std::vector<std::pair<const char*, std::vector<Press>>> runs = {
        {"a whole QSO on Enter",
         {{0, {"", "59", ""}, "cq"},
          {0, {"K1ABC", "59", ""}, "exch K1ABC"},
          {0, {"K1ABC", "59", ""}, "agn"},  // no number copied yet: ask again
          {0, {"K1ABC", "59", "014"}, "log K1ABC 59 014, tu", true},
          {0, {"", "59", ""}, "cq"}}},
        {"a partial, then the call corrected after the exchange",
         {{0, {"K1?", "59", ""}, "call K1?"},
          {0, {"K1ABD", "59", ""}, "exch K1ABD"},
          {0, {"K1ABC", "59", ""}, "exch K1ABC"},
          {0, {"K1ABC", "57", "7"}, "log K1ABC 57 7, tu", true}}},
        {"a number typed before the exchange went out",
         {{0, {"W2XY", "59", "100"}, "exch W2XY"},
          {0, {"W2XY", "59", "100"}, "log W2XY 59 100, tu", true}}},
        {"the function keys",
         {{1, {"K1ABC", "59", ""}, "cq"},
          {2, {"", "59", ""}, ""},
          {5, {"", "59", ""}, ""},
          {5, {"K1ABC", "59", ""}, "call K1ABC"},
          {4, {"K1ABC", "59", ""}, "mycall"},
          {8, {"K1ABC", "59", ""}, "agn"},
          {6, {"K1ABC", "59", ""}, "qsob4"},
          {7, {"", "59", ""}, "qrz"},
          {9, {"", "59", ""}, "own F9"},
          {12, {"K1ABC", "59", ""}, "own F12"},
          {13, {"K1ABC", "59", ""}, ""},
          {2, {"K1ABC", "59", ""}, "exch K1ABC"},
          // F2 sent the exchange: Enter with the number logs.
          {0, {"K1ABC", "59", "5"}, "log K1ABC 59 5, tu", true},
          {3, {"", "59", ""}, "tu"}}},
        {"Insert and \";\", then \"+\"",
         {{kInsert, {"", "59", ""}, ""},
          {kInsert, {"K1ABC", "59", ""}, "exch K1ABC"},
          {kPlus, {"K1ABC", "59", ""}, ""},  // nothing to log without his number
          {kPlus, {"K1?", "59", "5"}, ""},   // nor a partial
          {kPlus, {"K1ABC", "59", "5"}, "log K1ABC 59 5, tu", true},
          // "+" logs what is typed even before the exchange went out.
          {kPlus, {"W2XY", "57", "12"}, "log W2XY 57 12, tu", true},
          {0, {"W2XY", "59", ""}, "exch W2XY"}}},
        {"a wipe forgets the exchange",
         {{0, {"K1ABC", "59", ""}, "exch K1ABC"},
          {-1, {}, ""},
          {0, {"K1ABC", "59", "5"}, "exch K1ABC"}}},
    };
    for (const auto& [name, presses] : runs) {
        SCOPED_TRACE(name);
        // A new object for each run, so an exchange sent in one cannot carry over to the next;
        // within a run the state is kept from press to press.
        CQsoKeys keys;
        for (size_t i = 0; i < presses.size(); ++i) {
            SCOPED_TRACE(i);
            const Press& p = presses[i];
            // Has to come before the choice of key below, where -1 would fall through to Function.
            // A wipe returns no actions, so the row's sent text is not compared.
            if (p.key < 0) {
                keys.Wipe();
                continue;
            }
            // Cleared for each press. Insert and Function do not take the flag, so their rows can
            // only expect false.
            bool logged = false;
            const std::vector<ContestAction> actions = p.key == 0 ? keys.Enter(p.fields, logged)
                                                       : p.key == kInsert ? keys.Insert(p.fields)
                                                       : p.key == kPlus
                                                           ? keys.Plus(p.fields, logged)
                                                           : keys.Function(p.key, p.fields);
            EXPECT_EQ(Words(actions), p.sent);
            // No Wipe follows a logged row here, so the next row runs on the state the logging
            // press itself left. After "+" has logged W2XY, Enter on W2XY without a number must
            // give "exch W2XY", not "agn".
            EXPECT_EQ(logged, p.logged);
        }
    }
}

// A spoken transmission (as recognised) goes through the keys, and the keys
// typed after it know where the QSO is, as after the same typed.
TEST(CQsoKeys, SpokenActionsMoveTheQsoAsTypedOnes) {
    // Fills in only the kind and the text. The report and number stay at their defaults, so those
    // in an expected log entry come from the step's fields: a spoken kTu with 57 and 12 typed
    // gives "log W2XY 57 12, tu".
    auto spoken = [](ContestActionKind kind, std::string text = {}) {
        ContestAction a;
        a.kind = kind;
        a.text = std::move(text);
        return a;
    };
    // One step of a run, either spoken or an Enter. Both kinds carry the typed fields, because
    // speech is judged against what stands in the entry at that moment.
    struct Step {
        bool said;  // spoken (action), else Enter typed
        ContestAction action;
        QsoFields fields;
        std::string sent;
        bool logged = false;
    };
    // Fills the action column of the typed steps, where it is not read.
    const ContestAction none{};
    const std::vector<std::pair<const char*, std::vector<Step>>> runs = {
        {"his call and exchange said, the number typed, Enter logs",
         {{true, spoken(ContestActionKind::kExchange, "K1ABC"), {"K1ABC", "59", ""}, "exch K1ABC"},
          {false, none, {"K1ABC", "59", "014"}, "log K1ABC 59 014, tu", true},
          {false, none, {"", "59", ""}, "cq"}}},
        {"exchange said, no number yet: Enter asks again",
         {{true, spoken(ContestActionKind::kExchange, "K1ABC"), {"K1ABC", "59", ""}, "exch K1ABC"},
          {false, none, {"K1ABC", "59", ""}, "agn"}}},
        {"thank you said with his number typed logs first",
         {{true, spoken(ContestActionKind::kExchange, "W2XY"), {"W2XY", "59", ""}, "exch W2XY"},
          {true, spoken(ContestActionKind::kTu), {"W2XY", "57", "12"}, "log W2XY 57 12, tu", true},
          // The next call starts a new QSO.
          {false, none, {"W2XY", "59", ""}, "exch W2XY"}}},
        {"thank you said without his number logs nothing",
         {{true, spoken(ContestActionKind::kExchange, "W2XY"), {"W2XY", "59", ""}, "exch W2XY"},
          {true, spoken(ContestActionKind::kTu), {"W2XY", "59", ""}, "tu"},
          {false, none, {"W2XY", "59", "12"}, "log W2XY 59 12, tu", true}}},
        {"thank you said before any exchange went out",
         {{true, spoken(ContestActionKind::kTu), {"W2XY", "59", "12"}, "tu"},
          {false, none, {"W2XY", "59", "12"}, "exch W2XY"}}},
        {"a typed exchange, then the number said to another call",
         {{false, none, {"K1ABC", "59", ""}, "exch K1ABC"},
          {true, spoken(ContestActionKind::kTu), {"K1ABD", "59", "5"}, "tu"},
          {false, none, {"K1ABD", "59", "5"}, "exch K1ABD"}}},
        {"his call alone, again, CQ and QRZ change nothing",
         {{true, spoken(ContestActionKind::kCall, "K1ABC"), {"K1ABC", "59", ""}, "call K1ABC"},
          {true, spoken(ContestActionKind::kAgn), {"K1ABC", "59", ""}, "agn"},
          {false, none, {"K1ABC", "59", ""}, "exch K1ABC"},
          {true, spoken(ContestActionKind::kQrz), {"K1ABC", "59", ""}, "qrz"},
          {true, spoken(ContestActionKind::kCq), {"K1ABC", "59", ""}, "cq"},
          {false, none, {"K1ABC", "59", "9"}, "log K1ABC 59 9, tu", true}}},
    };
    for (const auto& [name, steps] : runs) {
        SCOPED_TRACE(name);
        CQsoKeys keys;
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& s = steps[i];
            bool logged = false;
            // Spoken and Enter work on the same object, which is the point of the test: an
            // exchange that was said must make the next Enter log or ask again, and one that was
            // typed must count for a later spoken thank you.
            const std::vector<ContestAction> actions =
                s.said ? keys.Spoken(s.action, s.fields, logged) : keys.Enter(s.fields, logged);
            EXPECT_EQ(Words(actions), s.sent);
            EXPECT_EQ(logged, s.logged);
            // Wipes only after both checks, so the next step starts with no exchange sent. In the
            // run where the thank you logs W2XY, the following Enter on W2XY without a number then
            // gives "exch W2XY" rather than "agn".
            if (logged) keys.Wipe();
        }
    }
}

}  // namespace
