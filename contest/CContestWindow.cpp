// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CContestWindow.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "access/CAnnouncer.h"
#include "contest/CContestFileRow.h"
#include "contest/CContestHistoryView.h"
#include "contest/CContestLogSaver.h"
#include "contest/ContestRun.h"
#include "contest/DescribeControl.h"
#include "library/WaveReader.h"
#include "platform/KeyboardHook.h"
#include "platform/MessageBox.h"
#include "platform/UserFolders.h"
#include "rules/ContestRegistry.h"
#include "workspace/CWindowPlacer.h"

namespace {

// Runs a contest session from its window: settings and keys go in, and sound, log, score and
// history come out. StartSession builds an engine from the settings shown and lets the output pull
// sound from it through CEngineSource. Keys reach the engine as functions posted to the output,
// which receive the sample position they take effect at. A timer calls Poll, which copies the
// engine's news into the widgets and notices the end. FinishSession stops the output before it
// reads the final log, then records and shows the result; the engine stays until the next start
// replaces it.
constexpr int kRate = CContestEngine::kSampleRate;

QString Clock(double seconds) {
    // Rounds up, so that 0:00 does not show while a noticeable part of a second is left: 59.2
    // becomes 60 and shows as 1:00. Time past the end is held at zero.
    const int s = std::max(0, static_cast<int>(seconds + 0.999));
    return QString("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QChar('0'));
}

void Say(const QString& text) {
    ShowMessageBox(nullptr, text.toUtf8().constData(), CContestWindow::kTitle, MB_OK);
}

}  // namespace

// Fills what the engine did not make with silence, so the output gets a full block even with no
// engine. A short block also means the session is over: ended tells Poll, whose acquire load pairs
// with the release store here.
void CContestWindow::CEngineSource::Generate(std::int16_t* out, std::size_t count) {
    const std::size_t made = engine ? engine->Generate(out, count) : 0;
    if (made < count) {
        std::fill(out + made, out + count, std::int16_t{0});
        ended.store(true, std::memory_order_release);
    }
}

// The keyboard takes its hooks from m_hooks, not from the parameter, which has been moved from by
// then. That works because m_hooks is declared before m_keyboard and so is initialised first.
CContestWindow::CContestWindow(QWidget* mainWindow, ContestWindowHooks hooks,
                               std::string historyPath, std::string settingsPath)
    : QWidget(mainWindow, Qt::Window),
      m_hooks(std::move(hooks)),
      m_history(std::move(historyPath)),
      m_keyboard(this, *this, {m_hooks.receiver, m_hooks.applyReceiver}) {
    setObjectName("contestWindow");
    setWindowTitle(kTitle);
    BuildPage(settingsPath.empty() ? UserConfigPath("contest.conf") : settingsPath);
    // Loaded after the page exists, since a problem is shown in its status line, and before the
    // edit callback is connected, so that values set by loading are not taken for edits and
    // written back.
    const std::string problem = m_pPanel->Load();
    if (!problem.empty()) SettingsProblem(problem);
    KeepSettingsAsEdited();
    // Space, Enter and Tab typed here are the contest's, not the recorder's.
    SetWindowOwnsKeys(this);
    // Reaches only the widgets that exist now, so this has to follow BuildPage; a child added
    // later needs the filter installed on it separately.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    installEventFilter(this);
    m_poll.setInterval(50);
    connect(&m_poll, &QTimer::timeout, this, [this] { Poll(); });
    CWindowPlacer::Manage(this, mainWindow, "contest", QSize(kDefaultWidth, kDefaultHeight));
    m_pHistoryView->Reload(m_history);
}

// Stops the sound while the engine, the source and m_nLastKeySample, which posted functions use,
// are still alive.
CContestWindow::~CContestWindow() { m_output.Stop(); }

// Made in the order Tab goes: the settings, Run, the entry line, the files.
void CContestWindow::BuildPage(const std::string& settingsPath) {
    auto* layout = new QVBoxLayout(this);
    m_pTabs = new QTabWidget(this);
    layout->addWidget(m_pTabs);
    auto* page = new QWidget(m_pTabs);
    auto* pageLayout = new QVBoxLayout(page);
    m_pPanel = std::make_unique<CContestSettingsPanel>(page, settingsPath);
    pageLayout->addWidget(m_pPanel->Box());

    // Run, the clock, score and rate.
    auto* runRow = new QHBoxLayout;
    m_pRun = new QPushButton(tr("Start"), page);
    m_pClock = new QLabel(Clock(0), page);
    QFont big = m_pClock->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    m_pClock->setFont(big);
    m_pResult = std::make_unique<CContestResultView>(page);
    runRow->addWidget(m_pRun);
    runRow->addWidget(m_pClock);
    runRow->addSpacing(16);
    // The score over the rate: side by side each wrapped to a tall column.
    auto* figures = new QVBoxLayout;
    figures->addWidget(m_pResult->Score());
    figures->addWidget(m_pResult->Rate());
    runRow->addLayout(figures, 1);
    pageLayout->addLayout(runRow);

    m_pEntry = std::make_unique<CContestEntryLine>(
        page, [this](int key) { m_keyboard.PressFunction(key); });
    // The entry line and the keyboard refer to each other: the line's callback is a lambda that
    // looks up m_keyboard when called, and the keyboard gets the finished line here.
    m_keyboard.Attach(m_pEntry.get(), m_pPanel->Activity());
    pageLayout->addLayout(m_pEntry->Fields());
    m_pAids = std::make_unique<CContestAids>(page);
    pageLayout->addWidget(m_pAids->Line());
    // textChanged also fires when code sets or clears the field, so the aids follow a wiped call
    // as well as a typed one. The lambda reads m_log at that moment, not a copy.
    connect(m_pEntry->Call(), &QLineEdit::textChanged, this, [this](const QString& text) {
        m_pAids->CallTyped(text.toStdString(), m_log, *m_pEntry);
    });
    pageLayout->addLayout(m_pEntry->Buttons());
    // Needs the entry line and the result view made above. The cast is written out because Session
    // is a private base: make_unique could not do the conversion itself outside this class.
    m_pBand = std::make_unique<CContestBandPanel>(page, *m_pEntry, m_pResult->Summary(),
                                                  static_cast<Session&>(*this));
    pageLayout->addWidget(m_pBand->Strip());

    m_pStatus = new CSpokenLabel(
        tr("Set your call, then press Start, F1, or Enter on an empty call."), page);
    m_pStatus->setWordWrap(true);
    pageLayout->addWidget(m_pStatus);
    pageLayout->addLayout(m_pResult->LogRow(), 2);
    pageLayout->addWidget(m_pResult->Summary(), 3);

    CContestFileRow::Actions files;
    files.saveLog = [this] { ChooseSaveLog(); };
    // Left empty when the program gave no recorder; RecordMessages calls the hook without testing
    // it, so this condition has to stay.
    if (m_hooks.recordMessages) files.record = [this] { RecordMessages(); };
    files.messageFolder = [this] { return MessageFolder(); };
    files.chooseMessageFolder = [this](const std::string& f) { SetMessageFolder(f); };
    m_pFiles = std::make_unique<CContestFileRow>(page, this, std::move(files));
    m_pSaveLog = m_pFiles->SaveLog();
    m_pRecord = m_pFiles->Record();
    pageLayout->addLayout(m_pFiles->Row());
    m_pTabs->addTab(page, tr("C&ontest"));

    m_pHistoryView = new CContestHistoryView(m_pTabs);
    m_pTabs->addTab(m_pHistoryView, tr("&History"));

    DescribeControl(m_pRun, tr("Run"), tr("Start the session with these settings, or stop it"));
    DescribeControl(m_pClock, tr("Time left"), tr("The time left in the session"));
    DescribeControl(m_pStatus, tr("Status"), tr("What the session is doing"));
    DescribeControl(m_pTabs, tr("Contest tabs"), tr("The session, and the history of sessions"));
    Connect();
}

void CContestWindow::Connect() {
    connect(m_pRun, &QPushButton::clicked, this, [this] {
        // Decided by m_bRunning and not by a checked state of the button, because a session can
        // also end by itself in Poll.
        if (m_bRunning)
            StopSession();
        else
            StartSession();
    });
}

void CContestWindow::RecordMessages() {
    // The recorder and the session would share the sound card.
    if (m_bRunning) {
        m_pStatus->setText(tr("Stop the session before recording your messages."));
        return;
    }
    // Trimmed and put in upper case before the check, so " dl1abc " is accepted and passed to the
    // recorder as "DL1ABC".
    const std::string mycall = m_pPanel->MyCall()->text().trimmed().toUpper().toStdString();
    if (!IsContestCall(mycall)) {
        m_pStatus->setText(tr("Set your call first: the messages say it."));
        m_pPanel->MyCall()->setFocus();
        return;
    }
    m_hooks.recordMessages(mycall, MessageFolder());
}

void CContestWindow::ShowBeside() {
    m_keyboard.Shown();
    CWindowPlacer::ShowBeside(this);
    m_pEntry->FocusCall();
}

// Each call brings a fresh seed, so StartSession calls it once and uses that one copy for the
// engine, the band and the history.
ContestSettings CContestWindow::SettingsShown() const {
    return m_pPanel->Shown(m_hooks.callFolder ? m_hooks.callFolder() : std::string());
}

bool CContestWindow::StartSession() {
    if (m_bRunning) return true;
    if (m_hooks.pileupPlaying && m_hooks.pileupPlaying()) {
        Say(tr("A pileup is playing: stop it before starting a contest."));
        return false;
    }
    ContestSettings settings = SettingsShown();
    // The exchange is checked only for a valid call; with any other, control goes on to the
    // engine's own Start and its error text.
    if (IsContestCall(settings.mycall)) {
        const std::string problem = m_pPanel->Contest().ExchangeProblem(settings.mycall);
        if (!problem.empty()) {
            Say(tr("Your exchange does not fit the contest: %1")
                    .arg(QString::fromStdString(problem)));
            return false;
        }
    }
    // Replaces the fresh seed with a fixed one, which makes a session's random choices repeatable.
    // The value is read as decimal, and text that is not a number gives 0.
    if (const char* seed = std::getenv("VOXHIVE_CONTEST_SEED"))
        settings.seed = static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10));
    // Built and started aside in a local pointer: if this fails, the previous session's engine,
    // checked log and summary are still in place.
    auto engine = std::make_unique<CContestEngine>(ReadCallSamples);
    std::string error;
    if (!engine->Start(settings, error)) {
        Say(tr("The contest cannot start: %1").arg(QString::fromStdString(error)));
        return false;
    }
    // The output must be stopped before the next line destroys the old engine, because m_source
    // points at that engine until it is set again.
    m_output.Stop();
    m_pEngine = std::move(engine);
    m_source.engine = m_pEngine.get();
    m_source.ended.store(false);
    if (!m_output.Start(m_source, error)) {
        // The source lets go of the engine before it is deleted. The last session's checked log
        // has not been cleared yet, so it can still be saved.
        m_source.engine = nullptr;
        m_pEngine.reset();
        Say(tr("The sound device cannot play: %1").arg(QString::fromStdString(error)));
        return false;
    }
    // Nothing from here on can refuse the start, so the last session's data is replaced only now.
    // The settings, start time and aids are kept as they are at this moment, for the history and
    // the saved log.
    m_settings = settings;
    m_pBand->Start(settings);
    m_sessionStart = std::time(nullptr);
    m_sessionAids = m_pPanel->Contest().AidNames();
    m_pPanel->Save();
    m_bRunning = true;
    m_log.clear();
    m_timeline.clear();
    m_checked.clear();
    m_summary = ContestSummary{};
    m_nLateBlocks = 0;
    m_pResult->Clear();
    m_pSaveLog->setEnabled(false);
    m_pRun->setText(tr("Stop"));
    setWindowTitle(kTitle);
    m_pPanel->Enable(false);
    m_pStatus->setText(tr("Running: F1 or Enter calls CQ."));
    // Forgets the last session's activity; otherwise Poll could find it equal to the new one and
    // leave the status line as it is.
    m_strActivity.clear();
    m_pTabs->setCurrentIndex(0);
    m_pResult->ShowLive(m_log, 0);
    m_pResult->ShowHistogram({});
    m_poll.start();
    m_keyboard.Wipe();
    return true;
}

void CContestWindow::StopSession() {
    if (!m_bRunning) return;
    FinishSession();
}

void CContestWindow::Send(const std::vector<ContestAction>& actions) {
    if (!m_bRunning || actions.empty() || !m_pEngine) return;
    CContestEngine* engine = m_pEngine.get();
    // Every action is tested before any is posted, so a key that stands for several messages sends
    // all of them or none.
    for (const ContestAction& a : actions) {
        if (!engine->CanSend(a)) {
            m_pStatus->setText(tr("Nothing recorded for %1: \"Record my messages...\" records it.")
                                   .arg(QString::fromStdString(a.text)));
            return;
        }
    }
    // A message key replaces the message on the air, as on a logger's
    // keyer: what goes out (and any queued behind it) stops where the new
    // one begins.
    bool transmits = false;
    for (const ContestAction& a : actions) transmits = transmits || a.IsTransmission();
    // The lambda owns a copy of the actions, since the caller's vector may be gone when it runs.
    // ReplaceTransmission is called once, ahead of the loop: inside it, the second message of a
    // key would cut off the first.
    m_output.Post([this, engine, actions, transmits](std::int64_t at) {
        if (transmits) engine->ReplaceTransmission(at);
        for (const ContestAction& a : actions) engine->Apply(a, at);
        m_nLastKeySample.store(at);
    });
}

void CContestWindow::StopTransmitting() {
    if (!m_bRunning || !m_pEngine) return;
    CContestEngine* engine = m_pEngine.get();
    m_output.Post([this, engine](std::int64_t at) {
        engine->StopTransmission(at);
        m_nLastKeySample.store(at);
    });
}

void CContestWindow::SetActivity(int activity) {
    if (!m_pEngine) return;
    CContestEngine* engine = m_pEngine.get();
    // Posted like the keys, so that the change lands at a known sample. m_nLastKeySample is left
    // alone, as it follows only keys that send or mute.
    m_output.Post([engine, activity](std::int64_t at) { engine->SetActivity(activity, at); });
}

void CContestWindow::Tell(const QString& text) { m_pStatus->setText(text); }

QString CContestWindow::TimeLeft() const { return m_pClock->text(); }

bool CContestWindow::eventFilter(QObject* watched, QEvent* event) {
    const CContestBandPanel::EKey band =
        m_pBand ? m_pBand->Filter(watched, event) : CContestBandPanel::EKey::kNotBand;
    // The band is asked first and has three answers: taken ends the event here, not the band's
    // passes it to the keyboard, and anything else lets the widget have it without the keyboard
    // seeing it.
    if (band != CContestBandPanel::EKey::kNotBand) return band == CContestBandPanel::EKey::kTaken;
    if (m_keyboard.Filter(watched, event)) return true;
    return QWidget::eventFilter(watched, event);
}

void CContestWindow::closeEvent(QCloseEvent* event) {
    // Closing only hides the window; a session running ends.
    if (m_bRunning) StopSession();
    QWidget::closeEvent(event);
}

void CContestWindow::Poll() {
    if (!m_bRunning || !m_pEngine) return;
    // The last few transmissions again: a message cut short ends earlier.
    const std::size_t from = m_timeline.size() > 4 ? m_timeline.size() - 4 : 0;
    const ContestSnapshot snap = m_pEngine->Snapshot(from, m_log.size());
    m_timeline.resize(from);
    for (const Transmission& t : snap.timeline) m_timeline.push_back(t);
    m_pBand->Follow(snap);
    QStringList logged;
    // The snapshot starts at m_log.size(), so these are only the QSOs not seen yet. AddLogged gets
    // the log as it was before this QSO, which is why push_back comes second.
    for (const LoggedQso& q : snap.log) {
        logged << m_pResult->AddLogged(q, m_log);
        m_log.push_back(q);
    }
    if (!snap.timeline.empty()) CContestLogSaver::KeepTimelineForWatcher(m_timeline);
    // Counts samples and not wall time: in a 10-minute session, a position worth 90 seconds leaves
    // 510, shown as 8:30.
    m_pClock->setText(
        Clock(m_settings.minutes * 60.0 - static_cast<double>(snap.position) / kRate));
    m_pResult->ShowLive(m_log, snap.position);
    // The status line follows the session; what a key said stays until the
    // session moves on.
    const QString activity =
        CContestResultView::Activity(snap, m_timeline, !m_keyboard.ExchangeSentTo().empty());
    if (activity != m_strActivity) {
        m_strActivity = activity;
        m_pStatus->setText(activity);
    }
    // After the status line: what was logged is the news a screen reader
    // keeps.
    if (!logged.isEmpty()) CAnnouncer::Announce(this, logged.join(QStringLiteral(". ")));
    // Either the engine says it is over or the source ran short. Kept last, because FinishSession
    // replaces the timeline and stops the timer that calls this.
    if (snap.ended || m_source.ended.load(std::memory_order_acquire)) FinishSession();
}

void CContestWindow::FinishSession() {
    m_poll.stop();
    // The output stops pulling from the engine before the engine is ended and read below. Stop
    // also returns the count of late blocks for the result.
    m_nLateBlocks = m_output.Stop();
    m_bRunning = false;
    CContestEngine* engine = m_pEngine.get();
    if (engine) {
        EndContestNow(*engine);
        // Taken without a starting point, unlike in Poll, so the whole timeline is replaced, along
        // with anything that happened since the last poll.
        const ContestSnapshot snap = engine->Snapshot();
        m_timeline = snap.timeline;
        m_nSessionSamples = snap.position;
        // Fills m_summary as well as returning the checked log, so it has to run before
        // AddToHistory and ShowResult, which use both.
        m_checked = engine->CheckedLog(m_summary);
    }
    // Kept before the window changes: a session stopped because the display
    // went must be on disk before anything could talk to that display.
    AddToHistory();
    m_pRun->setText(tr("Start"));
    m_pPanel->Enable(true);
    ShowResult();
    m_pSaveLog->setEnabled(!m_checked.empty());
}

void CContestWindow::ShowResult() {
    const int busted = m_pResult->ShowResult(m_checked, m_summary, m_nLateBlocks);
    // Set outright, because a session stopped early still has time on the clock. The next edit of
    // the settings shows the chosen length again.
    m_pClock->setText(Clock(0));
    m_pStatus->setText(CContestResultView::OverLine(m_summary));
    CAnnouncer::Announce(this, CContestResultView::Spoken(m_summary, busted));
    setWindowTitle(CContestResultView::Title(kTitle, m_summary));
}

void CContestWindow::AddToHistory() {
    // The length comes from the samples run, not from the minutes set: a 10-minute session stopped
    // after 4 is passed on as 240 seconds.
    const ContestHistoryRecord r = CContestHistory::SessionRecord(
        m_settings, m_checked, m_summary, static_cast<double>(m_nSessionSamples) / kRate,
        QDateTime::currentDateTime().toString(Qt::ISODate).toStdString(), m_sessionAids);
    std::string error;
    if (!m_history.Append(r, error)) {
        m_pStatus->setText(
            tr("The session could not be recorded: %1").arg(QString::fromStdString(error)));
    }
    m_pHistoryView->Reload(m_history);
}

void CContestWindow::ChooseSaveLog() {
    // Uses the settings kept at the start, so edits made in the panel since then do not get into
    // the log of the session they came after.
    CContestLogSaver::Choose(this, m_settings, m_checked, m_sessionStart,
                             [this](const QString& t) { Tell(t); });
}

bool CContestWindow::SaveLog(const std::string& path, std::string& error) const {
    return CContestLogSaver::Save(m_settings, m_checked, m_sessionStart, path, error);
}

void CContestWindow::SettingsProblem(const std::string& problem) {
    // Said once, where the user looks first; the file is kept until a
    // session's start saves the settings as shown.
    std::fprintf(stderr, "voxhive: %s\n", problem.c_str());
    if (m_pStatus) m_pStatus->setText(QString::fromStdString(problem));
}

// Each setting is written as it is changed, so that one typed before a start
// that fails (or before the window closes) is not lost; the clock shows the
// length chosen until a session runs.
void CContestWindow::KeepSettingsAsEdited() {
    const auto changed = [this] {
        // During a session the clock belongs to Poll, and an edit must neither move it nor change
        // the layout of the entry line in use.
        if (m_bRunning) return;
        ApplyContest();
        m_pPanel->Save();
        m_pClock->setText(Clock(m_pPanel->Minutes()->value() * 60.0));
    };
    m_pPanel->OnEdited(changed);
    // Does by hand what the callback does, except for saving: calling it here would rewrite the
    // settings file right after loading, even one with a problem in it.
    m_pClock->setText(Clock(m_pPanel->Minutes()->value() * 60.0));
    ApplyContest();
}

// Runs after every edit, whichever setting changed. The band and the aids are refreshed each time;
// the entry line and the log's columns only when the contest or the call differs.
void CContestWindow::ApplyContest() {
    ContestSettings shown;
    m_pPanel->Contest().Fill(shown);
    m_pBand->ShowFor(m_pPanel->Shown("").mode);
    m_pAids->SetAids(m_pPanel->Contest().Aids(), shown.historyFile);
    const std::string mycall = m_pPanel->MyCall()->text().toUpper().toStdString();
    const ContestDefinition* contest = FindContest(shown.contest);
    // Contest and call together form the key, because the layout depends on both. Without this
    // test, changing the minutes would lay out the entry line again. An unknown contest keeps the
    // layout there is.
    if (!contest || m_strLaidOut == shown.contest + " " + mycall) return;
    m_strLaidOut = shown.contest + " " + mycall;
    m_pEntry->SetContest(*contest, mycall);
    // Has to follow SetContest, since the columns are taken from the layout it has just made.
    m_pResult->SetColumns(m_pEntry->Layout());
}

void CContestWindow::SetMessageFolder(const std::string& folder) {
    m_pPanel->SetMessageFolder(folder);
    m_pStatus->setText(tr("Messages from %1").arg(QString::fromStdString(folder)));
}
