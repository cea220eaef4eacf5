// SPDX-License-Identifier: GPL-3.0-or-later
// A session whose callers come from a station world: a small country file and
// call list of its own, a call folder that gives some of them their voice.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "contest/CContestEngine.h"
#include "contest/VoiceTable.h"
#include "library/WaveReader.h"
#include "support/WaveFiles.h"

namespace {

constexpr std::int64_t kSecond = 11025;

const char kCty[] =
    "Fed. Rep. of Germany:  14:  28:  EU:  51.0:  -10.0:  -1.0:  DL:\n    DL;\n"
    "United States of America:  05:  08:  NA:  37.6:  91.9:  5.0:  K:\n    K,W;\n"
    "Japan:  25:  45:  AS:  36.4:  -138.4:  -9.0:  JA:\n    JA;\n";
const char kScp[] = "# calls\nDL1AAA\nDL2BBB\nK1CCC\nW2DDD\nJA1EEE\nJA2FFF\nQQ1ZZZ\n";

class ContestWorld : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFileBytes(m_world.File("cty.dat"), WaveBytes(kCty, kCty + sizeof kCty - 1));
        WriteFileBytes(m_world.File("MASTER.SCP"), WaveBytes(kScp, kScp + sizeof kScp - 1));
        // One of the world's calls has a call file: half a second of a tone.
        std::vector<int16_t> tone(kSecond / 2);
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = static_cast<int16_t>(8000 * std::sin(0.2 * static_cast<double>(i)));
        WriteWaveFile(m_calls.File("K1CCC.WAV"), tone);
        m_settings.mycall = "N0XX";
        m_settings.seed = 5;
        m_settings.activity = 9;
        m_settings.minutes = 1;
        m_settings.callFolder = m_calls.Path();
        m_settings.messageFolder = m_messages.Path();
        m_settings.operatorVoice = ContestVoice{"flite", "kal", 100, 100};
        m_settings.stations = ContestStations::kScp;
        m_settings.worldFolder = m_world.Path();
    }
    // CQ now and then for a minute; the timeline.
    std::vector<Transmission> Run(CContestEngine& engine) {
        std::string error;
        EXPECT_TRUE(engine.Start(m_settings, error)) << error;
        for (int k = 0; k < 6; ++k) {
            ContestAction cq;
            cq.kind = ContestActionKind::kCq;
            engine.Apply(cq, k * 10 * kSecond);
        }
        std::vector<std::int16_t> block(4096);
        while (engine.Generate(block.data(), block.size()) > 0) {
        }
        return engine.Snapshot(0, 0).timeline;
    }

    CTempFolder m_world, m_calls, m_messages;
    ContestSettings m_settings;
};

}  // namespace

TEST_F(ContestWorld, CallersAreTheWorldsAndAFolderCallIsHeardFromItsFile) {
    CContestEngine engine(ReadCallSamples);
    const std::vector<Transmission> timeline = Run(engine);
    EXPECT_TRUE(engine.Notice().empty());
    std::set<std::string> heard;
    for (const Transmission& t : timeline) {
        if (t.who == "operator") continue;
        heard.insert(t.who);
        if (t.who == "K1CCC" && t.text == "K1CCC") {
            EXPECT_EQ(t.end - t.start, kSecond / 2);
        }
    }
    const std::set<std::string> world = {"DL1AAA", "DL2BBB", "K1CCC", "W2DDD", "JA1EEE", "JA2FFF"};
    EXPECT_GE(heard.size(), 4u);
    for (const std::string& call : heard) EXPECT_EQ(world.count(call), 1u) << call;
    // (espeak-ng keeps a little state within a process: that the same seed
    // gives the same bytes is checked over runs of the tool.)
}

TEST_F(ContestWorld, WithoutTheWorldItSaysSoOnceAndTakesTheFolder) {
    m_settings.worldFolder = m_world.File("missing");
    CContestEngine engine(ReadCallSamples);
    const std::vector<Transmission> timeline = Run(engine);
    EXPECT_NE(engine.Notice().find("the callers are the call folder's"), std::string::npos)
        << engine.Notice();
    EXPECT_EQ(engine.Settings().stations, ContestStations::kFolder);
    for (const Transmission& t : timeline) {
        if (t.who == "operator") continue;
        EXPECT_EQ(t.who, "K1CCC");
    }
    // A damaged world is told the same way.
    WriteFileBytes(m_world.File("cty.dat"), WaveBytes(kScp, kScp + sizeof kScp - 1));
    m_settings.worldFolder = m_world.Path();
    CContestEngine damaged(ReadCallSamples);
    Run(damaged);
    EXPECT_NE(damaged.Notice().find("cty.dat"), std::string::npos) << damaged.Notice();
}

// A spoken caller speaks his country's voice where it has one, English
// elsewhere; a caller with a call file keeps it.
TEST_F(ContestWorld, SpokenCallersSpeakTheirCountrysVoice) {
    const char cty[] =
        "European Russia:  16:  29:  EU:  53.7:  -41.2:  -4.0:  UA:\n    R,U;\n"
        "Fed. Rep. of Germany:  14:  28:  EU:  51.0:  -10.0:  -1.0:  DL:\n    DL;\n"
        "United States of America:  05:  08:  NA:  37.6:  91.9:  5.0:  K:\n    K,W;\n";
    const char scp[] = "UA3AAA\nRA1BBB\nDL1AAA\nDL2BBB\nK1CCC\nW2DDD\n";
    WriteFileBytes(m_world.File("cty.dat"), WaveBytes(cty, cty + sizeof cty - 1));
    WriteFileBytes(m_world.File("MASTER.SCP"), WaveBytes(scp, scp + sizeof scp - 1));
    std::filesystem::copy_file(m_calls.File("K1CCC.WAV"), m_calls.File("UA3AAA.WAV"));
    CContestEngine engine(ReadCallSamples);
    int russian = 0, english = 0, recorded = 0;
    for (const Transmission& t : Run(engine)) {
        if (t.who == "operator") continue;
        SCOPED_TRACE(t.who + " " + t.voice);
        if (t.who == "K1CCC" || t.who == "UA3AAA") {
            EXPECT_EQ(t.voice.rfind(t.who + ".WAV", 0), 0u);
            recorded += t.who == "UA3AAA";
        } else if (t.who[0] == 'R' || t.who[0] == 'U') {
            EXPECT_EQ(t.voice.rfind("espeak:zle/ru+", 0), 0u);
            ++russian;
        } else {
            const ContestVoice v = DrawContestVoice(m_settings.seed, t.who);
            EXPECT_EQ(t.voice, v.engine + ":" + v.name);
            ++english;
        }
    }
    EXPECT_GT(russian, 0);
    EXPECT_GT(english, 0);
    EXPECT_GT(recorded, 0);
}

// On the air a busted call is answered by the callers near it that heard it,
// the nearest most often; a caller whose call is not near stays quiet.
TEST_F(ContestWorld, EveryNearCallerThatHeardABustedCallAnswers) {
    const char scp[] = "K1ABC\nK1ABD\nW2XYZ\n";
    WriteFileBytes(m_world.File("MASTER.SCP"), WaveBytes(scp, scp + sizeof scp - 1));
    int both = 0, answered = 0, readyCount = 0;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        m_settings.seed = seed;
        m_settings.minutes = 3;
        CContestEngine engine(ReadCallSamples);
        std::string error;
        ASSERT_TRUE(engine.Start(m_settings, error)) << error;
        std::vector<std::int16_t> block(256);
        auto send = [&](ContestActionKind kind, const std::string& text) {
            ContestAction a;
            a.kind = kind;
            a.text = text;
            engine.Apply(a, engine.Position());
            engine.Generate(block.data(), 1);
            while (engine.Snapshot().operatorTransmitting) engine.Generate(block.data(), 64);
        };
        // CQ until all three are there, have called and none talks.
        bool ready = false;
        for (int round = 0; round < 12 && !ready; ++round) {
            send(ContestActionKind::kCq, "");
            for (int k = 0; k < 8 * 11025 / 64 && !ready; ++k) {
                engine.Generate(block.data(), 64);
                const ContestSnapshot snap = engine.Snapshot();
                // The two near K1ABX there, nobody talking.
                int near = 0;
                bool quiet = true;
                for (const CallerView& c : snap.callers) {
                    quiet = quiet && !c.transmitting;
                    near += c.call != "W2XYZ" &&
                            (c.state == CallerState::kCalling || c.state == CallerState::kWaiting);
                }
                quiet = quiet && near == 2;
                bool after = true;
                for (const Transmission& t : snap.timeline) after = t.who != "operator";
                ready = quiet && after;
            }
        }
        if (!ready) continue;
        ++readyCount;
        send(ContestActionKind::kCall, "K1ABX");
        const std::int64_t end = engine.Position();
        for (int k = 0; k < 2 * 11025 / 64; ++k) engine.Generate(block.data(), 64);
        // The caller answered is in QSO; when none is, all call again as
        // after any call nobody takes.
        const ContestSnapshot snap = engine.Snapshot(0, 0);
        const CallerView* partner = nullptr;
        std::set<std::string> deaf;
        for (const CallerView& c : snap.callers) {
            if (c.state == CallerState::kInQso) partner = &c;
            if (!c.listens) deaf.insert(c.call);
        }
        if (!partner) continue;
        ++answered;
        EXPECT_NE(partner->call, "W2XYZ");
        std::set<std::string> twice;
        for (const Transmission& t : snap.timeline) {
            if (t.who == "operator" || t.start < end || t.start >= end + 2 * kSecond) continue;
            // The QSO holds one that listens; one that does not calls over.
            if (deaf.count(t.who) != 0 && t.who != partner->call) continue;
            if (t.who == "W2XYZ") ADD_FAILURE() << "W2XYZ: " << t.text;
            if (t.who != "W2XYZ") {
                EXPECT_EQ(t.text, t.who + " " + t.who);
                twice.insert(t.who);
            }
        }
        EXPECT_EQ(twice.count(partner->call), 1u);
        both += twice.size() == 2;
    }
    EXPECT_GE(readyCount, 8);
    EXPECT_GE(answered, readyCount * 3 / 4);
    EXPECT_GE(both, 1);
}
