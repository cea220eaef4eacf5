// SPDX-License-Identifier: GPL-3.0-or-later
// The band in the contest window, in search and pounce: shown only in that
// mode, fed from the session's air, tuned by the map's keys, the wheel, the
// call field's Alt keys and a frequency typed there (the session's radio
// following each), the window's other keys unchanged, and what a screen
// reader is told of the frequency and the station under the VFO.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <filesystem>

#include "access/CAnnouncer.h"
#include "band/CBandMap.h"
#include "band/CVfo.h"
#include "bandmap/CBandMapWidget.h"
#include "contest/CContestWindow.h"
#include "platform/CManualWaveOut.h"
#include "platform/MessageBox.h"
#include "support/ContestWindowPlay.h"

namespace {

// Plays a contest window on a hand-driven clock and checks its band map from outside, through
// keys, wheel events and typed text. Input moves the window's VFO at once, while the session's
// radio takes the new frequency as the session plays on, so the tests call Play before they
// compare the two. A mode is chosen before the session starts, and the tests that start one stop
// it themselves. The receiver settings live in the fixture, where the window reads and writes them
// through its hooks.
class CContestBandPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here returns before a window is made; TearDown still runs, and resetting the
        // empty pointers does nothing.
        if (!QFile::exists("/usr/share/hamradio-files/cty.dat"))
            GTEST_SKIP() << "no hamradio-files";
        ASSERT_TRUE(m_dir.isValid());
        m_calls = m_dir.filePath("calls/").toStdString();
        std::filesystem::create_directories(m_calls);
        // Set up before the window is made and, in TearDown, dropped only after the window is
        // gone, so that the window lives wholly inside it.
        m_environment =
            std::make_unique<CContestWindowEnvironment>(m_dir.filePath("data").toStdString(), "21");
        m_window = MakeWindow();
        m_window->MyCallField()->setText("K1XX");
        m_window->MinutesBox()->setValue(5);
        m_main.show();
        m_window->ShowBeside();
    }
    void TearDown() override {
        m_window.reset();
        m_environment.reset();
    }
    // Every window made here gets the same history and settings paths, so a second one finds what
    // the first has kept. The hooks capture the fixture, which therefore has to outlive the
    // window.
    std::unique_ptr<CContestWindow> MakeWindow() {
        ContestWindowHooks hooks;
        hooks.callFolder = [this] { return m_calls; };
        hooks.receiver = [this] { return m_receiver; };
        // Keeps what the window changes, so that a test can read the RIT from m_receiver.
        hooks.applyReceiver = [this](const ReceiverSettings& r) { m_receiver = r; };
        return std::make_unique<CContestWindow>(&m_main, hooks,
                                                m_dir.filePath("data/history.jsonl").toStdString(),
                                                m_dir.filePath("contest.conf").toStdString());
    }
    // The mode box is told from the window's other boxes by its item data: it is the one with an
    // entry "single". Gives null when there is none.
    QComboBox* ModeBox(CContestWindow& window) {
        for (QComboBox* box : window.findChildren<QComboBox*>())
            if (box->findData("single") >= 0) return box;
        return nullptr;
    }
    void ChooseMode(const char* mode) {
        QComboBox* box = ModeBox(*m_window);
        ASSERT_NE(box, nullptr);
        // An ASSERT in a helper leaves only the helper; the failure is recorded, but the calling
        // test goes on.
        ASSERT_GE(box->findData(mode), 0) << mode;
        box->setCurrentIndex(box->findData(mode));
    }
    CBandMapWidget* Map() const { return m_window->Band().Map(); }
    std::int64_t Vfo() const { return m_window->Band().Vfo().Frequency(); }
    // The frequency on the session's side, against Vfo() on the window's; the two may differ until
    // the next Play.
    std::int64_t EngineVfo() const { return m_window->Engine()->Snapshot().vfoHz; }
    // The engine counts samples; at 11025 a second this gives the seconds the band model is asked
    // with.
    double Now() const { return double(m_window->Engine()->Position()) / 11025.0; }

    void Play(double seconds) { PlayContestWindow(m_clock, seconds); }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // The window's own focusWidget() is the child last given focus inside it, so keys arrive
        // there even when the window is not the active one. Without such a child the window itself
        // gets the key.
        QWidget* focus = m_window->focusWidget() ? m_window->focusWidget() : m_window.get();
        QTest::keyClick(focus, static_cast<Qt::Key>(key), mods);
    }
    // The angle is in eighths of a degree, as Qt counts it: 120 is one notch of a common wheel.
    // The event goes to the middle of the map and is handled before sendEvent returns.
    void Wheel(int eighths) {
        const QPointF at(Map()->width() / 2.0, Map()->height() / 2.0);
        QWheelEvent wheel(at, Map()->mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(Map(), &wheel);
    }
    // Starts the session and plays until several runners are on the map.
    void StartOnTheBand(const char* mode = "sp") {
        ChooseMode(mode);
        ASSERT_TRUE(m_window->StartSession())
            << (m_boxes.Texts().empty() ? "" : m_boxes.Texts()[0]);
        // Half a second at a time, 30 s of session time at most, ending as soon as three signals
        // are on the map.
        for (int i = 0; i < 60 && m_window->Band().Model().Signals(Now()).size() < 3; ++i)
            Play(0.5);
        ASSERT_GE(m_window->Band().Model().Signals(Now()).size(), 3u);
    }

    QTemporaryDir m_dir;
    std::string m_calls;
    std::unique_ptr<CContestWindowEnvironment> m_environment;
    ReceiverSettings m_receiver;
    CManualWaveOut m_clock;
    CMessageBoxRecorder m_boxes;
    QWidget m_main;
    std::unique_ptr<CContestWindow> m_window;
};

TEST_F(CContestBandPanelTest, TheBandMapIsShownOnlyInTheModesThatTuneTheBandAndTheModeIsKept) {
    for (const char* run : {"pileup", "single"}) {
        ChooseMode(run);
        EXPECT_FALSE(Map()->isVisible()) << run;
    }
    ChooseMode("both");
    EXPECT_TRUE(Map()->isVisible());
    ChooseMode("sp");
    EXPECT_TRUE(Map()->isVisible());
    // With the map shown the window must still be able to shrink to 720 pixels in height.
    EXPECT_LE(m_window->minimumSizeHint().height(), 800 - 80);
    {
        // The first window is still open here, so the mode has to be kept when it is chosen, not
        // when the window closes.
        std::unique_ptr<CContestWindow> again = MakeWindow();
        EXPECT_EQ(ModeBox(*again)->currentData().toString(), "sp");
        EXPECT_EQ(again->SettingsShown().mode, ContestMode::kSp);
        EXPECT_EQ(again->SettingsShown().stations, ContestStations::kScp)
            << "the runners come from the world of contest stations";
    }
    ChooseMode("pileup");
    EXPECT_FALSE(Map()->isVisible());
    // The call field takes a frequency's point only where a frequency tunes.
    QTest::keyClicks(m_window->CallField(), "14.2");
    // The point is dropped while the digits go in, which leaves 142.
    EXPECT_EQ(m_window->CallField()->text(), "142");
    m_window->CallField()->clear();
    ChooseMode("both");
    QTest::keyClicks(m_window->CallField(), "14.2");
    EXPECT_EQ(m_window->CallField()->text(), "14.2");
}

TEST_F(CContestBandPanelTest, TheMapIsFedFromTheAirAndTheKeysWheelAndTypedFrequencyTune) {
    StartOnTheBand();
    const SBandSegment band;
    // Search and pounce starts at the band's lower edge, on both sides.
    ASSERT_EQ(Vfo(), band.fromHz);
    ASSERT_EQ(EngineVfo(), band.fromHz);
    EXPECT_DOUBLE_EQ(Map()->Time(), Now()) << "the map shows the session's time";
    // The runners on the map are those the session's air carries.
    for (const SBandSignal& s : m_window->Band().Model().Signals(Now())) {
        EXPECT_TRUE(band.Contains(s.hz)) << s.hz;
        EXPECT_TRUE(s.call.empty()) << "no call before the operator gives one";
    }

    // The map's keys, from the map; Page Up is a coarse step there, not the activity.
    const int activity = m_window->ActivityBox()->value();
    Map()->setFocus();
    // The steps add up to one fine and one coarse step upwards, which the wheel check below counts
    // on.
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        std::int64_t step;
    } mapKeys[] = {
        {Qt::Key_Right, Qt::NoModifier, CVfo::kFineStepHz},
        {Qt::Key_Right, Qt::NoModifier, CVfo::kFineStepHz},
        {Qt::Key_Left, Qt::NoModifier, -CVfo::kFineStepHz},
        {Qt::Key_PageUp, Qt::NoModifier, CVfo::kCoarseStepHz},
        {Qt::Key_PageUp, Qt::NoModifier, CVfo::kCoarseStepHz},
        {Qt::Key_PageDown, Qt::NoModifier, -CVfo::kCoarseStepHz},
    };
    for (const auto& k : mapKeys) {
        // Each key is measured from where the one before left the VFO, so a failure names the key
        // that caused it.
        const std::int64_t before = Vfo();
        Key(k.key, k.mods);
        EXPECT_EQ(Vfo(), before + k.step) << k.key;
    }
    EXPECT_EQ(m_window->ActivityBox()->value(), activity);
    Play(0.1);
    EXPECT_EQ(EngineVfo(), Vfo()) << "the radio follows the VFO";
    Wheel(120);
    // Two half notches together make one step, as the whole notch did. With the fine step left by
    // the keys that is three fine steps, above the 1000 Hz of the one coarse step.
    Wheel(60);
    Wheel(60);
    EXPECT_EQ(Vfo(), band.fromHz + 1000 + 3 * CVfo::kFineStepHz);
    Key(Qt::Key_Right, Qt::ControlModifier);
    // Asked for without a Play in between, so the signals are those of the moment the key was
    // pressed.
    const std::vector<std::int64_t> heard = m_window->Band().Model().SignalFrequencies(Now());
    EXPECT_NE(std::find(heard.begin(), heard.end(), Vfo()), heard.end())
        << "Ctrl+Right jumps onto a signal";
    Play(0.1);
    EXPECT_EQ(EngineVfo(), Vfo());

    // From the call field: Left and Right move the cursor, Alt tunes.
    QLineEdit* call = m_window->CallField();
    call->setFocus();
    QTest::keyClicks(call, "k1abc");
    const std::int64_t onSignal = Vfo();
    Key(Qt::Key_Left);
    // Five characters put the cursor at 5, and a plain Left moves it to 4 with the VFO left alone.
    EXPECT_EQ(call->cursorPosition(), 4);
    EXPECT_EQ(Vfo(), onSignal);
    Key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(Vfo(), onSignal + CVfo::kFineStepHz);
    Key(Qt::Key_PageDown, Qt::AltModifier);
    EXPECT_EQ(Vfo(), onSignal + CVfo::kFineStepHz - CVfo::kCoarseStepHz);
    Key(Qt::Key_Up, Qt::AltModifier);
    EXPECT_GT(Vfo(), onSignal - CVfo::kCoarseStepHz);
    // The lower-case letters typed above are shown in capitals.
    EXPECT_EQ(call->text(), "K1ABC") << "nothing typed by the band's keys";
    // The window's own keys stay: Up the RIT, Page Up the activity.
    Key(Qt::Key_Up);
    EXPECT_EQ(m_receiver.ritHz, ReceiverSettings::kRitStepHz);
    // The same key that tuned a coarse step in the map changes the activity from the call field:
    // the focus decides.
    Key(Qt::Key_PageUp);
    EXPECT_EQ(m_window->ActivityBox()->value(), activity + 1);

    // A frequency typed then Enter tunes there; one off the band is refused.
    call->clear();
    // A whole number is read as kHz, so 14205 becomes 14205000 Hz. With a point, as in 14.2505
    // below, it is read as MHz and becomes 14250500 Hz.
    QTest::keyClicks(call, "14205");
    Key(Qt::Key_Return);
    EXPECT_EQ(Vfo(), 14205000);
    EXPECT_TRUE(call->text().isEmpty());
    QTest::keyClicks(call, "14.2505");
    Key(Qt::Key_Return);
    EXPECT_EQ(Vfo(), 14250500);
    // Read as 7050 kHz, far below this band: the VFO stays at 14250500 Hz and the reason goes to
    // the status line.
    QTest::keyClicks(call, "7050");
    Key(Qt::Key_Return);
    EXPECT_EQ(Vfo(), 14250500);
    EXPECT_TRUE(m_window->StatusLabel()->text().contains("outside the band"))
        << m_window->StatusLabel()->text().toStdString();
    EXPECT_EQ(call->text(), "7050") << "kept to be corrected";
    Play(0.1);
    EXPECT_EQ(EngineVfo(), 14250500);
    m_window->StopSession();
    // The refusal must not open a message box, which would stop the operator's typing.
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// Run and pounce: the session starts on the run frequency; Home in the map
// and Alt+Home from the call field come back to it, the radio with them.
TEST_F(CContestBandPanelTest, RunAndPounceReturnsToTheRunFrequency) {
    StartOnTheBand("both");
    const std::int64_t run = Vfo();
    EXPECT_EQ(run, EngineVfo());
    EXPECT_TRUE(m_window->Band().Vfo().OnRunFrequency());
    // The second round starts on the run frequency again because Home ended the first one there.
    for (const bool fromMap : {true, false}) {
        SCOPED_TRACE(fromMap ? "from the map" : "from the call field");
        if (fromMap)
            Map()->setFocus();
        else
            m_window->CallField()->setFocus();
        // The map takes the keys plain; the call field needs Alt with them, since Home alone
        // belongs to its cursor.
        const Qt::KeyboardModifiers mods = fromMap ? Qt::NoModifier : Qt::AltModifier;
        Key(Qt::Key_PageDown, mods);
        // Two coarse steps down, so that Home has a distance to bring back, and the radio is seen
        // to leave before it is seen to return.
        Key(Qt::Key_PageDown, mods);
        Play(0.1);
        EXPECT_EQ(EngineVfo(), run - 2 * CVfo::kCoarseStepHz);
        Key(Qt::Key_Home, mods);
        EXPECT_EQ(Vfo(), run);
        Play(0.1);
        EXPECT_EQ(EngineVfo(), run);
    }
    EXPECT_TRUE(m_window->CallField()->text().isEmpty());
    m_window->StopSession();
}

TEST_F(CContestBandPanelTest, AScreenReaderIsToldTheFrequencyAndTheStationUnderTheVfo) {
    StartOnTheBand();
    EXPECT_EQ(Map()->accessibleName(), "Band map");
    EXPECT_EQ(Map()->accessibleDescription(), "14150.0 kHz, no station") << "where the VFO is";
    EXPECT_NE(Map()->focusPolicy() & Qt::TabFocus, 0) << "reached from the keyboard";
    // Collects each text announced for this window, so the last entry answers the last key.
    QStringList said;
    QObject::connect(CAnnouncer::Of(m_window.get()), &CAnnouncer::Said,
                     [&said](const QString& t) { said << t; });
    Map()->setFocus();
    Key(Qt::Key_Space);
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said.back(), "14150.0 kHz, no station");

    // Onto the first signal up: a station, unknown until his call is typed.
    Key(Qt::Key_Right, Qt::ControlModifier);
    // As few decimals as show the frequency exactly, but at least one: 14150000 Hz gives 14150.0,
    // 14151230 gives 14151.23 and 14151234 gives 14151.234.
    const int decimals = Vfo() % 100 == 0 ? 1 : Vfo() % 10 == 0 ? 2 : 3;
    const QString where = QString::number(double(Vfo()) / 1000.0, 'f', decimals) + " kHz";
    Key(Qt::Key_Space);
    EXPECT_EQ(said.back(), where + ", a station on frequency");
    // The description changes along with the VFO, so a reader that asks for it hears the same as
    // one that is told.
    EXPECT_EQ(Map()->accessibleDescription(), said.back());
    m_window->CallField()->setFocus();
    QTest::keyClicks(m_window->CallField(), "w1aw");
    // Alt+B says from the call field what Space says in the map. The call it names is the one the
    // operator has typed, and the key itself leaves no letter in the field.
    Key(Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(said.back(), where + ", W1AW on frequency");
    EXPECT_EQ(m_window->CallField()->text(), "W1AW");

    // Logged: worked, on the map and in what is said.
    QTest::keyClicks(m_window->NrField(), "5");
    Key(Qt::Key_Plus);
    // The session has to play on before the table is read. Checking for one row first keeps a
    // missing log entry apart from a wrong announcement.
    Play(0.3);
    ASSERT_EQ(m_window->LogTable()->rowCount(), 1);
    Map()->setFocus();
    Key(Qt::Key_Space);
    EXPECT_EQ(said.back(), where + ", W1AW on frequency, worked");
    m_window->StopSession();
}

}  // namespace
