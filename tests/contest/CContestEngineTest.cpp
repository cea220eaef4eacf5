// SPDX-License-Identifier: GPL-3.0-or-later
// The session through its engine, over a small folder of short calls: how
// callers answer, reproducibility and causality, speech made ahead.

#include "contest/CContestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <sstream>
#include <thread>

#include "contest/ContestRun.h"
#include "contest/ContestScript.h"
#include "library/WaveReader.h"
#include "support/BusyLoad.h"
#include "support/WaveFiles.h"

void PrintTo(const Transmission& t, std::ostream* os) {
    *os << t.start << "-" << t.end << " " << t.who << ": " << t.text;
}

namespace {

constexpr std::int64_t kSecond = 11025;

// espeak-ng carries a little state from one utterance to the next for the
// process's life; flite does not, so sessions in one process speak alike.
const ContestVoice kFlite{"flite", "kal", 100, 100};

// Half-second buzzes, one pitch a call, so that a call file is short and
// its caller easy to tell apart; flite voices for what they say beyond it.
void WriteCalls(const CTempFolder& folder, const std::vector<std::string>& calls) {
    std::string table = "file\tcall\tengine\tvoice\tspeed\tpitch\n";
    const char* const voices[] = {"kal", "awb", "rms", "slt"};
    for (std::size_t c = 0; c < calls.size(); ++c) {
        table += calls[c] + ".WAV\t" + calls[c] + "\tflite\t" + voices[c % 4] + "\t100\t100\n";
        std::vector<int16_t> samples(kSecond / 2);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>(
                8000 * std::sin(2 * M_PI * (300 + 90 * c) * static_cast<double>(i) / kSecond));
        WriteWaveFile(folder.File(calls[c] + ".WAV"), samples);
    }
    WriteFileBytes(folder.File("calls.tsv"), WaveBytes(table.begin(), table.end()));
}

const std::vector<std::string> kCalls = {"K1ABC", "K1ABE", "W2XYZ", "JA1QRP"};

class Session {
public:
    Session(const CTempFolder& calls, const CTempFolder& messages, std::uint32_t seed) {
        settings.mycall = "N0XX";
        settings.seed = seed;
        settings.activity = 9;
        settings.minutes = 3;
        settings.callFolder = calls.Path();
        settings.messageFolder = messages.Path();
        settings.operatorVoice = kFlite;
    }
    bool Start() {
        std::string error;
        const bool ok = engine.Start(settings, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    void Run(std::int64_t samples) {
        std::vector<std::int16_t> block(static_cast<std::size_t>(samples));
        const std::size_t n = engine.Generate(block.data(), block.size());
        out.insert(out.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n));
    }
    // Until test holds, 64 samples at a time, at most limit seconds.
    bool RunUntil(const std::function<bool(const ContestSnapshot&)>& test, double limit = 20) {
        const std::int64_t end = engine.Position() + static_cast<std::int64_t>(limit * kSecond);
        while (engine.Position() < end) {
            if (test(engine.Snapshot())) return true;
            Run(64);
        }
        return false;
    }
    // Sends a message now; returns when it has been sent.
    std::int64_t Send(ContestActionKind kind, const std::string& text = "") {
        ContestAction a;
        a.kind = kind;
        a.text = text;
        engine.Apply(a, engine.Position());
        Run(1);
        EXPECT_TRUE(RunUntil([](const ContestSnapshot& s) { return !s.operatorTransmitting; }));
        return engine.Position();
    }
    // A CQ, then until every caller of the folder has called and none talks.
    bool CqAndListen() {
        const std::int64_t end = Send(ContestActionKind::kCq);
        return RunUntil([&](const ContestSnapshot& s) {
            if (s.callers.size() != kCalls.size()) return false;
            for (const CallerView& c : s.callers)
                if (c.transmitting) return false;
            for (const std::string& call : kCalls) {
                bool called = false;
                for (const Transmission& t : s.timeline)
                    called = called || (t.who == call && t.start >= end);
                if (!called) return false;
            }
            return true;
        });
    }
    // Until a station has answered since from and nobody talks.
    bool AwaitReply(std::int64_t from) {
        return RunUntil([&](const ContestSnapshot& snap) {
            bool answered = false;
            for (const Transmission& t : snap.timeline) {
                if (t.end > snap.position) return false;
                answered = answered || (t.who != "operator" && t.start >= from);
            }
            return answered;
        });
    }
    // What stations began to send in the window after from.
    std::vector<Transmission> SentAfter(std::int64_t from, double seconds) {
        Run(static_cast<std::int64_t>(seconds * kSecond));
        std::vector<Transmission> sent;
        for (const Transmission& t : engine.Snapshot().timeline)
            if (t.who != "operator" && t.start >= from &&
                t.start < from + static_cast<std::int64_t>(seconds * kSecond))
                sent.push_back(t);
        return sent;
    }
    const CallerView* Caller(const std::string& call) {
        m_snapshot = engine.Snapshot();
        for (const CallerView& c : m_snapshot.callers)
            if (c.call == call) return &c;
        return nullptr;
    }
    bool AllListen() {
        for (const std::string& call : kCalls)
            if (!Caller(call) || !Caller(call)->listens) return false;
        return true;
    }

    ContestSettings settings;
    CContestEngine engine{ReadCallSamples};
    std::vector<std::int16_t> out;

private:
    ContestSnapshot m_snapshot;
};

std::string Said(const std::vector<Transmission>& sent) {
    std::string text;
    for (const Transmission& t : sent) text += (text.empty() ? "" : ", ") + t.who + ": " + t.text;
    return text;
}

class ContestEngine : public ::testing::Test {
protected:
    void SetUp() override { WriteCalls(m_calls, kCalls); }

    // The first seed from 1 on whose four callers all listen, or all but
    // one do when wantDeaf is set.
    std::uint32_t SeedWhere(bool wantDeaf) {
        // Found once for all the tests: the folder is the same every time.
        static std::uint32_t found[2] = {0, 0};
        std::uint32_t& known = found[wantDeaf ? 1 : 0];
        if (known == 0) known = FindSeed(wantDeaf);
        return known;
    }
    std::uint32_t FindSeed(bool wantDeaf) {
        for (std::uint32_t seed = 1; seed < 200; ++seed) {
            Session s(m_calls, m_messages, seed);
            if (!s.Start() || !s.CqAndListen()) continue;
            int deaf = 0;
            bool stay = true;
            for (const std::string& call : kCalls) {
                const CallerView* c = s.Caller(call);
                deaf += !c->listens;
                // Patience left for the calls a test makes it send.
                stay = stay && c->callsLeft >= 2 && c->state == CallerState::kCalling;
            }
            if (!stay) continue;
            if (deaf == (wantDeaf ? 1 : 0)) return seed;
        }
        ADD_FAILURE() << "no seed found";
        return 1;
    }

    CTempFolder m_calls;
    CTempFolder m_messages;
};

// Replies to one message, with the callers as they stand after a CQ (all
// four listening, none talking).
TEST_F(ContestEngine, CallersAnswerAsTheOperatorAddressesThem) {
    const std::uint32_t seed = SeedWhere(false);
    struct Situation {
        const char* name;
        ContestActionKind before;  // kEnd for nothing before
        ContestActionKind kind;
        const char* text;
        const char* inQso;  // the caller in QSO after, "" for none
        // What each caller sends within 1.6 s of the message's end; {SERIAL}
        // stands for the caller's serial, {STRONGER} for the stronger of
        // K1ABC and K1ABE.
        std::vector<std::pair<std::string, std::string>> replies;
    };
    const std::vector<Situation> situations = {
        {"exact call", ContestActionKind::kEnd, ContestActionKind::kCall, "W2XYZ", "W2XYZ",
         {{"W2XYZ", "W2XYZ"}}},
        {"busted by one edit", ContestActionKind::kEnd, ContestActionKind::kCall, "W2XYA",
         "W2XYZ", {{"W2XYZ", "W2XYZ W2XYZ"}}},
        {"busted by two edits", ContestActionKind::kEnd, ContestActionKind::kCall, "W2XAA",
         "W2XYZ", {{"W2XYZ", "W2XYZ W2XYZ"}}},
        {"partial", ContestActionKind::kEnd, ContestActionKind::kCall, "K1AB?", "",
         {{"K1ABC", "K1ABC"}, {"K1ABE", "K1ABE"}}},
        {"partial in the middle", ContestActionKind::kEnd, ContestActionKind::kCall, "?XY?", "",
         {{"W2XYZ", "W2XYZ"}}},
        {"exact exchange", ContestActionKind::kEnd, ContestActionKind::kExchange, "JA1QRP",
         "JA1QRP", {{"JA1QRP", "59 {SERIAL}"}}},
        {"busted exchange", ContestActionKind::kEnd, ContestActionKind::kExchange, "JA1QRO",
         "JA1QRP", {{"JA1QRP", "JA1QRP JA1QRP 59 {SERIAL}"}}},
        {"again after the exchange", ContestActionKind::kExchange, ContestActionKind::kAgn, "",
         "W2XYZ", {{"W2XYZ", "59 {SERIAL}"}}},
        {"again after the call", ContestActionKind::kCall, ContestActionKind::kAgn, "",
         "W2XYZ", {{"W2XYZ", "W2XYZ"}}},
        {"a tie goes to the strongest", ContestActionKind::kEnd, ContestActionKind::kCall,
         "K1ABD", "{STRONGER}", {{"{STRONGER}", "{STRONGER} {STRONGER}"}}},
    };
    for (const Situation& sit : situations) {
        SCOPED_TRACE(sit.name);
        Session s(m_calls, m_messages, seed);
        ASSERT_TRUE(s.Start());
        ASSERT_TRUE(s.CqAndListen());
        ASSERT_TRUE(s.AllListen());
        if (sit.before != ContestActionKind::kEnd) {
            const std::int64_t before = s.Send(sit.before, "W2XYZ");
            ASSERT_TRUE(s.AwaitReply(before));
        }
        const std::int64_t end = s.Send(sit.kind, sit.text);
        const std::vector<Transmission> sent = s.SentAfter(end, 1.6);
        const std::string stronger =
            s.Caller("K1ABE")->strengthDb > s.Caller("K1ABC")->strengthDb ? "K1ABE" : "K1ABC";
        auto named = [&](std::string text) {
            for (std::size_t at; (at = text.find("{STRONGER}")) != std::string::npos;)
                text.replace(at, 10, stronger);
            return text;
        };
        std::vector<std::pair<std::string, std::string>> want;
        for (auto [who, text] : sit.replies) {
            who = named(who);
            text = named(text);
            const std::size_t at = text.find("{SERIAL}");
            if (at != std::string::npos) {
                std::string nr = std::to_string(s.Caller(who)->serial);
                while (nr.size() < 3) nr.insert(nr.begin(), '0');
                text.replace(at, 8, nr);
            }
            want.emplace_back(who, text);
        }
        std::vector<std::pair<std::string, std::string>> got;
        for (const Transmission& t : sent) got.emplace_back(t.who, t.text);
        // Who of several answers first is up to their reaction times.
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << Said(sent);
        for (const std::string& call : kCalls) {
            EXPECT_EQ(s.Caller(call)->state == CallerState::kInQso, call == named(sit.inQso))
                << call;
        }
    }
}

TEST_F(ContestEngine, NobodyAnswersACallThatFitsNone) {
    Session s(m_calls, m_messages, SeedWhere(false));
    ASSERT_TRUE(s.Start());
    ASSERT_TRUE(s.CqAndListen());
    // Three edits or more from every call: nobody is in QSO, and the callers
    // go on calling as before.
    const std::int64_t end = s.Send(ContestActionKind::kCall, "W9AAA");
    const std::vector<Transmission> sent = s.SentAfter(end, 1.6);
    EXPECT_FALSE(sent.empty());
    for (const Transmission& t : sent) {
        EXPECT_EQ(t.text.find("59"), std::string::npos) << t.who << ": " << t.text;
    }
    for (const std::string& call : kCalls)
        EXPECT_NE(s.Caller(call)->state, CallerState::kInQso) << call;
}

TEST_F(ContestEngine, TuLogsTheQsoOnTheStationsSideAndTheOthersCallAgain) {
    Session s(m_calls, m_messages, SeedWhere(false));
    ASSERT_TRUE(s.Start());
    ASSERT_TRUE(s.CqAndListen());
    ASSERT_TRUE(s.AwaitReply(s.Send(ContestActionKind::kExchange, "W2XYZ")));
    const int serial = s.Caller("W2XYZ")->serial;
    s.engine.Apply(ContestAction{ContestActionKind::kLog, "W2XYZ", "59", std::to_string(serial)},
                   s.engine.Position());
    const std::int64_t end = s.Send(ContestActionKind::kTu);
    ContestSummary summary;
    const std::vector<LoggedQso> log = s.engine.CheckedLog(summary);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].station, "W2XYZ");
    EXPECT_EQ(log[0].stationNr, serial);
    EXPECT_EQ(log[0].verdict, QsoVerdict::kOk);
    EXPECT_EQ(s.Caller("W2XYZ")->state, CallerState::kDone);
    EXPECT_TRUE(s.Caller("W2XYZ")->worked);
    const std::vector<StationQso> worked = s.engine.StationLog();
    ASSERT_EQ(worked.size(), 1u);
    EXPECT_EQ(worked[0].call, "W2XYZ");
    EXPECT_EQ(worked[0].serial, serial);
    EXPECT_EQ(worked[0].heardCall, "N0XX");
    EXPECT_EQ(worked[0].heardSerial, 1);
    // After the TU the others call again, W2XYZ not among them.
    const std::vector<Transmission> sent = s.SentAfter(end, 1.6);
    EXPECT_FALSE(sent.empty());
    for (const Transmission& t : sent) EXPECT_NE(t.who, "W2XYZ");
}

// Once both exchanges went, whatever the operator goes on with but a repeat
// completes the QSO on the station's side, as does the session's end.
TEST_F(ContestEngine, AQsoWithBothExchangesIsCompleteWhenTheOperatorGoesOn) {
    const struct {
        const char* name;
        ContestActionKind next;
        const char* text;
        bool logged;
    } cases[] = {
        {"CQ", ContestActionKind::kCq, "", true},
        {"his own call", ContestActionKind::kMyCall, "", true},
        {"the next caller", ContestActionKind::kCall, "K1ABC", true},
        {"a repeat", ContestActionKind::kAgn, "", false},
        {"the partner's call again", ContestActionKind::kCall, "W2XYZ", false},
        {"the end", ContestActionKind::kEnd, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(m_calls, m_messages, SeedWhere(false));
        ASSERT_TRUE(s.Start());
        ASSERT_TRUE(s.CqAndListen());
        ASSERT_TRUE(s.AwaitReply(s.Send(ContestActionKind::kExchange, "W2XYZ")));
        EXPECT_TRUE(s.engine.StationLog().empty());
        if (c.next == ContestActionKind::kEnd) {
            ContestAction end;
            end.kind = ContestActionKind::kEnd;
            s.engine.Apply(end, s.engine.Position());
            s.Run(kSecond);
            ASSERT_TRUE(s.engine.Ended());
        } else {
            s.Send(c.next, c.text);
        }
        const std::vector<StationQso> worked = s.engine.StationLog();
        ASSERT_EQ(worked.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_EQ(worked[0].call, "W2XYZ");
            EXPECT_EQ(worked[0].heardSerial, 1);
        }
    }
}

// The stations' serials are their QSO counts at the contest's hour.
TEST_F(ContestEngine, SerialsGrowWithTheContestsHour) {
    auto serials = [&](int hour) {
        Session s(m_calls, m_messages, SeedWhere(false));
        s.settings.hour = hour;
        EXPECT_TRUE(s.Start());
        EXPECT_TRUE(s.CqAndListen());
        std::vector<int> all;
        for (const std::string& call : kCalls) all.push_back(s.Caller(call)->serial);
        return all;
    };
    for (int serial : serials(0)) EXPECT_EQ(serial, 1);
    const std::vector<int> late = serials(24);
    EXPECT_GT(*std::max_element(late.begin(), late.end()), 100);
    for (int serial : late) EXPECT_LE(serial, 200 * 24 + 1);
}

// "halt" stops the message going out at its sample; "call ?" alone asks
// who is calling, and everyone calls again.
TEST_F(ContestEngine, HaltCutsTheMessageAndAQuestionMarkAloneIsQrz) {
    Session s(m_calls, m_messages, SeedWhere(false));
    ASSERT_TRUE(s.Start());
    ASSERT_TRUE(s.CqAndListen());
    const std::int64_t from = s.engine.Position();
    ContestAction tu;
    tu.kind = ContestActionKind::kTu;
    s.engine.Apply(tu, from);
    ContestAction halt;
    halt.kind = ContestActionKind::kHalt;
    s.engine.Apply(halt, from + kSecond / 2);
    s.Run(kSecond);
    const std::vector<Transmission> timeline = s.engine.Snapshot(0, 0).timeline;
    const Transmission* sent = nullptr;
    for (const Transmission& t : timeline)
        if (t.who == "operator" && t.start >= from) sent = &t;
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->text, "TU");
    EXPECT_EQ(sent->end, from + kSecond / 2);
    EXPECT_FALSE(s.engine.Snapshot().operatorTransmitting);

    const std::int64_t end = s.Send(ContestActionKind::kCall, "?");
    const std::vector<Transmission> after = s.engine.Snapshot(0, 0).timeline;
    bool qrz = false;
    for (const Transmission& t : after) qrz = qrz || (t.who == "operator" && t.text == "QRZ?");
    EXPECT_TRUE(qrz);
    EXPECT_GE(s.SentAfter(end, 2).size(), 2u);
}

TEST_F(ContestEngine, TuWithoutAnExchangeLogsNothing) {
    Session s(m_calls, m_messages, SeedWhere(false));
    ASSERT_TRUE(s.Start());
    ASSERT_TRUE(s.CqAndListen());
    ASSERT_TRUE(s.AwaitReply(s.Send(ContestActionKind::kCall, "W2XYZ")));
    s.Send(ContestActionKind::kTu);
    EXPECT_EQ(s.Caller("W2XYZ")->state, CallerState::kDone);
    EXPECT_TRUE(s.engine.StationLog().empty());
}

// F6 and F7: "QSO before" sends the station in QSO away without a QSO on
// its side; "QRZ?" ends the QSO going on and everyone calls again.
TEST_F(ContestEngine, QsoBeforeSendsTheStationAwayAndQrzAsksEveryoneAgain) {
    {
        Session s(m_calls, m_messages, SeedWhere(false));
        ASSERT_TRUE(s.Start());
        ASSERT_TRUE(s.CqAndListen());
        ASSERT_TRUE(s.AwaitReply(s.Send(ContestActionKind::kExchange, "W2XYZ")));
        ASSERT_EQ(s.Caller("W2XYZ")->state, CallerState::kInQso);
        const std::int64_t end = s.Send(ContestActionKind::kQsoBefore);
        EXPECT_EQ(s.Caller("W2XYZ")->state, CallerState::kDone);
        EXPECT_TRUE(s.engine.StationLog().empty());
        const std::vector<Transmission> sent = s.SentAfter(end, 1.6);
        EXPECT_FALSE(sent.empty());
        for (const Transmission& t : sent) EXPECT_NE(t.who, "W2XYZ") << Said(sent);
        bool said = false;
        for (const Transmission& t : s.engine.Snapshot().timeline)
            said = said || (t.who == "operator" && t.text == "QSO B4");
        EXPECT_TRUE(said);
    }
    {
        Session s(m_calls, m_messages, SeedWhere(false));
        ASSERT_TRUE(s.Start());
        ASSERT_TRUE(s.CqAndListen());
        ASSERT_TRUE(s.AwaitReply(s.Send(ContestActionKind::kCall, "W2XYZ")));
        const std::int64_t end = s.Send(ContestActionKind::kQrz);
        for (const std::string& call : kCalls)
            EXPECT_NE(s.Caller(call)->state, CallerState::kInQso) << call;
        const std::vector<Transmission> sent = s.SentAfter(end, 1.6);
        bool again = false;
        for (const Transmission& t : sent) again = again || t.who == "W2XYZ";
        EXPECT_TRUE(again) << Said(sent);
    }
}

// An own message sends its recording; without one, nothing is queued.
TEST_F(ContestEngine, OwnMessagesGoOutOnlyWhenRecorded) {
    std::vector<int16_t> take(kSecond / 3, 3000);
    WriteWaveFile(m_messages.File("F10.WAV"), take);
    Session s(m_calls, m_messages, SeedWhere(false));
    ASSERT_TRUE(s.Start());
    EXPECT_FALSE(s.engine.CanSend({ContestActionKind::kOwn, "F9", "", ""}));
    EXPECT_TRUE(s.engine.CanSend({ContestActionKind::kOwn, "F10", "", ""}));
    s.Send(ContestActionKind::kOwn, "F9");
    const std::int64_t from = s.engine.Position();
    s.Send(ContestActionKind::kOwn, "F10");
    std::vector<Transmission> own;
    for (const Transmission& t : s.engine.Snapshot().timeline)
        if (t.who == "operator") own.push_back(t);
    ASSERT_EQ(own.size(), 1u) << Said(own);
    EXPECT_EQ(own[0].text, "F10");
    EXPECT_EQ(own[0].end - own[0].start, static_cast<std::int64_t>(take.size()));
    EXPECT_GE(own[0].start, from - 1);
}

TEST_F(ContestEngine, ACallerThatDoesNotListenCallsOverTheQso) {
    Session s(m_calls, m_messages, SeedWhere(true));
    ASSERT_TRUE(s.Start());
    ASSERT_TRUE(s.CqAndListen());
    std::string deaf, partner;
    for (const std::string& call : kCalls) {
        if (!s.Caller(call)->listens) {
            deaf = call;
        } else if (partner.empty()) {
            partner = call;
        }
    }
    // The QSO's exchange, the partner's reply and the TU: only the partner and
    // the caller that does not listen are heard until the TU has ended.
    const std::int64_t from = s.Send(ContestActionKind::kExchange, partner);
    ASSERT_TRUE(s.RunUntil([&](const ContestSnapshot& snap) {
        for (const Transmission& t : snap.timeline)
            if (t.who == partner && t.start >= from && t.end <= snap.position) return true;
        return false;
    }));
    s.Run(3 * kSecond);
    bool deafHeard = false;
    for (const Transmission& t : s.engine.Snapshot().timeline) {
        if (t.start < from || t.who == "operator") continue;
        EXPECT_TRUE(t.who == partner || t.who == deaf) << t.who << ": " << t.text;
        deafHeard = deafHeard || t.who == deaf;
    }
    EXPECT_TRUE(deafHeard);
}

// A first QSO, then the two scripts part at 14 s.
const char kScriptStart[] =
    "0 cq\n"
    "4 exch K1ABC\n"
    "7 log K1ABC 59 1\n"
    "7 tu\n";

std::vector<TimedAction> Script(const std::string& text) {
    std::istringstream in(text);
    std::vector<TimedAction> actions;
    std::string error;
    EXPECT_TRUE(ParseContestScript(in, actions, error)) << error;
    return actions;
}

struct RunOutput {
    std::vector<std::int16_t> samples;
    std::vector<Transmission> timeline;
    std::vector<LoggedQso> log;
};

RunOutput RunScript(const ContestSettings& settings, const std::string& script) {
    CContestEngine engine(ReadCallSamples);
    std::string error;
    EXPECT_TRUE(engine.Start(settings, error)) << error;
    RunOutput out;
    EXPECT_TRUE(RunContest(
        engine, Script(script), false,
        [&](const std::int16_t* x, std::size_t n) {
            out.samples.insert(out.samples.end(), x, x + n);
            return true;
        },
        nullptr));
    out.timeline = engine.Snapshot().timeline;
    ContestSummary summary;
    out.log = engine.CheckedLog(summary);
    return out;
}

TEST_F(ContestEngine, ScriptedRunIsReproducibleAndCausal) {
    ContestSettings settings;
    settings.mycall = "N0XX";
    settings.seed = 42;
    settings.activity = 5;
    settings.noise = true;
    settings.callFolder = m_calls.Path();
    settings.messageFolder = m_messages.Path();
    settings.operatorVoice = kFlite;
    const std::string a = std::string(kScriptStart) + "14 exch W2XYZ\n18 tu\n";
    const std::string b = std::string(kScriptStart) + "14 call JA1?\n16.5 cq\n";
    const RunOutput first = RunScript(settings, a);
    RunOutput again;
    {
        // Busy cores change nothing.
        CBusyLoad load;
        again = RunScript(settings, a);
    }
    ASSERT_EQ(first.samples.size(), static_cast<std::size_t>(28 * kSecond));
    EXPECT_TRUE(first.samples == again.samples);
    EXPECT_EQ(first.timeline, again.timeline);
    ASSERT_EQ(first.log.size(), 1u);
    EXPECT_EQ(first.log[0].call, again.log[0].call);

    const RunOutput other = RunScript(settings, b);
    const std::size_t part = static_cast<std::size_t>(14 * kSecond);
    ASSERT_GT(other.samples.size(), part);
    EXPECT_TRUE(std::equal(first.samples.begin(), first.samples.begin() + part,
                           other.samples.begin()));
    EXPECT_FALSE(std::equal(first.samples.begin() + part, first.samples.begin() + part + 2 * kSecond,
                            other.samples.begin() + part));
    // The timelines agree on everything begun before the scripts part.
    std::vector<Transmission> before, otherBefore;
    for (const Transmission& t : first.timeline)
        if (t.start < static_cast<std::int64_t>(part)) before.push_back(t);
    for (const Transmission& t : other.timeline)
        if (t.start < static_cast<std::int64_t>(part)) otherBefore.push_back(t);
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(before, otherBefore);
}

TEST_F(ContestEngine, SpeechIsReadyBeforeACallerNeedsIt) {
    // Paced at twice real time (a live session runs at real time; eight times
    // missed on a machine whose every core ran other tests), a perfect
    // operator working the callers: every exchange was made before its caller
    // spoke it.
    ContestSettings settings;
    settings.mycall = "N0XX";
    settings.seed = 3;
    settings.activity = 9;
    settings.minutes = 0.25;
    settings.callFolder = m_calls.Path();
    settings.messageFolder = m_messages.Path();
    settings.operatorVoice = kFlite;
    CContestEngine engine(ReadCallSamples);
    std::string error;
    ASSERT_TRUE(engine.Start(settings, error)) << error;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunContest(
        engine, {}, true,
        [&](const std::int16_t*, std::size_t) {
            const double seconds = static_cast<double>(engine.Position()) / kSecond;
            std::this_thread::sleep_until(
                start + std::chrono::microseconds(static_cast<long>(seconds / 2 * 1e6)));
            return true;
        },
        nullptr));
    const ContestSnapshot snap = engine.Snapshot();
    int exchanges = 0;
    for (const Transmission& t : snap.timeline)
        exchanges += t.who != "operator" && t.text.find("59 ") != std::string::npos;
    ASSERT_GT(exchanges, 0);
    EXPECT_EQ(snap.speech.waits, 0);
    // Asked for when the caller joined, at least half a second before use.
    EXPECT_GE(snap.speech.leastLead, kSecond / 2);
}

// The talk key: while it is down he transmits and the callers hold back;
// what he said, given at the release, is what they answer; a talk with
// nothing sure in it ends unanswered and they call again.
TEST_F(ContestEngine, CallersHoldBackWhileHeTalksAndAnswerWhatHeSaid) {
    Session s(m_calls, m_messages, SeedWhere(false));
    ASSERT_TRUE(s.Start());
    ASSERT_TRUE(s.CqAndListen());
    auto act = [](ContestActionKind kind, std::string text = {}) {
        ContestAction a;
        a.kind = kind;
        a.text = std::move(text);
        return a;
    };
    auto press = [&] {
        const std::int64_t at = s.engine.Position();
        s.engine.ReplaceTransmission(at);
        s.engine.Apply(act(ContestActionKind::kTalk), at);
        s.Run(1);
        EXPECT_TRUE(s.engine.Snapshot().operatorTransmitting);
        return at;
    };
    auto release = [&](std::vector<ContestAction> said) {
        const std::int64_t at = s.engine.Position();
        s.engine.ReplaceTransmission(at);
        for (ContestAction& a : said) {
            if (a.IsTransmission()) {
                a.voice = std::make_shared<const std::vector<std::int16_t>>(1, 0);
                a.voiceName = "microphone";
            }
            s.engine.Apply(a, at);
        }
        s.Run(1);
        EXPECT_FALSE(s.engine.Snapshot().operatorTransmitting);
        return at;
    };
    auto row = [&](std::int64_t start) {
        const std::vector<Transmission> timeline = s.engine.Snapshot().timeline;
        int rows = 0;
        Transmission found;
        for (const Transmission& t : timeline)
            if (t.who == "operator" && t.start == start) {
                found = t;
                ++rows;
            }
        EXPECT_EQ(rows, 1) << "one row for a talk";
        return found;
    };

    const std::int64_t first = press();
    // After a CQ they call again within a second or so; not over him.
    EXPECT_EQ(Said(s.SentAfter(first + 1, 3)), "");
    EXPECT_TRUE(s.engine.Snapshot().operatorTransmitting) << "a talk lasts while the key is down";
    ContestAction exch = act(ContestActionKind::kExchange, "W2XYZ");
    exch.heard = "W2XYZ 59 001";
    const std::int64_t up = release({exch});
    ASSERT_TRUE(s.AwaitReply(up));
    std::vector<Transmission> answer;
    for (const Transmission& t : s.engine.Snapshot().timeline)
        if (t.who != "operator" && t.start >= up) answer.push_back(t);
    ASSERT_FALSE(answer.empty());
    EXPECT_EQ(answer[0].who, "W2XYZ") << Said(answer);
    EXPECT_NE(answer[0].text.find("59"), std::string::npos) << "his exchange back";
    const Transmission talked = row(first);
    EXPECT_EQ(talked.end, up);
    EXPECT_EQ(talked.text, "W2XYZ 59 001");
    EXPECT_EQ(talked.voice, "microphone");

    // "Thank you" said with the log entry the keys put before it.
    const int serial = s.Caller("W2XYZ")->serial;
    const std::int64_t second = press();
    s.Run(kSecond);
    const std::int64_t thanked =
        release({ContestAction{ContestActionKind::kLog, "W2XYZ", "59", std::to_string(serial)},
                 act(ContestActionKind::kTu)});
    EXPECT_EQ(row(second).end, thanked);
    EXPECT_EQ(s.Caller("W2XYZ")->state, CallerState::kDone);
    ContestSummary summary;
    std::vector<LoggedQso> log = s.engine.CheckedLog(summary);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].station, "W2XYZ");
    EXPECT_EQ(log[0].verdict, QsoVerdict::kOk);
    EXPECT_EQ(log[0].heard, "W2XYZ 59 001");
    EXPECT_FALSE(s.SentAfter(thanked, 2).empty()) << "the others call after his TU";

    // Nothing sure: the talk ends as he lets go, and they call again.
    ASSERT_TRUE(s.RunUntil([](const ContestSnapshot& snap) {
        for (const CallerView& c : snap.callers)
            if (c.transmitting) return false;
        return true;
    }));
    const std::int64_t third = press();
    s.Run(2 * kSecond);
    const std::int64_t unsure = s.engine.Position();
    s.engine.StopTransmission(unsure);
    s.Run(1);
    EXPECT_FALSE(s.engine.Snapshot().operatorTransmitting);
    EXPECT_EQ(row(third).end, unsure);
    EXPECT_EQ(row(third).text, "");
    EXPECT_FALSE(s.SentAfter(unsure, 2).empty()) << "nobody called after an unanswered talk";

    log = s.engine.CheckedLog(summary);
    EXPECT_EQ(summary.spoken, 3);
    EXPECT_EQ(summary.recognised, 2);
}

}  // namespace
