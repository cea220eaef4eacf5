// SPDX-License-Identifier: GPL-3.0-or-later
// The contest window driven from its keys, on the manual clock: two QSOs
// worked as an operator would (one with a call busted by a character), the
// verdicts, the summary's marks, the history record and the Cabrillo file;
// the keys that move, wipe and tune; Escape cutting a message short; and a
// pileup that keeps a contest from starting.

#include <gtest/gtest.h>

#include <QBarSet>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "access/CAnnouncer.h"
#include "contest/CContestHistoryView.h"
#include "contest/CContestWindow.h"
#include "platform/CManualWaveOut.h"
#include "platform/KeyboardHook.h"
#include "platform/MessageBox.h"
#include "rules/ContestDefinition.h"
#include "support/ContestWindowPlay.h"
#include "support/FifoWatchdog.h"
#include "support/SoundCheck.h"
#include "support/SpokenAnswers.h"
#include "support/WaveFiles.h"
#include "talk/CSampleRing.h"
#include "talk/ITalkCapture.h"
#include "voice/CTalkKey.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A "call file": a warbling tone burst, enough for the signal path.
std::vector<std::int16_t> Burst(double hz) {
    std::vector<std::int16_t> s(static_cast<size_t>(0.7 * 11025));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * hz * i / 11025.0) *
                                         (0.6 + 0.4 * std::sin(2 * M_PI * 5 * i / 11025.0)));
    return s;
}

class CContestWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_calls = m_dir.filePath("calls/").toStdString();
        std::filesystem::create_directories(m_calls);
        double hz = 500;
        for (const char* call : {"K1ABC", "W2XYZ", "DL3ABC", "G4AAA", "JA1ZZ", "VE3XX"}) {
            ASSERT_TRUE(WriteWaveFile(m_calls + call + ".WAV", Burst(hz)));
            hz += 130;
        }
        m_environment =
            std::make_unique<CContestWindowEnvironment>(m_dir.filePath("data").toStdString(), "7");
        ContestWindowHooks hooks;
        hooks.callFolder = [this] { return m_calls; };
        hooks.pileupPlaying = [this] { return m_bPileup; };
        hooks.receiver = [this] { return m_receiver; };
        hooks.applyReceiver = [this](const ReceiverSettings& r) { m_receiver = r; };
        hooks.recordMessages = [this](const std::string& mycall, const std::string& folder) {
            m_recorded.push_back(mycall);
            m_recordedInto = folder;
        };
        m_history = m_dir.filePath("data/voxhive/contest-history.jsonl").toStdString();
        m_window = std::make_unique<CContestWindow>(&m_main, hooks, m_history,
                                                    m_dir.filePath("contest.conf").toStdString());
        m_window->MyCallField()->setText("DL1ABC");
        m_window->MinutesBox()->setValue(1);
        m_main.show();
        m_window->ShowBeside();
    }
    void TearDown() override {
        m_window.reset();
        m_environment.reset();
    }

    void Play(double seconds) { PlayContestWindow(m_clock, seconds); }
    // Plays until a transmission matching want is in the timeline.
    Transmission PlayUntil(const std::function<bool(const Transmission&)>& want,
                           double limit = 30) {
        for (double t = 0; t < limit; t += 0.25) {
            for (const Transmission& x : m_window->Engine()->Snapshot().timeline)
                if (want(x) && x.end <= m_window->Engine()->Position()) return x;
            Play(0.25);
        }
        std::string seen;
        for (const Transmission& x : m_window->Engine()->Snapshot().timeline)
            seen += std::to_string(x.start) + " " + x.who + ": " + x.text + "\n";
        ADD_FAILURE() << "nothing of the kind within " << limit << " s; heard:\n" << seen;
        return {};
    }
    void WaitWhileTransmitting(const std::string& call) {
        for (int i = 0; i < 200; ++i) {
            bool busy = false;
            for (const CallerView& c : m_window->Engine()->Snapshot().callers)
                busy = busy || (c.call == call && c.transmitting);
            if (!busy) return;
            Play(0.05);
        }
    }
    void Type(QLineEdit* field, const QString& text) {
        field->setFocus();
        QTest::keyClicks(field, text);
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* focus = m_window->focusWidget() ? m_window->focusWidget() : m_window.get();
        QTest::keyClick(focus, static_cast<Qt::Key>(key), mods);
    }
    // Works the first caller heard that is not yet worked; logs call as
    // typed (the station's own when empty).
    std::string NextCaller(const std::set<std::string>& worked) {
        const std::int64_t from = m_window->Engine()->Position();
        return PlayUntil([&](const Transmission& t) {
                   return t.start >= from && t.who != "operator" && !worked.count(t.who) &&
                          t.text == t.who;
               })
            .who;
    }
    // Works station, logging it as typed (its own call when empty).
    void WorkOne(const std::string& call, const std::string& typed) {
        Type(m_window->CallField(), QString::fromStdString(typed.empty() ? call : typed).toLower());
        EXPECT_EQ(m_window->CallField()->text().toStdString(), typed.empty() ? call : typed);
        // As an operator would: not over the station's own call.
        WaitWhileTransmitting(call);
        Key(Qt::Key_Return);
        EXPECT_EQ(m_window->focusWidget(), m_window->NrField()) << "Enter sent the exchange";
        const std::int64_t sent = m_window->Engine()->Position();
        const Transmission exchange = PlayUntil([&](const Transmission& t) {
            return t.start >= sent && t.who == call && t.text.find("59 ") != std::string::npos;
        });
        const std::string nr = exchange.text.substr(exchange.text.find("59 ") + 3);
        WaitWhileTransmitting(call);
        Type(m_window->NrField(), QString::fromStdString(nr));
        Key(Qt::Key_Return);
        EXPECT_TRUE(m_window->CallField()->text().isEmpty()) << "logged: the fields are wiped";
        EXPECT_EQ(m_window->focusWidget(), m_window->CallField());
        const std::int64_t logged = m_window->Engine()->Position();
        PlayUntil([&](const Transmission& t) {
            return t.start >= logged && t.who == "operator" && t.text == "TU";
        });
    }

    QTemporaryDir m_dir;
    std::string m_calls;
    std::string m_history;
    std::unique_ptr<CContestWindowEnvironment> m_environment;
    bool m_bPileup = false;
    // The calls the recorder was asked to record messages for.
    std::vector<std::string> m_recorded;
    std::string m_recordedInto;
    ReceiverSettings m_receiver;
    CManualWaveOut m_clock;
    CMessageBoxRecorder m_boxes;
    QWidget m_main;
    std::unique_ptr<CContestWindow> m_window;
};

TEST_F(CContestWindowTest, QsosWorkedFromTheKeysAreCheckedKeptAndSaved) {
    EXPECT_TRUE(m_window->windowTitle().startsWith("Voxhive Contest"));
    // Enter on an empty call starts the session as Run does; Enter again is CQ.
    Key(Qt::Key_Return);
    ASSERT_TRUE(m_window->Running()) << (m_boxes.Texts().empty() ? "" : m_boxes.Texts()[0]);
    EXPECT_EQ(m_window->RunButton()->text(), "Stop");
    EXPECT_FALSE(m_window->MyCallField()->isEnabled());
    Key(Qt::Key_Return);
    Play(0.3);
    ASSERT_FALSE(m_window->Timeline().empty());
    EXPECT_EQ(m_window->Timeline().front().text, "CQ");

    const std::string first = NextCaller({});
    ASSERT_FALSE(first.empty());
    WorkOne(first, "");
    // The next caller's call with its last character wrong.
    const std::string second = NextCaller({first});
    ASSERT_FALSE(second.empty());
    std::string busted = second;
    busted.back() = busted.back() == 'Q' ? 'R' : 'Q';
    WorkOne(second, busted);
    EXPECT_EQ(m_window->LogTable()->rowCount(), 2);
    EXPECT_NE(m_window->ClockLabel()->text(), "0:00");

    // The clock runs out by itself.
    for (int i = 0; i < 300 && m_window->Running(); ++i) Play(0.5);
    ASSERT_FALSE(m_window->Running());
    EXPECT_EQ(m_window->ClockLabel()->text(), "0:00");
    EXPECT_EQ(m_window->RunButton()->text(), "Start");
    EXPECT_EQ(m_window->Output().LateBlocks(), 0u);

    const std::vector<LoggedQso>& log = m_window->CheckedLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].call, first);
    EXPECT_EQ(log[0].verdict, QsoVerdict::kOk);
    EXPECT_EQ(log[1].call, busted);
    EXPECT_EQ(log[1].verdict, QsoVerdict::kNil);
    QTableWidget* table = m_window->LogTable();
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 4)->text(), "ok");
    EXPECT_EQ(table->item(1, 4)->text(), "nil");
    // What the station really sent.
    EXPECT_EQ(table->item(1, 5)->text().toStdString(), log[1].station + " 59 " + log[1].nr);
    EXPECT_NE(table->item(0, 4)->foreground().color(), table->item(1, 4)->foreground().color());
    const QString summary = m_window->SummaryView()->toHtml();
    EXPECT_TRUE(summary.contains("Busted")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("#d00000")) << "the wrong character is marked";
    EXPECT_EQ(m_window->Summary().verified, 1);
    EXPECT_EQ(m_window->Summary().score, 1);

    // One history record, shown in the History tab.
    const std::string history = ReadAll(m_history);
    EXPECT_EQ(std::count(history.begin(), history.end(), '\n'), 1);
    EXPECT_NE(history.find("\"verified\":1"), std::string::npos) << history;
    EXPECT_NE(history.find("\"logged\":\"" + busted + "\""), std::string::npos) << history;
    ASSERT_EQ(m_window->HistoryView()->ScoreSeries()->count(), 1);
    EXPECT_EQ(m_window->HistoryView()->ScoreSeries()->at(0).y(), 1);

    // The Cabrillo file.
    ASSERT_TRUE(m_window->SaveLogButton()->isEnabled());
    const std::string cabrillo = m_dir.filePath("DL1ABC.log").toStdString();
    std::string error;
    ASSERT_TRUE(m_window->SaveLog(cabrillo, error)) << error;
    const std::string text = ReadAll(cabrillo);
    EXPECT_EQ(text.rfind("START-OF-LOG: 3.0", 0), 0u) << text;
    EXPECT_NE(text.find("CALLSIGN: DL1ABC"), std::string::npos);
    EXPECT_NE(text.find(first), std::string::npos);
    EXPECT_NE(text.find(busted), std::string::npos);
    EXPECT_NE(text.find("END-OF-LOG:"), std::string::npos);
    EXPECT_TRUE(m_boxes.Boxes().empty()) << m_boxes.Texts()[0];
}

TEST_F(CContestWindowTest, KeysMoveWipeTuneAndStopTheMessage) {
    EXPECT_TRUE(WindowOwnsKeys(m_window.get()));
    // What a log accepts.
    Type(m_window->CallField(), "k1a-bc/p?!");
    EXPECT_EQ(m_window->CallField()->text(), "K1ABC/P?");
    Type(m_window->NrField(), "0x14");
    EXPECT_EQ(m_window->NrField()->text(), "014");
    // Space moves on from Call to Nr and types nothing; in Nr it stays, so
    // that a Space after Enter (which went to Nr) keeps the number there.
    m_window->CallField()->setFocus();
    Key(Qt::Key_Space);
    EXPECT_EQ(m_window->focusWidget(), m_window->NrField());
    Key(Qt::Key_Space);
    EXPECT_EQ(m_window->focusWidget(), m_window->NrField());
    QTest::keyClicks(m_window->focusWidget(), "5");
    EXPECT_EQ(m_window->NrField()->text(), "0145");
    EXPECT_EQ(m_window->CallField()->text(), "K1ABC/P?");
    Key(Qt::Key_W, Qt::AltModifier);
    EXPECT_TRUE(m_window->CallField()->text().isEmpty());
    EXPECT_TRUE(m_window->NrField()->text().isEmpty());
    Type(m_window->CallField(), "K1");
    Key(Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(m_window->CallField()->text().isEmpty());

    // The receiver: RIT in its steps, the passband at both edges.
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    Key(Qt::Key_Down);
    Key(Qt::Key_Up);
    EXPECT_EQ(m_receiver.ritHz, 2 * ReceiverSettings::kRitStepHz);
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_TRUE(m_receiver.filterOn);
    EXPECT_EQ(m_receiver.filterLowHz, 400);
    EXPECT_EQ(m_receiver.filterHighHz, 2600);
    for (int i = 0; i < 30; ++i) Key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(m_receiver.filterLowHz, ReceiverSettings::kLowEdgeMinHz);
    EXPECT_EQ(m_receiver.filterHighHz, ReceiverSettings::kHighEdgeMaxHz);

    // Page Up and Down change the activity only while a session runs.
    const int activity = m_window->ActivityBox()->value();
    Key(Qt::Key_PageUp);
    EXPECT_EQ(m_window->ActivityBox()->value(), activity);
    Key(Qt::Key_F1);
    ASSERT_TRUE(m_window->Running());
    Key(Qt::Key_PageUp);
    Key(Qt::Key_PageUp);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(m_window->ActivityBox()->value(), activity + 1);

    // F1 started the session and called CQ; Escape cuts it short.
    Play(0.4);
    const std::int64_t pressed = m_window->Engine()->Position();
    Key(Qt::Key_Escape);
    Play(0.2);
    const std::vector<Transmission> timeline = m_window->Engine()->Snapshot().timeline;
    ASSERT_FALSE(timeline.empty());
    EXPECT_EQ(timeline.front().text, "CQ");
    EXPECT_GE(timeline.front().end, pressed);
    EXPECT_LE(timeline.front().end, pressed + 2 * 64 * CContestOutput::kDefaultBlocks);
    m_window->StopSession();
    EXPECT_FALSE(m_window->Running());
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// The keys of the contest loggers: Insert and ";" his call and the exchange,
// "+" TU and the log, F6 QSO before, F7 QRZ?, F9 to F12 the operator's own
// (silent until recorded); each message key replaces what goes out.
TEST_F(CContestWindowTest, LoggerKeysSendTheirMessagesAndReplaceTheOneOnTheAir) {
    Key(Qt::Key_F1);
    ASSERT_TRUE(m_window->Running());
    const auto last = [this] {
        Transmission found;
        for (const Transmission& t : m_window->Engine()->Snapshot().timeline)
            if (t.who == "operator") found = t;
        return found;
    };
    // F7 while CQ goes out: CQ ends where QRZ? begins, not after it.
    Play(0.5);
    const std::int64_t pressed = m_window->Engine()->Position();
    Key(Qt::Key_F7);
    Play(0.3);
    const std::vector<Transmission> timeline = m_window->Engine()->Snapshot().timeline;
    ASSERT_GE(timeline.size(), 2u);
    EXPECT_EQ(timeline[0].text, "CQ");
    const Transmission qrz = last();
    EXPECT_EQ(qrz.text, "QRZ?");
    EXPECT_EQ(timeline[0].end, qrz.start);
    EXPECT_LE(qrz.start, pressed + 2 * 64 * CContestOutput::kDefaultBlocks);
    Key(Qt::Key_F6);
    Play(0.2);
    EXPECT_EQ(last().text, "QSO B4");
    // Nothing recorded for F9: nothing goes out, the QSO B4 goes on.
    Key(Qt::Key_F9);
    Play(0.2);
    EXPECT_EQ(last().text, "QSO B4");
    EXPECT_EQ(m_window->StatusLabel()->text(),
              "Nothing recorded for F9: \"Record my messages...\" records it.");

    // Insert and ";" in the call: the exchange, and on to his number.
    Type(m_window->CallField(), "k1abc");
    Key(Qt::Key_Insert);
    Play(0.2);
    EXPECT_EQ(last().text.rfind("K1ABC 59 ", 0), 0u) << last().text;
    EXPECT_EQ(m_window->focusWidget(), m_window->NrField());
    m_window->CallField()->setFocus();
    Key(Qt::Key_Semicolon);
    EXPECT_EQ(m_window->CallField()->text(), "K1ABC") << "\";\" is a key, not typed";
    EXPECT_EQ(m_window->focusWidget(), m_window->NrField());
    // "+" without his number logs nothing; with it, the QSO and TU.
    Key(Qt::Key_Plus);
    EXPECT_EQ(m_window->CallField()->text(), "K1ABC");
    Type(m_window->NrField(), "7");
    Key(Qt::Key_Plus);
    Play(0.2);
    EXPECT_TRUE(m_window->CallField()->text().isEmpty());
    EXPECT_EQ(last().text, "TU");
    ASSERT_EQ(m_window->Engine()->Snapshot().log.size(), 1u);
    EXPECT_EQ(m_window->Engine()->Snapshot().log[0].call, "K1ABC");
    m_window->StopSession();
}

// Before Start the clock shows the length chosen; a setting is kept as it is
// typed, start or none; a new session's title loses the last one's score; the
// status line says what goes on.
TEST_F(CContestWindowTest, TheWindowKeepsItsSettingsAndSaysWhatHappens) {
    EXPECT_EQ(m_window->ClockLabel()->text(), "1:00");
    m_window->MinutesBox()->setValue(7);
    EXPECT_EQ(m_window->ClockLabel()->text(), "7:00");
    m_window->MyCallField()->clear();
    Type(m_window->MyCallField(), "dl2xyz");
    {
        CContestWindow again(&m_main, {}, m_history, m_dir.filePath("contest.conf").toStdString());
        EXPECT_EQ(again.MyCallField()->text(), "DL2XYZ");
        EXPECT_EQ(again.MinutesBox()->value(), 7);
    }
    m_window->MinutesBox()->setValue(1);
    Key(Qt::Key_F1);
    ASSERT_TRUE(m_window->Running());
    EXPECT_EQ(m_window->windowTitle(), CContestWindow::kTitle);
    Play(0.3);
    EXPECT_EQ(m_window->StatusLabel()->text(), "Sending CQ");
    PlayUntil([](const Transmission& t) { return t.who != "operator"; });
    Type(m_window->CallField(), "k1abc");
    Key(Qt::Key_Return);
    Play(0.3);
    EXPECT_EQ(m_window->StatusLabel()->text().left(7), "Sending") << "the exchange";
    m_window->StopSession();
    EXPECT_NE(m_window->windowTitle(), CContestWindow::kTitle) << "the score in the title";
    Key(Qt::Key_F1);
    EXPECT_EQ(m_window->windowTitle(), CContestWindow::kTitle);
    m_window->StopSession();
}

TEST_F(CContestWindowTest, AScreenReaderHearsTheStatusEachQsoADupeTheResultAndTheTimeLeft) {
    CAnnouncer* announcer = CAnnouncer::Of(m_window.get());
    ASSERT_EQ(CAnnouncer::Of(m_window->StatusLabel()), announcer) << "one voice for the window";
    QStringList said;
    QObject::connect(announcer, &CAnnouncer::Said, [&said](const QString& t) { said << t; });
    m_window->CallField()->setFocus();
    Key(Qt::Key_K, Qt::AltModifier);
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(said.back(), "Not running; a session lasts 1:00");
    EXPECT_TRUE(m_window->CallField()->text().isEmpty()) << "the key is typed into nothing";

    Key(Qt::Key_F1);
    ASSERT_TRUE(m_window->Running());
    Play(0.3);
    EXPECT_TRUE(said.contains("Sending CQ")) << said.join(" | ").toStdString();
    // A status line that stays the same is not said again.
    const qsizetype sofar = said.size();
    m_window->StatusLabel()->setText(m_window->StatusLabel()->text());
    EXPECT_EQ(said.size(), sofar);
    Play(1.5);
    Key(Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(said.back(), m_window->ClockLabel()->text() + " left");
    EXPECT_TRUE(said.back().startsWith("0:5")) << said.back().toStdString();

    const std::string first = NextCaller({});
    ASSERT_FALSE(first.empty());
    WorkOne(first, "");
    ASSERT_EQ(m_window->LogTable()->rowCount(), 1);
    const QString call = QString::fromStdString(first);
    const QString nr = m_window->LogTable()->item(0, 3)->text();
    EXPECT_TRUE(said.contains("Logged " + call + " " + nr)) << said.join(" | ").toStdString();
    EXPECT_FALSE(said.join(" ").contains("dupe"));

    // The same call logged again: the dupe is said with it.
    Type(m_window->CallField(), call.toLower());
    Type(m_window->NrField(), nr);
    Key(Qt::Key_Plus);
    Play(1);
    ASSERT_EQ(m_window->LogTable()->rowCount(), 2);
    EXPECT_TRUE(said.contains("Logged " + call + " " + nr + ": dupe, worked before"))
        << said.join(" | ").toStdString();

    m_window->StopSession();
    const ContestSummary& s = m_window->Summary();
    EXPECT_EQ(s.dupes, 1);
    EXPECT_EQ(said.back(), QString("Session over. Verified score %1, raw %2. 2 QSOs: %3 verified, "
                                   "1 dupes, 0 busted.")
                               .arg(s.score)
                               .arg(s.rawScore)
                               .arg(s.verified));
}

// A messages folder of the operator's choosing: recorded into, sent from, kept.
TEST_F(CContestWindowTest, MessagesComeFromTheFolderChosen) {
    const std::string folder = m_dir.filePath("my messages").toStdString();
    std::filesystem::create_directories(folder);
    std::vector<std::int16_t> take(11025 / 4, 2000);
    ASSERT_TRUE(WriteWaveFile(folder + "/F11.WAV", take));
    m_window->SetMessageFolder(folder);
    m_window->RecordButton()->click();
    EXPECT_EQ(m_recordedInto, folder);
    {
        CContestWindow again(&m_main, {}, m_history, m_dir.filePath("contest.conf").toStdString());
        EXPECT_EQ(again.MessageFolder(), folder);
    }
    Key(Qt::Key_F1);
    ASSERT_TRUE(m_window->Running());
    Play(0.2);
    Key(Qt::Key_F11);
    Play(0.5);
    bool sent = false;
    for (const Transmission& t : m_window->Engine()->Snapshot().timeline)
        sent = sent || (t.who == "operator" && t.text == "F11" &&
                        t.end - t.start == static_cast<std::int64_t>(take.size()));
    EXPECT_TRUE(sent);
    m_window->StopSession();
}

TEST_F(CContestWindowTest, APileupPlayingKeepsTheContestFromStarting) {
    m_bPileup = true;
    EXPECT_FALSE(m_window->StartSession());
    EXPECT_FALSE(m_window->Running());
    EXPECT_FALSE(m_clock.IsOpen());
    ASSERT_EQ(m_boxes.Texts().size(), 1u);
    EXPECT_EQ(m_boxes.Texts()[0], "A pileup is playing: stop it before starting a contest.");
    m_bPileup = false;
    m_window->MyCallField()->setText("");
    EXPECT_FALSE(m_window->StartSession()) << "no call of my own";
    EXPECT_EQ(m_boxes.Texts().size(), 2u);
    EXPECT_FALSE(m_clock.IsOpen());
}

TEST_F(CContestWindowTest, RecordMyMessagesAsksTheRecorderOnlyWithACallAndNoSession) {
    QPushButton* record = m_window->RecordButton();
    ASSERT_TRUE(record->isEnabled());
    m_window->MyCallField()->setText("dl1abc ");
    record->click();
    EXPECT_EQ(m_recorded, std::vector<std::string>{"DL1ABC"});
    EXPECT_EQ(m_recordedInto, DefaultMessageFolder());
    // Without a call the messages would say nothing of it.
    m_window->MyCallField()->setText("");
    record->click();
    EXPECT_EQ(m_recorded.size(), 1u);
    EXPECT_EQ(m_window->StatusLabel()->text(), "Set your call first: the messages say it.");
    // A session holds the sound card.
    m_window->MyCallField()->setText("DL1ABC");
    ASSERT_TRUE(m_window->StartSession());
    record->click();
    EXPECT_EQ(m_recorded.size(), 1u);
    EXPECT_EQ(m_window->StatusLabel()->text(), "Stop the session before recording your messages.");
    m_window->StopSession();
}

TEST_F(CContestWindowTest, FitsASmallScreenBesideTheMainWindow) {
    // On 1366x768, with a title bar and a panel, beside a main window; the
    // settings laid out in one long row once made it wider than 1600. On
    // 1280x800 the main window (418 wide, in the middle) leaves 431 pixels
    // on its right, frame included.
    const QSize least = m_window->minimumSizeHint();
    EXPECT_LE(least.width(), 1366 / 2) << least.width();
    EXPECT_LE(least.width() + 10, (1280 - 418) / 2) << least.width();
    EXPECT_LE(least.height(), 768 - 80) << least.height();
    EXPECT_LE(CContestWindow::kDefaultWidth, 1366 / 2 + 100);
    EXPECT_LE(CContestWindow::kDefaultHeight, 768 - 80);
    EXPECT_GE(CContestWindow::kDefaultWidth, least.width());
    EXPECT_GE(CContestWindow::kDefaultHeight, least.height());
}

TEST_F(CContestWindowTest, AKeyHeldWhenTheWindowOpensDoesNotRepeatIntoIt) {
    // Ctrl+T opened it, Ctrl let go first: the T repeats into the new window.
    m_window->hide();
    m_window->ShowBeside();
    QLineEdit* call = m_window->CallField();
    const auto press = [&](int k, const char* text, bool repeat) {
        QKeyEvent event(QEvent::KeyPress, k, Qt::NoModifier, QString::fromLatin1(text), repeat);
        QCoreApplication::sendEvent(call, &event);
    };
    for (int i = 0; i < 5; ++i) press(Qt::Key_T, "t", true);
    EXPECT_EQ(call->text(), "");
    // A key pressed here repeats as ever.
    press(Qt::Key_K, "k", false);
    press(Qt::Key_K, "k", true);
    press(Qt::Key_K, "k", true);
    EXPECT_EQ(call->text(), "KKK");
}

}  // namespace

namespace {

// A damaged contest.conf is said once, in the window, and the good lines of
// it are used; one that is no file to read is said too, never waited on.
TEST_F(CContestWindowTest, ASettingsFileWithProblemsIsSaidAndItsGoodLinesUsed) {
    const std::string conf = m_dir.filePath("damaged.conf").toStdString();
    const struct {
        std::string text;
        const char* said;  // "" for nothing to say
        int minutes;
    } cases[] = {
        {"\xEF\xBB\xBFminutes=7\nactivity=4\n", "", 7},
        {"minutes=7\nactivity=99\n", "line 2: activity=99: not a number from 1 to 9", 7},
        {"minutes=7\ncolour=blue\n", "line 2: colour=blue: no such setting", 7},
        {"minutes=7\nthis is junk\x1b[2J\n", "line 2: \"this is junk\\x1b[2J\" is no setting", 7},
        {"minutes=99999999999\n", "line 1: minutes=99999999999: not a number from 1 to 240", 10},
        {"mycall=$(id)\nminutes=7\n", "line 1: mycall=$(id): not a call sign", 7},
        {"ssb=yes\nminutes=7\nmode=fast\n", "line 1: ssb=yes: not 0 or 1 (and 1 more)", 7},
    };
    for (const auto& c : cases) {
        std::ofstream(conf, std::ios::binary | std::ios::trunc) << c.text;
        CContestWindow window(&m_main, ContestWindowHooks{}, m_history, conf);
        const std::string said = window.StatusLabel()->text().toStdString();
        if (*c.said) {
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
        } else {
            EXPECT_EQ(said.find("line "), std::string::npos) << said;
        }
        EXPECT_EQ(window.MinutesBox()->value(), c.minutes) << c.text;
    }
    const std::string pipe = m_dir.filePath("pipe.conf").toStdString();
    CFifoWatchdog fifo(pipe);
    const auto start = std::chrono::steady_clock::now();
    CContestWindow window(&m_main, ContestWindowHooks{}, m_history, pipe);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_NE(window.StatusLabel()->text().toStdString().find("named pipe"), std::string::npos);
}

}  // namespace

// The talk key on the window: never typed into a field; with no microphone
// the window says why talk is off, and the session goes on as typed.
TEST_F(CContestWindowTest, TheTalkKeyIsNeverTypedAndSaysWhyTalkIsOff) {
    CTalkKey::Attach(*m_window);
    EXPECT_EQ(CTalkKey::Attach(*m_window), m_window->findChild<CTalkKey*>()) << "once";
    int trainButtons = 0;
    for (const QPushButton* b : m_window->findChildren<QPushButton*>())
        if (b->text() == "Train my &voice...") {
            ++trainButtons;
            EXPECT_EQ(b->parentWidget(), m_window->ContestChoice().Contest()->parentWidget());
        }
    EXPECT_EQ(trainButtons, 1) << "with the contest's aids, once";
    CAnnouncer* announcer = CAnnouncer::Of(m_window.get());
    QStringList said;
    QObject::connect(announcer, &CAnnouncer::Said, [&said](const QString& t) { said << t; });
    m_window->CallField()->setFocus();
    Key(Qt::Key_F1);
    ASSERT_TRUE(m_window->Running());
    CUnreachableSoundServer noServer;
    for (Qt::Key key : {Qt::Key_QuoteLeft, Qt::Key_F13}) {
        said.clear();
        QTest::keyPress(m_window->CallField(), key);
        QTest::keyRelease(m_window->CallField(), key);
        EXPECT_TRUE(m_window->CallField()->text().isEmpty());
        ASSERT_FALSE(said.isEmpty());
        EXPECT_TRUE(said.back().startsWith("Talk is off: ")) << said.back().toStdString();
        EXPECT_EQ(m_window->StatusLabel()->text(), said.back());
    }
    Key(Qt::Key_K);
    EXPECT_EQ(m_window->CallField()->text(), "K");
}

namespace {

// A microphone the test feeds as it steps the output's clock.
class CSteppedCapture : public ITalkCapture {
public:
    int Start(CSampleRing& ring, std::string&) override {
        ring_ = &ring;
        return 1;
    }
    void Stop() override { ring_ = nullptr; }
    int Rate() const override { return 16000; }
    CSampleRing* ring_ = nullptr;
};

}  // namespace

// The talk key held over the window's own output: he hears himself at the
// monitor level, the callers hold back, what he said goes out through the
// keys (Enter then logs), and the history keeps how much was recognised.
TEST_F(CContestWindowTest, ThreadedTalkIsHeardHoldsTheCallersBackGoesThroughTheKeysAndIsKept) {
    SpokenAnswers voices;
    std::string error;
    ASSERT_TRUE(voices.Open(error)) << error;
    auto owned = std::make_unique<CSteppedCapture>();
    CSteppedCapture* mic = owned.get();
    CTalkKey* talk = CTalkKey::Attach(*m_window, std::move(owned));
    m_window->CallField()->setFocus();
    Key(Qt::Key_F1);
    ASSERT_TRUE(m_window->Running());
    CContestEngine& engine = *m_window->Engine();
    // Speaks while the output plays, 10 ms of the microphone at a time.
    auto speak = [&](const std::vector<std::int16_t>& said) {
        std::size_t pushed = 0;
        for (std::size_t block = 0; pushed < said.size() && m_clock.IsOpen(); ++block) {
            m_clock.Step();
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (m_clock.IsOpen() && m_clock.QueuedBlocks() < CContestOutput::kDefaultBlocks &&
                   std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            const std::size_t due = std::min(said.size(), (block + 1) * 64 * 16000 / 11025);
            while (pushed + 160 <= due || (due == said.size() && pushed < due)) {
                const std::size_t n = std::min<std::size_t>(160, said.size() - pushed);
                ASSERT_NE(mic->ring_, nullptr);
                mic->ring_->Push(said.data() + pushed, n);
                pushed += n;
            }
            if (block % 8 == 0) QTest::qWait(1);
        }
        Play(0.05);
    };
    auto nobodyOnAir = [&] {
        for (int i = 0; i < 400; ++i) {
            bool busy = false;
            for (const CallerView& c : engine.Snapshot().callers) busy = busy || c.transmitting;
            if (!busy) return;
            Play(0.05);
        }
    };
    const std::string call = NextCaller({});
    ASSERT_FALSE(call.empty());

    // His call and exchange said: sent as Enter would have, and Enter logs next.
    nobodyOnAir();
    std::vector<std::int16_t> said;
    ASSERT_TRUE(
        voices.Say(ExchangeText(call, "001"), {true, "kal16", "", 100, 100}, 3, said, error))
        << error;
    QTest::keyPress(m_window->CallField(), Qt::Key_QuoteLeft);
    speak(said);
    QTest::keyRelease(m_window->CallField(), Qt::Key_QuoteLeft);
    ASSERT_EQ(m_window->CallField()->text().toStdString(), call)
        << m_window->StatusLabel()->text().toStdString();
    EXPECT_EQ(m_window->Keyboard().ExchangeSentTo(), call);
    EXPECT_EQ(m_window->focusWidget(), m_window->NrField()) << "his number comes next";
    const std::int64_t sent = engine.Position();
    const Transmission back = PlayUntil([&](const Transmission& t) {
        return t.start >= sent && t.who == call && t.text.find("59 ") != std::string::npos;
    });
    WaitWhileTransmitting(call);
    Type(m_window->NrField(), QString::fromStdString(back.text.substr(back.text.find("59 ") + 3)));
    Key(Qt::Key_Return);
    EXPECT_TRUE(m_window->CallField()->text().isEmpty()) << "Enter logged the QSO";
    Play(0.5);

    // A tone held: at the monitor's level, and no caller starts over him.
    nobodyOnAir();
    const ContestSettings& settings = engine.Settings();
    ASSERT_TRUE(settings.monitorOn);
    const double gain = std::pow(10.0, settings.monitorDb / 20);
    QTest::keyPress(m_window->CallField(), Qt::Key_QuoteLeft);
    ASSERT_NE(mic->ring_, nullptr) << m_window->StatusLabel()->text().toStdString();
    Play(0.05);
    const std::int64_t pressed = engine.Position();
    EXPECT_TRUE(engine.Snapshot().operatorTransmitting);
    std::vector<std::int16_t> tone(3 * 16000);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440 * i / 16000.0));
    m_clock.ClearPlayed();
    speak(tone);
    const std::vector<std::int16_t> heard = m_clock.Played();
    ASSERT_GT(heard.size(), 2u * 11025);
    EXPECT_NEAR(Rms(heard, 11025 / 2, 3 * 11025 / 2), gain * 8000 / std::sqrt(2.0),
                0.05 * gain * 8000);
    EXPECT_LE(talk->Monitor().MostHeld(), 3u * 160) << "he hears himself late";
    for (const Transmission& t : engine.Snapshot().timeline)
        EXPECT_FALSE(t.who != "operator" && t.start > pressed) << t.who << " called over him";
    QTest::keyRelease(m_window->CallField(), Qt::Key_QuoteLeft);
    const QString unsure = m_window->StatusLabel()->text();
    EXPECT_TRUE(unsure.startsWith("Nothing recognised") || unsure.startsWith("Not sure"))
        << unsure.toStdString();
    Play(0.05);
    const std::int64_t released = engine.Position();
    EXPECT_FALSE(engine.Snapshot().operatorTransmitting) << "an unsure talk ends at the release";
    // Unanswered: they call again.
    EXPECT_FALSE(PlayUntil([&](const Transmission& t) {
                     return t.who != "operator" && t.start >= released - 64;
                 }).who.empty());

    m_window->StopSession();
    ASSERT_EQ(m_window->CheckedLog().size(), 1u);
    EXPECT_EQ(m_window->CheckedLog()[0].call, call);
    EXPECT_EQ(m_window->CheckedLog()[0].verdict, QsoVerdict::kOk);
    EXPECT_NE(ReadAll(m_history).find("\"talk\":{\"spoken\":2,\"recognised\":1}"),
              std::string::npos)
        << ReadAll(m_history);
    EXPECT_EQ(talk->LastSessionText().toStdString(),
              "Your last session: 1 of 2 spoken transmissions recognised (50 %).");
}

// Another contest chosen: the entry line takes his exchange field by field,
// Space between, the log shows the contest's columns, and the files saved
// are the contest's.
TEST_F(CContestWindowTest, AnotherContestIsWorkedFromItsFieldsAndSavedInItsFiles) {
    if (!QFile::exists("/usr/share/hamradio-files/cty.dat")) GTEST_SKIP() << "no hamradio-files";
    CContestChoicePanel& choice = m_window->ContestChoice();
    choice.Stations()->setCurrentIndex(choice.Stations()->findData("scp"));
    choice.Contest()->setCurrentIndex(choice.Contest()->findData("naqp"));
    QTableWidget* log = m_window->LogTable();
    ASSERT_EQ(log->columnCount(), 6);
    EXPECT_EQ(log->horizontalHeaderItem(2)->text(), "Name");
    EXPECT_EQ(log->horizontalHeaderItem(3)->text(), "State");

    Key(Qt::Key_Return);
    ASSERT_TRUE(m_window->Running()) << (m_boxes.Texts().empty() ? "" : m_boxes.Texts()[0]);
    Key(Qt::Key_Return);
    const std::string call = NextCaller({});
    ASSERT_FALSE(call.empty());
    Type(m_window->CallField(), QString::fromStdString(call));
    WaitWhileTransmitting(call);
    Key(Qt::Key_Return);
    QWidget* nameField = m_window->focusWidget();
    ASSERT_TRUE(m_window->EntryLine().Holds(nameField));
    EXPECT_NE(nameField, m_window->CallField());
    const std::int64_t sent = m_window->Engine()->Position();
    const Transmission exchange = PlayUntil([&](const Transmission& t) {
        return t.start >= sent && t.who == call && t.text != call &&
               t.text.find(' ') != std::string::npos;
    });
    std::istringstream words(exchange.text);
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    ASSERT_GE(w.size(), 2u) << exchange.text;
    const std::string name = w[w.size() - 2], state = w.back();
    WaitWhileTransmitting(call);
    QTest::keyClicks(nameField, QString::fromStdString(name).toLower());
    Key(Qt::Key_Space);
    EXPECT_NE(m_window->focusWidget(), nameField);
    QTest::keyClicks(m_window->focusWidget(), QString::fromStdString(state));
    Key(Qt::Key_Return);
    EXPECT_TRUE(m_window->CallField()->text().isEmpty()) << "logged: the fields are wiped";
    const std::int64_t logged = m_window->Engine()->Position();
    PlayUntil([&](const Transmission& t) {
        return t.start >= logged && t.who == "operator" && t.text == "TU";
    });
    m_window->StopSession();

    ASSERT_FALSE(m_window->CheckedLog().empty());
    const LoggedQso& q = m_window->CheckedLog().front();
    EXPECT_EQ(q.call, call);
    EXPECT_EQ(q.logged.Get(ExchangeField::kName), name);
    EXPECT_EQ(q.logged.Get(ExchangeField::kState), state);
    EXPECT_EQ(q.verdict, QsoVerdict::kOk);
    ASSERT_GE(log->rowCount(), 1);
    EXPECT_EQ(log->item(0, 2)->text().toStdString(), name);
    EXPECT_EQ(log->item(0, 3)->text().toStdString(), state);
    EXPECT_EQ(log->item(0, 4)->text(), "ok");
    // The history says which contest it was, and that no aid was on.
    const std::string history = ReadAll(m_history);
    EXPECT_NE(history.find("\"contest\":\"naqp\""), std::string::npos) << history;
    EXPECT_NE(history.find("\"aids\":[]"), std::string::npos) << history;

    std::string error;
    const std::string cabrillo = m_dir.filePath("naqp.log").toStdString();
    ASSERT_TRUE(m_window->SaveLog(cabrillo, error)) << error;
    const std::string text = ReadAll(cabrillo);
    EXPECT_NE(text.find("CONTEST: NAQP-SSB"), std::string::npos) << text;
    EXPECT_NE(text.find(" " + name + " "), std::string::npos) << text;
    const std::string adif = m_dir.filePath("naqp.adi").toStdString();
    ASSERT_TRUE(m_window->SaveLog(adif, error)) << error;
    const std::string records = ReadAll(adif);
    EXPECT_NE(records.find("<CALL:" + std::to_string(call.size()) + ">" + call), std::string::npos)
        << records;
    EXPECT_NE(records.find("PROGRAMID"), std::string::npos);
    EXPECT_EQ(records.find("START-OF-LOG"), std::string::npos);
}

// Sweepstakes: the whole exchange in one field, Space typing the spaces
// between its parts there (and still moving on from the call).
TEST_F(CContestWindowTest, TheWholeExchangeFieldTakesItsSpaces) {
    if (!QFile::exists("/usr/share/hamradio-files/cty.dat")) GTEST_SKIP() << "no hamradio-files";
    m_window->MyCallField()->setText("K1XX");
    CContestChoicePanel& choice = m_window->ContestChoice();
    choice.Contest()->setCurrentIndex(choice.Contest()->findData("ss"));
    Type(m_window->CallField(), "w2xyz");
    Key(Qt::Key_Space);
    QWidget* whole = m_window->focusWidget();
    ASSERT_TRUE(m_window->EntryLine().TakesSpaces(whole));
    QTest::keyClicks(whole, "123a");
    Key(Qt::Key_Space);
    QTest::keyClicks(whole, "72");
    Key(Qt::Key_Space);
    QTest::keyClicks(whole, "ct");
    EXPECT_EQ(qobject_cast<QLineEdit*>(whole)->text(), "123A 72 CT");
    EXPECT_EQ(m_window->EntryLine().Typed().fields,
              (std::vector<std::string>{"123", "A", "72", "CT"}));
}
