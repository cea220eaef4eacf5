// SPDX-License-Identifier: GPL-3.0-or-later
// voxhive-contest with the operator's transmissions spoken: answers said by
// espeak-ng at 16 kHz into a talk folder, sent with "say", give the log the
// same session typed gives.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/SpokenAnswers.h"
#include "support/ToolRun.h"
#include "support/WaveFiles.h"

namespace {

constexpr int kSecond = 11025;

std::string ReadText(const std::string& path) {
    const WaveBytes bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

struct Row {
    std::int64_t start = 0, end = 0;
    std::string who, text, voice;
};

std::vector<Row> ReadTimeline(const std::string& path) {
    std::istringstream in(ReadText(path));
    std::vector<Row> rows;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::istringstream cellsIn(line);
        for (std::string c; std::getline(cellsIn, c, '\t');) cells.push_back(c);
        if (cells.size() >= 5)
            rows.push_back(
                {std::stoll(cells[0]), std::stoll(cells[1]), cells[2], cells[3], cells[4]});
    }
    return rows;
}

class SpokenSession : public ::testing::Test {
protected:
    void SetUp() override {
        WriteToneCalls(m_calls);
        std::string error;
        ASSERT_TRUE(m_spoken.Open(error)) << error;
    }

    // Runs the script; the log and the timeline are left in the output folder
    // under the given name.
    ToolRun Run(const std::string& name, const std::string& script) {
        WriteFileBytes(m_out.File(name + ".txt"), WaveBytes(script.begin(), script.end()));
        QStringList args = m_contest;
        args << QStringList{"--calls",
                            QString::fromStdString(m_calls.Path()),
                            "--stations",
                            "folder",
                            "--mode",
                            "single",
                            "--mycall",
                            "N0XX",
                            "--seed",
                            "17",
                            "--messages",
                            QString::fromStdString(m_out.File("none")),
                            "--no-progress",
                            "--script",
                            QString::fromStdString(m_out.File(name + ".txt")),
                            "--talk",
                            QString::fromStdString(m_talk.Path()),
                            "--log",
                            QString::fromStdString(m_out.File(name + ".json")),
                            "--timeline",
                            QString::fromStdString(m_out.File(name + ".tsv")),
                            "-o",
                            QString::fromStdString(m_out.File(name + ".wav"))};
        return RunTool("voxhive-contest", args);
    }

    // The text said into the talk folder at 16 kHz; with airSamples, that
    // long on the air (silence after the words), as the typed message was,
    // said as slowly as fits.
    void Say(const std::string& file, const std::string& text, std::int64_t airSamples = 0) {
        std::vector<std::int16_t> samples;
        std::string error;
        std::size_t n = 0;
        if (airSamples > 0) {
            n = static_cast<std::size_t>(airSamples * 16000 / kSecond);
            while ((n * kSecond + 8000) / 16000 < static_cast<std::size_t>(airSamples)) ++n;
        }
        AnswerVoice voice = m_voice;
        for (voice.nRate = 160; voice.nRate <= 220; voice.nRate += 10) {
            ASSERT_TRUE(m_spoken.Say(text, voice, 3, samples, error)) << error;
            if (n == 0 || samples.size() <= n) break;
        }
        ASSERT_TRUE(n == 0 || samples.size() <= n) << text;
        if (n > 0) samples.resize(n, 0);
        ASSERT_TRUE(WriteWaveFile(m_talk.File(file), samples, 16000));
    }

    // The first station's row after the operator's n-th transmission.
    static Row Answer(const std::vector<Row>& rows, int n) {
        int seen = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].who == "operator" && ++seen == n) {
                for (std::size_t k = i + 1; k < rows.size(); ++k)
                    if (rows[k].who != "operator") return rows[k];
            }
        }
        return {};
    }

    // A CQ, an exchange with the first caller, his exchange logged, "thank
    // you" and a call to the next, typed and then spoken (the exchange said
    // as exchangeWords after the call), give the same log; the operator's
    // exchange reads "CALL " + ownText on the timeline either way.
    void ExpectTheLogOfTheSameSessionTyped(const std::string& exchangeWords,
                                           const std::string& ownText) {
        // Who answers the CQ, and with what, as the typed session finds it.
        ASSERT_EQ(Run("probe", "0 cq\n5 exch ?\n").exitCode, 0);
        const std::string first = Answer(ReadTimeline(m_out.File("probe.tsv")), 1).who;
        ASSERT_FALSE(first.empty());
        ASSERT_EQ(Run("probe", "0 cq\n5 exch " + first + "\n").exitCode, 0);
        const std::string exchange = Answer(ReadTimeline(m_out.File("probe.tsv")), 2).text;
        ASSERT_FALSE(exchange.empty());
        const std::string typedStart =
            "0 cq\n5 exch " + first + "\n14 log " + first + " " + exchange + "\n14 tu\n";
        ASSERT_EQ(Run("probe", typedStart).exitCode, 0);
        const std::string second = Answer(ReadTimeline(m_out.File("probe.tsv")), 3).who;
        ASSERT_FALSE(second.empty());
        ASSERT_NE(second, first);
        const std::string typed = typedStart + "21 call " + second + "\n";
        const ToolRun t = Run("typed", typed);
        ASSERT_EQ(t.exitCode, 0) << t.err;

        // Each answer as long on the air as the typed message, so the callers
        // meet the same session.
        std::vector<std::int64_t> lengths;
        std::vector<std::string> typedTexts;
        for (const Row& r : ReadTimeline(m_out.File("typed.tsv"))) {
            if (r.who != "operator") continue;
            lengths.push_back(r.end - r.start);
            typedTexts.push_back(r.text);
        }
        ASSERT_EQ(lengths.size(), 4u);
        EXPECT_EQ(typedTexts[1], first + " " + ownText);
        const auto callWords = [](const std::string& call) {
            const std::string words = ExchangeText(call, "");
            return words.substr(0, words.find(" five nine"));
        };
        Say("cq.wav", "CQ contest november zero x-ray x-ray", lengths[0]);
        Say("exch.wav", callWords(first) + " " + exchangeWords, lengths[1]);
        Say("tu.wav", "thank you", lengths[2]);
        Say("call.wav", callWords(second), lengths[3]);
        const ToolRun v = Run("voice", "0 say cq.wav\n5 say exch.wav\n14 log " + first + " " +
                                           exchange + "\n14 say tu.wav\n21 say call.wav\n");
        ASSERT_EQ(v.exitCode, 0) << v.err;
        EXPECT_NE(v.out.find("4 of 4 spoken transmissions recognised (100 %)"), std::string::npos)
            << v.out << v.err;

        // The operator's rows give what was recognised, his recordings' names.
        std::vector<Row> ops;
        for (const Row& r : ReadTimeline(m_out.File("voice.tsv")))
            if (r.who == "operator") ops.push_back(r);
        ASSERT_EQ(ops.size(), 4u) << v.err;
        for (std::size_t i = 0; i < ops.size(); ++i)
            EXPECT_EQ(ops[i].end - ops[i].start, lengths[i]);
        EXPECT_EQ(ops[0].text, "CQ");
        EXPECT_EQ(ops[1].text, first + " " + ownText);
        EXPECT_EQ(ops[1].voice, "exch.wav");
        EXPECT_EQ(ops[2].text, "TU");
        EXPECT_EQ(ops[3].text, second);

        nlohmann::json typedLog = nlohmann::json::parse(ReadText(m_out.File("typed.json")));
        nlohmann::json voiceLog = nlohmann::json::parse(ReadText(m_out.File("voice.json")));
        ASSERT_EQ(voiceLog["qsos"].size(), 1u);
        // Kept beside what was logged.
        EXPECT_EQ(voiceLog["qsos"][0]["heard"], first + " " + ownText);
        EXPECT_EQ(voiceLog["summary"]["spoken"], 4);
        EXPECT_EQ(voiceLog["summary"]["recognised"], 4);
        EXPECT_EQ(voiceLog["qsos"][0]["verdict"], "ok");
        voiceLog["qsos"][0].erase("heard");
        voiceLog["summary"].erase("spoken");
        voiceLog["summary"].erase("recognised");
        EXPECT_EQ(voiceLog, typedLog);
    }

    CTempFolder m_calls, m_talk, m_out;
    QStringList m_contest;  // the contest and the operator's exchange; wpx if empty
    SpokenAnswers m_spoken;
    // A voice whose answers here are all recognised surely (the rule holds
    // when every answer is).
    const AnswerVoice m_voice{false, "gmw/en-US", "f1", 160, 50};
};

TEST_F(SpokenSession, GivesTheLogOfTheSameSessionTyped) {
    ExpectTheLogOfTheSameSessionTyped("five nine zero zero one", "59 001");
}

// The exchange said as the contest has it: CQ WW's report and zone, the
// ARRL DX contest's report and state, NAQP's name and state.
TEST_F(SpokenSession, GivesTheLogOfTheSameSessionTypedInAContestOfItsOwnExchange) {
    struct Case {
        const char* contest;
        const char* exchange;
        const char* said;
        const char* text;
    } cases[] = {
        {"cqww", "4", "five nine four", "59 4"},
        {"arrldx", "MN", "five nine, Minnesota", "59 MN"},
        {"naqp", "MIKE MN", "Mike, Minnesota", "MIKE MN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contest);
        m_contest = {"--contest", c.contest, "--exchange", c.exchange};
        ExpectTheLogOfTheSameSessionTyped(c.said, c.text);
    }
}

TEST_F(SpokenSession, ARecordingNotRecognisedOrNotThereIsNotSentAndSaysSo) {
    // A breath of noise with no word in it; a name the folder does not hold.
    std::vector<std::int16_t> hum(16000);
    std::uint32_t seed = 1;
    for (std::int16_t& v : hum) {
        seed = seed * 1664525u + 1013904223u;
        v = static_cast<std::int16_t>(static_cast<int>(seed >> 24) - 128);
    }
    ASSERT_TRUE(WriteWaveFile(m_talk.File("hum.wav"), hum, 16000));
    Say("cq.wav", "CQ contest november zero x-ray x-ray");
    const ToolRun r = Run("bad", "0 say hum.wav\n3 say missing.wav\n6 say cq.wav\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("hum.wav: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("not sent"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("missing.wav"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("1 of 3 spoken transmissions recognised (33 %)"), std::string::npos)
        << r.out << r.err;
    const std::vector<Row> rows = ReadTimeline(m_out.File("bad.tsv"));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].who, "operator");
    EXPECT_EQ(rows[0].text, "CQ");
    EXPECT_EQ(rows[0].start, 6 * kSecond);
}

TEST_F(SpokenSession, SayNeedsTheTalkFolderAndAPlainName) {
    WriteFileBytes(m_out.File("s.txt"),
                   WaveBytes{'0', ' ', 's', 'a', 'y', ' ', 'a', '.', 'w', 'a', 'v', '\n'});
    const ToolRun noFolder =
        RunTool("voxhive-contest",
                {"--calls", QString::fromStdString(m_calls.Path()), "--mycall", "N0XX", "--seed",
                 "1", "--no-progress", "--script", QString::fromStdString(m_out.File("s.txt")),
                 "-o", QString::fromStdString(m_out.File("s.wav"))});
    EXPECT_EQ(noFolder.exitCode, 2);
    EXPECT_NE(noFolder.err.find("--talk DIR is needed"), std::string::npos) << noFolder.err;
    for (const char* line : {"0 say ../x.wav\n", "0 say sub/x.wav\n", "0 say ..\n", "0 say\n"}) {
        const ToolRun r = Run("p", line);
        EXPECT_EQ(r.exitCode, 2) << line;
        EXPECT_NE(r.err.find("line 1: "), std::string::npos) << line << r.err;
    }
}

}  // namespace
