// SPDX-License-Identifier: GPL-3.0-or-later
// A running station: CQ in his rhythm, an answer to the operator's call
// heard close to his frequency, TU after the operator's exchange for him and
// QRZ after one for another, now and then "worked before".

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "stations/CRunningBehaviour.h"

namespace {

// Plays a running station against a scripted operator on a sample clock and checks the order of
// what is said. The behaviour speaks through the fake voice, which sends on the air, and the air's
// end hook tells the behaviour when a transmission is over. Each test alternates Next, which runs
// time until something new has been said and the air is quiet, with Operator, which delivers one
// message lasting half a second. Time moves only inside those two, by way of RunTo.
constexpr int kRate = 11025;
constexpr double kHz = 14205000;

class CFakeVoice : public IRunnerVoice {
public:
    explicit CFakeVoice(CAir& air) : m_air(air) {}
    // Sends an empty transmission, with kRate, one second of samples, as its size, and notes what
    // was said; Next watches the list grow and the air fall quiet.
    void Say(int id, RunnerSay say, std::int64_t now) override {
        m_air.Room(id, kRate);
        m_air.Send(id, now, kRate, 1, AirTransmission{});
        said.push_back(say);
    }
    std::vector<RunnerSay> said;

private:
    CAir& m_air;
};

class RunningBehaviour : public ::testing::Test {
protected:
    RunningBehaviour() {
        m_clock.Add(m_air);
        m_clock.Add(m_behaviour);
        // This hook is the only caller of TransmissionEnded here, so the behaviour learns through
        // it that a saying is over.
        m_air.OnEnd([this](int id) { m_behaviour.TransmissionEnded(id); });
        m_clock.SetEnd(std::int64_t(24 * 3600) * kRate);
        const int id = m_air.Join(kHz);
        m_air.Tune(id, true);
        SRunnerRhythm rhythm;
        // Rhythm times are in samples: 33075 between CQs and 5512 to react.
        rhythm.cqGap = 3 * kRate;
        rhythm.reaction = kRate / 2;
        m_behaviour.Arrive(id, "W1AW", rhythm, 0);
    }

    // Steps are at most 512, the size given to the clock, and the last is cut to land on t: 5512
    // samples run as ten steps of 512 and one of 392.
    void RunTo(std::int64_t t) {
        while (m_clock.Now() < t)
            m_clock.Run(static_cast<std::size_t>(std::min<std::int64_t>(t - m_clock.Now(), 512)),
                        [](std::size_t, std::size_t) {});
    }
    // Until he has said something more and finished saying it.
    RunnerSay Next() {
        // Only sayings after this point count, so one made while Operator was running is not
        // returned.
        const std::size_t before = m_voice.said.size();
        auto on = [&] {
            for (int id = 0; id < m_air.Transmitters(); ++id)
                if (m_air.On(id)) return true;
            return false;
        };
        // The 20 hour limit lies inside the clock's 24, so a station that stays silent fails the
        // expectation below instead of looping forever.
        while ((m_voice.said.size() == before || on()) && m_clock.Now() < std::int64_t(20 * 3600) * kRate)
            RunTo(m_clock.Now() + 256);
        EXPECT_GT(m_voice.said.size(), before);
        return m_voice.said.empty() ? RunnerSay::kCq : m_voice.said.back();
    }
    // The serial is passed beside the text, not parsed from it. The same message goes to Begins
    // with on set and, once its half second has run, to Ended with on cleared.
    void Operator(HeardKind kind, const std::string& text, double hz, int serial = 0) {
        HeardMessage m;
        m.kind = kind;
        m.text = text;
        m.serial = serial;
        m.frequencyHz = hz;
        m.start = m_clock.Now();
        m.end = m.start + kRate / 2;
        m.on = true;
        m_behaviour.Begins(m);
        RunTo(m.end);
        m.on = false;
        m_behaviour.Ended(m);
    }

    // The order matters: the voice is built on the air, and the behaviour on air, voice and clock,
    // so each must be declared after what it uses.
    CSampleClock m_clock{512};
    CAir m_air;
    CFakeVoice m_voice{m_air};
    CRunningBehaviour m_behaviour{m_air, m_voice, m_clock, "K1XX", 7, kRate};
};

}  // namespace

TEST_F(RunningBehaviour, AnswersACallNearHisFrequencyAndLogsTheExchangeForHim) {
    ASSERT_EQ(Next(), RunnerSay::kCq);
    Operator(HeardKind::kMyCall, "K1XX", kHz + 300);
    EXPECT_EQ(Next(), RunnerSay::kExchange);
    // The station is the first to join the air and has id 0; -1 means no partner.
    EXPECT_EQ(m_behaviour.Partner(), 0);
    Operator(HeardKind::kExchange, "W1AW 59 001", kHz + 300, 1);
    EXPECT_EQ(Next(), RunnerSay::kTu);
    ASSERT_EQ(m_behaviour.Worked().size(), 1u);
    EXPECT_EQ(m_behaviour.Worked()[0].heardCall, "K1XX");
    EXPECT_EQ(m_behaviour.Worked()[0].heardSerial, 1);
    EXPECT_EQ(Next(), RunnerSay::kCq);
}

TEST_F(RunningBehaviour, ACallTooFarOffIsNotHeard) {
    ASSERT_EQ(Next(), RunnerSay::kCq);
    // 800 Hz off is ignored while 300 Hz is answered, so the limit lies somewhere between.
    Operator(HeardKind::kMyCall, "K1XX", kHz + 800);
    EXPECT_EQ(Next(), RunnerSay::kCq);
    EXPECT_EQ(m_behaviour.Partner(), -1);
}

TEST_F(RunningBehaviour, AnExchangeForAnotherGetsQrzAndNoLogEntry) {
    ASSERT_EQ(Next(), RunnerSay::kCq);
    Operator(HeardKind::kMyCall, "K1XX", kHz);
    ASSERT_EQ(Next(), RunnerSay::kExchange);
    // W1AWX begins with his call, so matching only the start of the text would log this wrongly.
    Operator(HeardKind::kExchange, "W1AWX 59 001", kHz, 1);
    EXPECT_EQ(Next(), RunnerSay::kQrz);
    EXPECT_TRUE(m_behaviour.Worked().empty());
}

TEST_F(RunningBehaviour, NoExchangeFromTheOperatorAndHeCallsCqAgain) {
    ASSERT_EQ(Next(), RunnerSay::kCq);
    Operator(HeardKind::kMyCall, "K1XX", kHz);
    ASSERT_EQ(Next(), RunnerSay::kExchange);
    const std::int64_t sent = m_clock.Now();
    EXPECT_EQ(Next(), RunnerSay::kCq);
    // Next returns after the CQ has ended, so the span holds the wait and the CQ itself; hence a
    // lower bound.
    EXPECT_GE(m_clock.Now() - sent,
              static_cast<std::int64_t>(CRunningBehaviour::kWaitSeconds * kRate));
    EXPECT_EQ(m_behaviour.Partner(), -1);
}

TEST_F(RunningBehaviour, OnceWorkedHeSaysWorkedBeforeNowAndThenAndWorksHimOtherwise) {
    int before = 0, again = 0;
    ASSERT_EQ(Next(), RunnerSay::kCq);
    for (int i = 0; i < 40; ++i) {
        Operator(HeardKind::kMyCall, "K1XX", kHz);
        const RunnerSay say = Next();
        if (say == RunnerSay::kExchange) {
            Operator(HeardKind::kExchange, "W1AW 59 001", kHz, i + 1);
            EXPECT_EQ(Next(), RunnerSay::kTu);
            ++again;
        } else {
            EXPECT_EQ(say, RunnerSay::kWorkedBefore);
            ++before;
        }
        EXPECT_EQ(Next(), RunnerSay::kCq);
    }
    // The first call is always worked; after it "worked before" is the rarer.
    EXPECT_GT(before, 0);
    // The two counts add up to 40, so this needs at least 21 contacts worked.
    EXPECT_GT(again, before);
}

TEST_F(RunningBehaviour, BetweenTheOperatorsCallsHeWorksCallersOfHisOwn) {
    const int caller = m_air.Join(kHz + 100);
    m_air.Tune(caller, true);
    SRunnerRhythm rhythm;
    rhythm.cqGap = 3 * kRate;
    rhythm.reaction = kRate / 2;
    // He arrives again under id 0, now with a caller's transmitter, 100 Hz up, as the last
    // argument.
    m_behaviour.Arrive(0, "W1AW", rhythm, m_clock.Now(), caller);
    int qsos = 0;
    for (int i = 0; i < 60; ++i) {
        const RunnerSay say = Next();
        if (say != RunnerSay::kCallerCall) {
            EXPECT_EQ(say, RunnerSay::kCq);
            continue;
        }
        // A whole QSO, in order, none of it the operator's.
        EXPECT_TRUE(m_behaviour.WithCaller(0) || m_voice.said.back() == RunnerSay::kCallerCall);
        EXPECT_EQ(Next(), RunnerSay::kExchangeToCaller);
        // A contact with his own caller must not make him the operator's partner.
        EXPECT_EQ(m_behaviour.Partner(), -1);
        EXPECT_EQ(Next(), RunnerSay::kCallerExchange);
        EXPECT_EQ(Next(), RunnerSay::kTuCaller);
        ++qsos;
    }
    EXPECT_GT(qsos, 5);
    EXPECT_TRUE(m_behaviour.Worked().empty());

    // Called by both, he answers one of them, each now and then.
    int operatorAnswered = 0, callerAnswered = 0;
    // Stops as soon as each side has been answered once; 400 rounds is only the ceiling.
    for (int i = 0; i < 400 && (operatorAnswered == 0 || callerAnswered == 0); ++i) {
        // He calls as soon as the CQ ends, as the runner's caller may.
        if (Next() != RunnerSay::kCq) continue;
        Operator(HeardKind::kMyCall, "K1XX", kHz);
        RunnerSay say = Next();
        // The caller's call may come after the operator's message, and then the answer is the
        // saying after it. If it came during the message, Next has already passed over it.
        if (say == RunnerSay::kCallerCall) say = Next();
        if (say == RunnerSay::kWorkedBefore) continue;  // once worked, now and then
        if (say == RunnerSay::kExchange) {
            ++operatorAnswered;
            Operator(HeardKind::kExchange, "W1AW 59 001", kHz, 1);
            EXPECT_EQ(Next(), RunnerSay::kTu);
        } else {
            EXPECT_EQ(say, RunnerSay::kExchangeToCaller);
            ++callerAnswered;
            EXPECT_EQ(Next(), RunnerSay::kCallerExchange);
            EXPECT_EQ(Next(), RunnerSay::kTuCaller);
        }
    }
    EXPECT_GT(operatorAnswered, 0);
    EXPECT_GT(callerAnswered, 0);
}
