// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CContestWindow.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>

#include "access/CAnnouncer.h"
#include "contest/CContestHistoryView.h"
#include "contest/ContestReports.h"
#include "library/WaveReader.h"
#include "platform/AtomicFile.h"
#include "platform/KeyboardHook.h"
#include "platform/MessageBox.h"
#include "platform/SettingsLines.h"
#include "platform/ShownText.h"
#include "platform/UserFile.h"
#include "platform/UserFolders.h"
#include "training/CEditAlignment.h"
#include "training/CopyMarks.h"
#include "training/ScoreInput.h"
#include "workspace/CWindowPlacer.h"
#include "workspace/LastFolder.h"

namespace {

constexpr int kRate = CContestEngine::kSampleRate;
// The monitor box's lowest value stands for "off".
constexpr int kMonitorOff = -41;

struct VoiceChoice {
    const char* caption;
    const char* engine;
    const char* name;
};
constexpr VoiceChoice kVoices[] = {
    {QT_TRANSLATE_NOOP("CContestWindow", "espeak, American English"), "espeak", "gmw/en-US"},
    {QT_TRANSLATE_NOOP("CContestWindow", "espeak, British English"), "espeak", "gmw/en"},
    {QT_TRANSLATE_NOOP("CContestWindow", "flite kal"), "flite", "kal"},
    {QT_TRANSLATE_NOOP("CContestWindow", "flite awb"), "flite", "awb"},
    {QT_TRANSLATE_NOOP("CContestWindow", "flite rms"), "flite", "rms"},
    {QT_TRANSLATE_NOOP("CContestWindow", "flite slt"), "flite", "slt"},
};

QString Clock(double seconds) {
    const int s = std::max(0, static_cast<int>(seconds + 0.999));
    return QString("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QChar('0'));
}

QString Elapsed(std::int64_t samples) {
    const int s = static_cast<int>(samples / kRate);
    return QString("%1:%2").arg(s / 60, 2, 10, QChar('0')).arg(s % 60, 2, 10, QChar('0'));
}

const char* VerdictColour(QsoVerdict v) {
    switch (v) {
        case QsoVerdict::kOk:
            return "#006400";
        case QsoVerdict::kDup:
            return "#806000";
        case QsoVerdict::kNil:
            return "#b00000";
        case QsoVerdict::kNr:
        case QsoVerdict::kRst:
            break;
    }
    return "#c05000";
}

std::string Serial3(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

// What the station really sent, for a QSO that was not right.
QString StationSent(const LoggedQso& q) {
    if (q.verdict == QsoVerdict::kNr || q.verdict == QsoVerdict::kRst)
        return QString::fromStdString("59 " + Serial3(q.stationNr));
    if (q.verdict == QsoVerdict::kNil) {
        if (q.station.empty()) return QObject::tr("(no QSO with anyone)");
        return QString::fromStdString(q.station + " 59 " + Serial3(q.stationNr));
    }
    return QString();
}

// A QSO logged with a call other than the station's: a busted call.
bool Busted(const LoggedQso& q) {
    return q.verdict == QsoVerdict::kNil && !q.station.empty() && q.station != q.call;
}

ScoredEntry BustedEntry(const LoggedQso& q) {
    ScoredEntry e;
    e.copied = q.call;
    e.played = q.station;
    e.verdict = CopyVerdict::Busted;
    e.steps = CEditAlignment::Align(q.station, q.call);
    return e;
}

void Say(const QString& text) {
    ShowMessageBox(nullptr, text.toUtf8().constData(), CContestWindow::kTitle, MB_OK);
}

}  // namespace

void CContestWindow::CEngineSource::Generate(std::int16_t* out, std::size_t count) {
    const std::size_t made = engine ? engine->Generate(out, count) : 0;
    if (made < count) {
        std::fill(out + made, out + count, std::int16_t{0});
        ended.store(true, std::memory_order_release);
    }
}

CContestWindow::CContestWindow(QWidget* mainWindow, ContestWindowHooks hooks,
                               std::string historyPath, std::string settingsPath)
    : QWidget(mainWindow, Qt::Window),
      m_hooks(std::move(hooks)),
      m_history(std::move(historyPath)),
      m_settingsPath(settingsPath.empty() ? UserConfigPath("contest.conf")
                                          : std::move(settingsPath)) {
    setObjectName("contestWindow");
    setWindowTitle(kTitle);
    BuildControls();
    LoadSettings();
    KeepSettingsAsEdited();
    // Space, Enter and Tab typed here are the contest's, not the recorder's.
    SetWindowOwnsKeys(this);
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    installEventFilter(this);
    m_poll.setInterval(50);
    connect(&m_poll, &QTimer::timeout, this, [this] { Poll(); });
    CWindowPlacer::Manage(this, mainWindow, "contest", QSize(kDefaultWidth, kDefaultHeight));
    ReloadHistory();
}

CContestWindow::~CContestWindow() { m_output.Stop(); }

void CContestWindow::Describe(QWidget* control, const QString& name, const QString& tip) {
    control->setAccessibleName(name);
    control->setToolTip(tip);
    control->setAccessibleDescription(tip);
}

void CContestWindow::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    m_pTabs = new QTabWidget(this);
    layout->addWidget(m_pTabs);
    auto* page = new QWidget(m_pTabs);
    auto* pageLayout = new QVBoxLayout(page);

    // The session's settings.
    auto* settings = new QGroupBox(tr("Session"), page);
    auto* grid = new QGridLayout(settings);
    m_pMyCall = new QLineEdit(settings);
    m_pMyCall->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9/]*"), m_pMyCall));
    m_pMyCall->setMaxLength(20);
    m_pMyCall->setMinimumWidth(90);
    m_pMode = new QComboBox(settings);
    m_pMode->addItem(tr("Pileup"), "pileup");
    m_pMode->addItem(tr("Single caller"), "single");
    m_pMinutes = new QSpinBox(settings);
    m_pMinutes->setRange(1, 240);
    m_pMinutes->setSuffix(tr(" min"));
    m_pActivity = new QSpinBox(settings);
    m_pActivity->setRange(ContestSettings::kMinActivity, ContestSettings::kMaxActivity);
    m_pSsb = new QCheckBox(tr("SSB"), settings);
    m_pQsb = new QCheckBox(tr("QSB"), settings);
    m_pDrift = new QCheckBox(tr("Drift"), settings);
    m_pNoise = new QCheckBox(tr("Noise"), settings);
    m_pMonitor = new QSpinBox(settings);
    m_pMonitor->setRange(kMonitorOff, 0);
    m_pMonitor->setSuffix(tr(" dB"));
    m_pMonitor->setSpecialValueText(tr("off"));
    m_pVoice = new QComboBox(settings);
    for (const VoiceChoice& v : kVoices) m_pVoice->addItem(tr(v.caption));
    // Its longest voice would set the width of the whole window.
    m_pVoice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_pVoice->setMinimumContentsLength(12);
    m_pQrn = new QSpinBox(settings);
    m_pQrn->setRange(0, static_cast<int>(BandSettings::kMaxCrashesPerSecond));
    m_pQrn->setSuffix(tr(" /s"));
    m_pQrn->setSpecialValueText(tr("off"));
    m_pQrm = new QCheckBox(tr("&QRM"), settings);
    m_pFlutter = new QComboBox(settings);
    m_pFlutter->addItem(tr("none"), "none");
    m_pFlutter->addItem(tr("a few"), "few");
    m_pFlutter->addItem(tr("all"), "all");
    m_pStrengths = new QSpinBox(settings);
    m_pStrengths->setRange(0, static_cast<int>(BandSettings::kMaxStrengthSpanDb));
    m_pStrengths->setSuffix(tr(" dB"));
    auto label = [settings](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, settings);
        l->setBuddy(buddy);
        return l;
    };
    // Two settings a row, so that the window fits a small screen beside the
    // main window.
    const struct {
        const char* caption;
        QWidget* field;
    } fields[] = {
        {QT_TR_NOOP("&My call"), m_pMyCall},      {QT_TR_NOOP("M&ode"), m_pMode},
        {QT_TR_NOOP("&Length"), m_pMinutes},      {QT_TR_NOOP("&Activity"), m_pActivity},
        {QT_TR_NOOP("Mo&nitor"), m_pMonitor},     {QT_TR_NOOP("&Voice"), m_pVoice},
        {QT_TR_NOOP("Stat&ic (QRN)"), m_pQrn},    {QT_TR_NOOP("&Flutter"), m_pFlutter},
        {QT_TR_NOOP("S&trengths"), m_pStrengths},
    };
    for (int i = 0; i < static_cast<int>(std::size(fields)); ++i) {
        const int row = i / 2;
        grid->addWidget(label(tr(fields[i].caption), fields[i].field), row, i % 2 * 2);
        grid->addWidget(fields[i].field, row, i % 2 * 2 + 1);
    }
    auto* switches = new QHBoxLayout;
    for (QCheckBox* box : {m_pSsb, m_pQsb, m_pDrift, m_pNoise, m_pQrm}) switches->addWidget(box);
    switches->addStretch(1);
    grid->addLayout(switches, 5, 0, 1, 4);
    for (int column : {1, 3}) grid->setColumnStretch(column, 1);
    // Lists as wide as a short item, not their longest: the window must fit
    // beside the main window on a 1280-pixel screen.
    for (QComboBox* box : {m_pMode, m_pVoice, m_pFlutter}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(6);
    }
    pageLayout->addWidget(settings);
    // Tab goes as the settings read: row by row, then the switches.
    QWidget* previous = nullptr;
    for (const auto& f : fields) {
        if (previous) setTabOrder(previous, f.field);
        previous = f.field;
    }
    for (QCheckBox* box : {m_pSsb, m_pQsb, m_pDrift, m_pNoise, m_pQrm}) {
        setTabOrder(previous, box);
        previous = box;
    }

    // Run, the clock, score and rate.
    auto* runRow = new QHBoxLayout;
    m_pRun = new QPushButton(tr("Start"), page);
    m_pClock = new QLabel(Clock(0), page);
    QFont big = m_pClock->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    m_pClock->setFont(big);
    m_pScore = new QLabel(page);
    m_pRate = new QLabel(page);
    // Wrapped: the rate's text would otherwise widen the window past the screen.
    for (QLabel* l : {m_pScore, m_pRate}) l->setWordWrap(true);
    runRow->addWidget(m_pRun);
    runRow->addWidget(m_pClock);
    runRow->addSpacing(16);
    runRow->addWidget(m_pScore, 1);
    runRow->addWidget(m_pRate, 1);
    pageLayout->addLayout(runRow);

    // The entry line.
    auto* entry = new QHBoxLayout;
    m_pCall = new QLineEdit(page);
    m_pCall->setObjectName("contestCall");
    m_pCall->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9/?]*"), m_pCall));
    m_pCall->setMaxLength(20);
    m_pCall->setPlaceholderText(tr("Call"));
    m_pRst = new QLineEdit(QStringLiteral("59"), page);
    m_pRst->setValidator(new QRegularExpressionValidator(QRegularExpression("[1-5][1-9]"), m_pRst));
    m_pRst->setMaxLength(2);
    m_pRst->setMaximumWidth(50);
    m_pNr = new QLineEdit(page);
    m_pNr->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), m_pNr));
    m_pNr->setMaxLength(5);
    m_pNr->setPlaceholderText(tr("Nr"));
    m_pNr->setMaximumWidth(90);
    QFont entryFont = m_pCall->font();
    entryFont.setPointSize(entryFont.pointSize() * 3 / 2);
    entryFont.setBold(true);
    for (QLineEdit* f : {m_pCall, m_pRst, m_pNr}) f->setFont(entryFont);
    entry->addWidget(label(tr("&Call"), m_pCall));
    entry->addWidget(m_pCall, 1);
    entry->addWidget(label(tr("&RST"), m_pRst));
    entry->addWidget(m_pRst);
    entry->addWidget(label(tr("N&r"), m_pNr));
    entry->addWidget(m_pNr);
    pageLayout->addLayout(entry);

    // The message buttons.
    // Four a row: eight in one would set the window's least width. F9 to F12,
    // the operator's own, have keys only.
    auto* messages = new QGridLayout;
    const struct {
        int key;
        const char* caption;
        const char* tip;
    } buttons[] = {
        {1, QT_TR_NOOP("F1 CQ"), QT_TR_NOOP("Call CQ: \"CQ contest\" and your call (F1)")},
        {2, QT_TR_NOOP("F2 Exchange"),
         QT_TR_NOOP("Send the call typed, then \"five nine\" and your number (F2)")},
        {3, QT_TR_NOOP("F3 TU"), QT_TR_NOOP("Send \"thank you\" and your call (F3)")},
        {4, QT_TR_NOOP("F4 My call"), QT_TR_NOOP("Send your own call (F4)")},
        {5, QT_TR_NOOP("F5 His call"), QT_TR_NOOP("Send the call typed alone (F5)")},
        {6, QT_TR_NOOP("F6 QSO B4"),
         QT_TR_NOOP("Tell a station you worked already: \"QSO before, thank you\" (F6)")},
        {7, QT_TR_NOOP("F7 QRZ?"), QT_TR_NOOP("Ask who is calling: \"QRZ?\" and your call (F7)")},
        {8, QT_TR_NOOP("F8 AGN?"), QT_TR_NOOP("Ask the station to repeat (F8)")},
    };
    for (const auto& b : buttons) {
        auto* button = new QPushButton(tr(b.caption), page);
        button->setFocusPolicy(Qt::NoFocus);
        Describe(button, tr(b.caption), tr(b.tip));
        const int key = b.key;
        connect(button, &QPushButton::clicked, this, [this, key] { PressFunction(key); });
        messages->addWidget(button, static_cast<int>(m_messageButtons.size()) / 4,
                            static_cast<int>(m_messageButtons.size()) % 4);
        m_messageButtons.push_back(button);
    }
    pageLayout->addLayout(messages);

    m_pStatus = new CSpokenLabel(
        tr("Set your call, then press Start, F1, or Enter on an empty call."), page);
    m_pStatus->setWordWrap(true);
    pageLayout->addWidget(m_pStatus);

    // The log and the histogram side by side.
    auto* logRow = new QHBoxLayout;
    m_pLog = new QTableWidget(0, 6, page);
    m_pLog->setHorizontalHeaderLabels(
        {tr("Time"), tr("Call"), tr("RST"), tr("Nr"), tr("Verdict"), tr("Station sent")});
    m_pLog->verticalHeader()->setVisible(false);
    m_pLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pLog->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_pLog->horizontalHeader()->setStretchLastSection(true);
    m_pLog->setFocusPolicy(Qt::NoFocus);
    logRow->addWidget(m_pLog, 3);

    m_pChart = new QChart;
    m_pChart->setTitle(tr("QSOs each 5 minutes"));
    m_pChart->legend()->hide();
    auto* series = new QBarSeries(m_pChart);
    m_pBars = new QBarSet(tr("QSOs"), series);
    series->append(m_pBars);
    m_pChart->addSeries(series);
    auto* categories = new QBarCategoryAxis(m_pChart);
    m_pChart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    m_pBarAxis = new QValueAxis(m_pChart);
    m_pBarAxis->setLabelFormat("%d");
    m_pBarAxis->setRange(0, 5);
    m_pChart->addAxis(m_pBarAxis, Qt::AlignLeft);
    series->attachAxis(m_pBarAxis);
    auto* chartView = new QChartView(m_pChart, page);
    chartView->setMinimumSize(160, 120);
    chartView->setFocusPolicy(Qt::NoFocus);
    logRow->addWidget(chartView, 2);
    pageLayout->addLayout(logRow, 2);

    m_pSummary = new QTextBrowser(page);
    m_pSummary->setFocusPolicy(Qt::NoFocus);
    // Four lines at least (it scrolls: the score, the rate, the busted calls
    // and the late blocks), the chart giving way, so that the window fits a
    // small screen; as much room as the log beside it when there is more.
    m_pSummary->setMinimumHeight(m_pSummary->fontMetrics().lineSpacing() * 4 + 12);
    pageLayout->addWidget(m_pSummary, 2);
    auto* fileRow = new QHBoxLayout;
    m_pSaveLog = new QPushButton(tr("Save log..."), page);
    m_pSaveLog->setEnabled(false);
    m_pRecord = new QPushButton(tr("Record my messages..."), page);
    m_pRecord->setEnabled(static_cast<bool>(m_hooks.recordMessages));
    m_pMessageFolder = new QPushButton(tr("Messages folder..."), page);
    fileRow->addWidget(m_pSaveLog);
    fileRow->addWidget(m_pRecord);
    fileRow->addWidget(m_pMessageFolder);
    fileRow->addStretch(1);
    pageLayout->addLayout(fileRow);
    m_pTabs->addTab(page, tr("C&ontest"));

    m_pHistoryView = new CContestHistoryView(m_pTabs);
    m_pTabs->addTab(m_pHistoryView, tr("&History"));

    Describe(m_pMyCall, tr("My call"),
             tr("Your own call sign, sent in CQ, TU and My call (letters, digits and /)"));
    Describe(m_pMode, tr("Mode"),
             tr("Pileup: new callers after each CQ and TU join those still calling; Single "
                "caller: one new caller after each QSO"));
    Describe(m_pMinutes, tr("Length"), tr("How long the session runs, in minutes"));
    Describe(m_pActivity, tr("Activity"),
             tr("How many new callers come on average after each CQ or TU (1 to 9); Page Up "
                "and Page Down change it while the session runs"));
    Describe(m_pSsb, tr("SSB"), tr("Callers off frequency, heard through the speech band"));
    Describe(m_pQsb, tr("QSB"), tr("Callers fade"));
    Describe(m_pDrift, tr("Drift"), tr("Callers drift in frequency"));
    Describe(m_pNoise, tr("Noise"), tr("Band noise under the callers"));
    Describe(m_pMonitor, tr("Monitor level"),
             tr("How loud you hear your own transmission, in dB; off for silence while you "
                "transmit"));
    Describe(m_pVoice, tr("Operator voice"),
             tr("The voice that speaks your messages where you have not recorded them"));
    Describe(m_pQrn, tr("Static"),
             tr("Static crashes a second on average, bursts of noise that die away; off for "
                "none"));
    Describe(m_pQrm, tr("QRM"),
             tr("A station running nearby, a little off frequency and weaker, working its own "
                "callers"));
    Describe(m_pFlutter, tr("Flutter"),
             tr("Auroral flutter, a fast hollow fading, on a few callers or on all"));
    Describe(m_pStrengths, tr("Strengths"),
             tr("The callers' levels spread over this many dB, so some are weak; 0 for all "
                "alike"));
    Describe(m_pRun, tr("Run"), tr("Start the session with these settings, or stop it"));
    Describe(m_pClock, tr("Time left"), tr("The time left in the session"));
    Describe(m_pScore, tr("Score"), tr("QSOs, prefixes and score (verified after the session)"));
    Describe(m_pRate, tr("Rate"), tr("QSOs an hour over the last 10 QSOs and the session"));
    Describe(m_pStatus, tr("Status"), tr("What the session is doing"));
    Describe(m_pCall, tr("Call"),
             tr("The call you copy (letters, digits, / and ? for a part you missed); Enter sends "
                "what the QSO needs next, Space moves to Nr"));
    Describe(m_pRst, tr("RST"), tr("The report you received (59)"));
    Describe(m_pNr, tr("Nr"), tr("The number you received; Enter logs the QSO and sends TU"));
    Describe(m_pLog, tr("Log"),
             tr("Your QSOs: time, call, report, number; after the session each verdict and, "
                "for a wrong one, what the station really sent"));
    Describe(chartView, tr("QSO histogram"), tr("QSOs in each five minutes of the session"));
    Describe(m_pSummary, tr("Summary"),
             tr("After the session: verified and raw score, rate, and the calls you busted"));
    Describe(m_pSaveLog, tr("Save log"), tr("Save the session's log as a Cabrillo file (Ctrl+S)"));
    Describe(m_pRecord, tr("Record my messages"),
             tr("Record every message of the keys in your own voice, as the call list is "
                "recorded"));
    Describe(m_pMessageFolder, tr("Messages folder"),
             tr("The folder your recorded messages are taken from and recorded into"));
    Describe(m_pTabs, tr("Contest tabs"), tr("The session, and the history of sessions"));

    connect(m_pRun, &QPushButton::clicked, this, [this] {
        if (m_bRunning)
            StopSession();
        else
            StartSession();
    });
    connect(m_pSaveLog, &QPushButton::clicked, this, [this] { ChooseSaveLog(); });
    connect(m_pMessageFolder, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(
            this, tr("Messages folder"), QString::fromStdString(MessageFolder()));
        if (!folder.isEmpty()) SetMessageFolder(folder.toStdString());
    });
    auto* saveKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(saveKey, &QShortcut::activated, this, [this] {
        if (m_pSaveLog->isEnabled()) ChooseSaveLog();
    });
    connect(m_pRecord, &QPushButton::clicked, this, [this] {
        if (!m_hooks.recordMessages) return;
        // The recorder and the session would share the sound card.
        if (m_bRunning) {
            m_pStatus->setText(tr("Stop the session before recording your messages."));
            return;
        }
        const std::string mycall = m_pMyCall->text().trimmed().toUpper().toStdString();
        if (!IsContestCall(mycall)) {
            m_pStatus->setText(tr("Set your call first: the messages say it."));
            m_pMyCall->setFocus();
            return;
        }
        m_hooks.recordMessages(mycall, MessageFolder());
    });
    for (QLineEdit* f : {m_pCall, m_pMyCall}) {
        connect(f, &QLineEdit::textEdited, this, [f](const QString& text) {
            const int cursor = f->cursorPosition();
            f->setText(text.toUpper());
            f->setCursorPosition(cursor);
        });
    }
}

void CContestWindow::ShowBeside() {
    m_bKeyPressedHere = false;
    CWindowPlacer::ShowBeside(this);
    m_pCall->setFocus();
}

ContestSettings CContestWindow::SettingsShown() const {
    ContestSettings s;
    s.mycall = m_pMyCall->text().toUpper().toStdString();
    s.mode =
        m_pMode->currentData().toString() == "single" ? ContestMode::kSingle : ContestMode::kPileup;
    s.activity = m_pActivity->value();
    s.minutes = m_pMinutes->value();
    s.seed = static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch());
    s.callFolder = m_hooks.callFolder ? m_hooks.callFolder() : std::string();
    s.ssb = m_pSsb->isChecked();
    s.qsb = m_pQsb->isChecked();
    s.drift = m_pDrift->isChecked();
    s.noise = m_pNoise->isChecked();
    s.monitorOn = m_pMonitor->value() != kMonitorOff;
    s.monitorDb = s.monitorOn ? m_pMonitor->value() : -12;
    const VoiceChoice& v =
        kVoices[std::clamp(m_pVoice->currentIndex(), 0, static_cast<int>(std::size(kVoices)) - 1)];
    s.operatorVoice.engine = v.engine;
    s.operatorVoice.name = v.name;
    s.messageFolder = MessageFolder();
    s.bands.qrnPerSecond = m_pQrn->value();
    s.bands.qrm = m_pQrm->isChecked();
    ParseFlutter(m_pFlutter->currentData().toString().toStdString(), s.bands.flutter);
    s.strengthSpanDb = m_pStrengths->value();
    // The program's receiver sits after the mix on every output; the
    // session's own stays neutral so it is not applied twice.
    s.receiver = ContestReceiver{};
    return s;
}

bool CContestWindow::StartSession() {
    if (m_bRunning) return true;
    if (m_hooks.pileupPlaying && m_hooks.pileupPlaying()) {
        Say(tr("A pileup is playing: stop it before starting a contest."));
        return false;
    }
    ContestSettings settings = SettingsShown();
    if (const char* seed = std::getenv("VOXHIVE_CONTEST_SEED"))
        settings.seed = static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10));
    auto engine = std::make_unique<CContestEngine>(ReadCallSamples);
    std::string error;
    if (!engine->Start(settings, error)) {
        Say(tr("The contest cannot start: %1").arg(QString::fromStdString(error)));
        return false;
    }
    m_output.Stop();
    m_pEngine = std::move(engine);
    m_source.engine = m_pEngine.get();
    m_source.ended.store(false);
    if (!m_output.Start(m_source, error)) {
        m_source.engine = nullptr;
        m_pEngine.reset();
        Say(tr("The sound device cannot play: %1").arg(QString::fromStdString(error)));
        return false;
    }
    m_settings = settings;
    SaveSettings();
    m_bRunning = true;
    m_log.clear();
    m_timeline.clear();
    m_checked.clear();
    m_summary = ContestSummary{};
    m_nLateBlocks = 0;
    m_pLog->setRowCount(0);
    m_pSummary->clear();
    m_pSaveLog->setEnabled(false);
    m_pRun->setText(tr("Stop"));
    setWindowTitle(kTitle);
    EnableSettings(false);
    m_pStatus->setText(tr("Running: F1 or Enter calls CQ."));
    m_strActivity.clear();
    m_pTabs->setCurrentIndex(0);
    ShowLiveScore(0);
    ShowHistogram({});
    m_poll.start();
    Wipe();
    return true;
}

void CContestWindow::StopSession() {
    if (!m_bRunning) return;
    FinishSession();
}

void CContestWindow::EnableSettings(bool enable) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_pMyCall, m_pMode, m_pMinutes, m_pSsb, m_pQsb, m_pDrift, m_pNoise, m_pMonitor,
             m_pVoice, m_pQrn, m_pQrm, m_pFlutter, m_pStrengths})
        w->setEnabled(enable);
}

QsoFields CContestWindow::Fields() const {
    QsoFields f;
    f.call = m_pCall->text().toUpper().toStdString();
    f.rst = m_pRst->text().toStdString();
    f.nr = m_pNr->text().toStdString();
    return f;
}

void CContestWindow::Send(const std::vector<ContestAction>& actions) {
    if (!m_bRunning || actions.empty() || !m_pEngine) return;
    CContestEngine* engine = m_pEngine.get();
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
    m_output.Post([this, engine, actions, transmits](std::int64_t at) {
        if (transmits) engine->ReplaceTransmission(at);
        for (const ContestAction& a : actions) engine->Apply(a, at);
        m_nLastKeySample.store(at);
    });
}

void CContestWindow::PressEnter() {
    const QsoFields f = Fields();
    if (!m_bRunning) {
        if (f.call.empty()) StartSession();
        return;
    }
    bool logged = false;
    Send(m_keys.Enter(f, logged));
    if (logged) {
        Wipe();
    } else if (!m_keys.ExchangeSentTo().empty() && f.call.find('?') == std::string::npos) {
        // The exchange went out: his number comes next.
        m_pNr->setFocus();
    }
}

void CContestWindow::PressFunction(int key) {
    if (!m_bRunning) {
        if (key == 1 && StartSession()) Send(m_keys.Function(1, Fields()));
        return;
    }
    Send(m_keys.Function(key, Fields()));
}

void CContestWindow::PressInsert() {
    if (!m_bRunning) return;
    const QsoFields f = Fields();
    Send(m_keys.Insert(f));
    if (!f.call.empty()) m_pNr->setFocus();
}

void CContestWindow::PressPlus() {
    if (!m_bRunning) return;
    bool logged = false;
    Send(m_keys.Plus(Fields(), logged));
    if (logged) {
        Wipe();
    } else {
        m_pStatus->setText(tr("\"+\" logs a QSO with his call and number typed."));
    }
}

void CContestWindow::SayTimeLeft() {
    const QString clock = m_pClock->text();
    CAnnouncer::Announce(this, m_bRunning ? tr("%1 left").arg(clock)
                                          : tr("Not running; a session lasts %1").arg(clock));
}

void CContestWindow::Wipe() {
    m_keys.Wipe();
    m_pCall->clear();
    m_pNr->clear();
    m_pRst->setText("59");
    m_pCall->setFocus();
}

void CContestWindow::StopTransmitting() {
    if (!m_bRunning || !m_pEngine) return;
    CContestEngine* engine = m_pEngine.get();
    m_output.Post([this, engine](std::int64_t at) {
        engine->StopTransmission(at);
        m_nLastKeySample.store(at);
    });
}

void CContestWindow::StepRit(int steps) {
    if (!m_hooks.receiver || !m_hooks.applyReceiver) return;
    ReceiverSettings r = m_hooks.receiver();
    r.ritHz = std::clamp(r.ritHz + steps * ReceiverSettings::kRitStepHz,
                         -ReceiverSettings::kRitLimitHz, ReceiverSettings::kRitLimitHz);
    m_hooks.applyReceiver(r);
    m_pStatus->setText(tr("RIT %1 Hz").arg(r.ritHz));
}

void CContestWindow::StepPassband(int steps) {
    if (!m_hooks.receiver || !m_hooks.applyReceiver) return;
    ReceiverSettings r = m_hooks.receiver();
    // Wider or narrower by 100 Hz at each edge, within the edges' limits.
    r.filterOn = true;
    r.filterLowHz = std::clamp(r.filterLowHz - 100 * steps, ReceiverSettings::kLowEdgeMinHz,
                               ReceiverSettings::kLowEdgeMaxHz);
    r.filterHighHz = std::clamp(r.filterHighHz + 100 * steps, ReceiverSettings::kHighEdgeMinHz,
                                ReceiverSettings::kHighEdgeMaxHz);
    m_hooks.applyReceiver(r);
    m_pStatus->setText(tr("Passband %1 to %2 Hz").arg(r.filterLowHz).arg(r.filterHighHz));
}

void CContestWindow::StepActivity(int steps) {
    if (!m_bRunning || !m_pEngine) return;
    const int activity = std::clamp(m_pActivity->value() + steps, ContestSettings::kMinActivity,
                                    ContestSettings::kMaxActivity);
    m_pActivity->setValue(activity);
    CContestEngine* engine = m_pEngine.get();
    m_output.Post([engine, activity](std::int64_t at) { engine->SetActivity(activity, at); });
    m_pStatus->setText(tr("Activity %1").arg(activity));
}

bool CContestWindow::HandleKey(QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const int k = key->key();
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12 && mods == Qt::NoModifier) {
        PressFunction(k - Qt::Key_F1 + 1);
        return true;
    }
    QWidget* focus = focusWidget();
    const bool inEntry = focus == m_pCall || focus == m_pRst || focus == m_pNr;
    // ";" and "+" are keys of the entry line, never typed into it.
    if (inEntry && (k == Qt::Key_Semicolon || k == Qt::Key_Plus)) {
        if (k == Qt::Key_Semicolon)
            PressInsert();
        else
            PressPlus();
        return true;
    }
    const bool inSetting = focus && !inEntry && focus->isEnabled() &&
                           (qobject_cast<QSpinBox*>(focus) || qobject_cast<QComboBox*>(focus));
    switch (k) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (mods != Qt::NoModifier) return false;
            PressEnter();
            return true;
        case Qt::Key_Insert:
            if (mods != Qt::NoModifier) return false;
            PressInsert();
            return true;
        case Qt::Key_Space:
            // On to his number, over RST; never back, so that a Space after
            // Enter (which went to Nr) leaves the number where it belongs.
            if (!inEntry || mods != Qt::NoModifier) return false;
            m_pNr->setFocus();
            return true;
        case Qt::Key_Escape:
            StopTransmitting();
            return true;
        case Qt::Key_K:
            if (mods != Qt::AltModifier) return false;
            SayTimeLeft();
            return true;
        case Qt::Key_W:
            if (mods != Qt::AltModifier && mods != Qt::ControlModifier) return false;
            Wipe();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            if (inSetting) return false;
            const int step = k == Qt::Key_Up ? 1 : -1;
            if (mods == Qt::ControlModifier) {
                StepPassband(step);
            } else if (mods == Qt::NoModifier) {
                StepRit(step);
            } else {
                return false;
            }
            return true;
        }
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (!m_bRunning || mods != Qt::NoModifier) return false;
            StepActivity(k == Qt::Key_PageUp ? 1 : -1);
            return true;
        default:
            return false;
    }
}

bool CContestWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys of this window only; a box it opened has its own.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this) {
            if (event->type() == QEvent::KeyPress) {
                if (!key->isAutoRepeat())
                    m_bKeyPressedHere = true;
                else if (!m_bKeyPressedHere)
                    return true;
            }
            if (event->type() == QEvent::ShortcutOverride) {
                // Ours before any shortcut of the program's.
                const int k = key->key();
                if ((k >= Qt::Key_F1 && k <= Qt::Key_F12) || k == Qt::Key_Escape ||
                    k == Qt::Key_Insert || (k == Qt::Key_K && key->modifiers() & Qt::AltModifier) ||
                    (k == Qt::Key_W &&
                     key->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
                    event->accept();
                    return true;
                }
                return false;
            }
            if (HandleKey(key)) return true;
        }
    }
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
    QStringList logged;
    for (const LoggedQso& q : snap.log) {
        const bool dupe = std::any_of(m_log.begin(), m_log.end(),
                                      [&q](const LoggedQso& o) { return o.call == q.call; });
        const QString call = QString::fromStdString(q.call);
        logged << (dupe ? tr("Logged %1 %2: dupe, worked before")
                              .arg(call, QString::fromStdString(q.nr))
                        : tr("Logged %1 %2").arg(call, QString::fromStdString(q.nr)));
        m_log.push_back(q);
        const int row = m_pLog->rowCount();
        m_pLog->insertRow(row);
        const QString cells[] = {Elapsed(q.atSample), QString::fromStdString(q.call),
                                 QString::fromStdString(q.rst), QString::fromStdString(q.nr)};
        for (int c = 0; c < 4; ++c) m_pLog->setItem(row, c, new QTableWidgetItem(cells[c]));
        m_pLog->scrollToBottom();
    }
    // For checks that play the operator from outside: the session's record
    // as it grows.
    static const char* const s_timelinePath = std::getenv("VOXHIVE_CONTEST_TIMELINE");
    if (s_timelinePath && !snap.timeline.empty()) {
        std::string error;
        WriteFileAtomic(s_timelinePath, ContestTimelineTsv(m_timeline), error);
    }
    m_pClock->setText(
        Clock(m_settings.minutes * 60.0 - static_cast<double>(snap.position) / kRate));
    ShowLiveScore(snap.position);
    // The status line follows the session; what a key said stays until the
    // session moves on.
    const QString activity = Activity(snap);
    if (activity != m_strActivity) {
        m_strActivity = activity;
        m_pStatus->setText(activity);
    }
    // After the status line: what was logged is the news a screen reader
    // keeps.
    if (!logged.isEmpty()) CAnnouncer::Announce(this, logged.join(QStringLiteral(". ")));
    if (snap.ended || m_source.ended.load(std::memory_order_acquire)) FinishSession();
}

QString CContestWindow::Activity(const ContestSnapshot& snap) const {
    if (snap.operatorTransmitting) {
        for (auto t = m_timeline.rbegin(); t != m_timeline.rend(); ++t)
            if (t->who == "operator") return tr("Sending %1").arg(QString::fromStdString(t->text));
    }
    int calling = 0;
    for (const CallerView& c : snap.callers) {
        if (c.state == CallerState::kInQso) {
            const QString call = QString::fromStdString(c.call);
            return m_keys.ExchangeSentTo().empty()
                       ? tr("In QSO with %1: Enter sends the exchange").arg(call)
                       : tr("In QSO with %1: waiting for his number").arg(call);
        }
        calling += c.transmitting && c.state == CallerState::kCalling;
    }
    if (calling > 0) return tr("%n calling", nullptr, calling);
    return tr("Listening: F1 or Enter on an empty call calls CQ");
}

void CContestWindow::ShowLiveScore(std::int64_t position) {
    std::vector<LoggedQso> log = m_log;
    // Checked against nobody: only what the log alone says counts here.
    const ContestSummary s = CheckContestLog(log, {}, std::max<std::int64_t>(position, 1));
    m_pScore->setText(tr("QSOs %1   Prefixes %2   Score %3")
                          .arg(s.qsos - s.dupes)
                          .arg(s.rawPrefixes)
                          .arg(s.rawScore));
    ShowRate(s);
}

void CContestWindow::ShowRate(const ContestSummary& s) {
    m_pRate->setText(tr("Rate: last 10 %1/h, session %2/h")
                         .arg(QString::number(s.rateLast10, 'f', 0))
                         .arg(QString::number(s.ratePerHour, 'f', 0)));
    ShowHistogram(s.blocks);
}

void CContestWindow::ShowHistogram(const std::vector<int>& blocks) {
    std::vector<int> shown = blocks;
    if (shown.empty()) shown.push_back(0);
    auto* axis = static_cast<QBarCategoryAxis*>(m_pChart->axes(Qt::Horizontal).front());
    if (m_pBars->count() != static_cast<int>(shown.size())) {
        m_pBars->remove(0, m_pBars->count());
        QStringList names;
        for (size_t i = 0; i < shown.size(); ++i) {
            names << QString::number(i * 5);
            m_pBars->append(0);
        }
        axis->setCategories(names);
    }
    int top = 5;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (m_pBars->at(static_cast<int>(i)) != shown[i])
            m_pBars->replace(static_cast<int>(i), shown[i]);
        top = std::max(top, shown[i]);
    }
    m_pBarAxis->setRange(0, top);
}

void CContestWindow::FinishSession() {
    m_poll.stop();
    m_nLateBlocks = m_output.Stop();
    m_bRunning = false;
    CContestEngine* engine = m_pEngine.get();
    if (engine && !engine->Ended()) {
        // The loop is stopped: end the session here, past a message still
        // going out.
        ContestAction end;
        end.kind = ContestActionKind::kEnd;
        engine->Apply(end, engine->Position());
        std::vector<std::int16_t> sink(4096);
        for (int i = 0; i < 200 && !engine->Ended(); ++i)
            engine->Generate(sink.data(), sink.size());
    }
    if (engine) {
        const ContestSnapshot snap = engine->Snapshot();
        m_timeline = snap.timeline;
        m_nSessionSamples = snap.position;
        m_checked = engine->CheckedLog(m_summary);
    }
    // Kept before the window changes: a session stopped because the display
    // went must be on disk before anything could talk to that display.
    AddToHistory();
    m_pRun->setText(tr("Start"));
    EnableSettings(true);
    ShowResult();
    m_pSaveLog->setEnabled(!m_checked.empty());
}

void CContestWindow::ShowResult() {
    m_pLog->setRowCount(0);
    for (const LoggedQso& q : m_checked) {
        const int row = m_pLog->rowCount();
        m_pLog->insertRow(row);
        const QString cells[] = {Elapsed(q.atSample),
                                 QString::fromStdString(q.call),
                                 QString::fromStdString(q.rst),
                                 QString::fromStdString(q.nr),
                                 QString::fromLatin1(VerdictWord(q.verdict)),
                                 StationSent(q)};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c >= 4) item->setForeground(QColor(VerdictColour(q.verdict)));
            m_pLog->setItem(row, c, item);
        }
    }
    const ContestSummary& s = m_summary;
    m_pScore->setText(tr("QSOs %1   Verified %2   Prefixes %3   Score %4")
                          .arg(s.qsos)
                          .arg(s.verified)
                          .arg(s.prefixes)
                          .arg(s.score));
    ShowRate(s);
    QString html = "<p><b><big>" + tr("Verified score %1").arg(s.score) + "</big></b> (" +
                   tr("raw %1").arg(s.rawScore) + ")<br>" +
                   tr("%1 QSOs: %2 verified, %3 not in the station's log, %4 wrong number, "
                      "%5 wrong report, %6 dupes; %7 prefixes")
                       .arg(s.qsos)
                       .arg(s.verified)
                       .arg(s.nil)
                       .arg(s.nr)
                       .arg(s.rst)
                       .arg(s.dupes)
                       .arg(s.prefixes) +
                   "<br>" +
                   tr("Rate %1 QSOs an hour (last 10: %2)")
                       .arg(QString::number(s.ratePerHour, 'f', 0))
                       .arg(QString::number(s.rateLast10, 'f', 0)) +
                   "</p>";
    QStringList busted;
    for (const LoggedQso& q : m_checked) {
        if (!Busted(q)) continue;
        busted << "<tt>" + MarkedCopyHtml(BustedEntry(q)) + "</tt> (" +
                      QString::fromStdString(q.station).toHtmlEscaped() + ")";
    }
    if (!busted.isEmpty()) html += "<p><b>" + tr("Busted:") + "</b> " + busted.join(", ") + "</p>";
    if (m_nLateBlocks > 0) html += "<p>" + tr("%1 blocks came late.").arg(m_nLateBlocks) + "</p>";
    m_pSummary->setHtml(html);
    m_pClock->setText(Clock(0));
    m_pStatus->setText(tr("Session over: %1 QSOs, %2 verified.").arg(s.qsos).arg(s.verified));
    CAnnouncer::Announce(this, tr("Session over. Verified score %1, raw %2. %3 QSOs: %4 verified, "
                                  "%5 dupes, %6 busted.")
                                   .arg(s.score)
                                   .arg(s.rawScore)
                                   .arg(s.qsos)
                                   .arg(s.verified)
                                   .arg(s.dupes)
                                   .arg(busted.size()));
    setWindowTitle(tr("%1 - score %2 (%3 of %4 QSOs verified)")
                       .arg(kTitle)
                       .arg(s.score)
                       .arg(s.verified)
                       .arg(s.qsos));
}

void CContestWindow::AddToHistory() {
    ContestHistoryRecord r;
    r.date = QDateTime::currentDateTime().toString(Qt::ISODate).toStdString();
    r.mycall = m_settings.mycall;
    r.mode = m_settings.mode == ContestMode::kSingle ? "single" : "pileup";
    r.activity = m_settings.activity;
    r.minutes = m_settings.minutes;
    r.ssb = m_settings.ssb;
    r.qsb = m_settings.qsb;
    r.drift = m_settings.drift;
    r.noise = m_settings.noise;
    r.seconds = static_cast<double>(m_nSessionSamples) / kRate;
    r.summary = m_summary;
    std::vector<ScoredEntry> entries;
    for (const LoggedQso& q : m_checked) {
        if (!Busted(q)) continue;
        r.busted.push_back({q.call, q.station});
        entries.push_back(BustedEntry(q));
    }
    AddConfusions(entries, r.confusions);
    std::string error;
    if (!m_history.Append(r, error)) {
        m_pStatus->setText(
            tr("The session could not be recorded: %1").arg(QString::fromStdString(error)));
    }
    ReloadHistory();
}

void CContestWindow::ReloadHistory() {
    std::vector<ContestHistoryRecord> records;
    std::vector<std::string> warnings;
    m_history.Load(records, warnings);
    for (const std::string& w : warnings) std::fprintf(stderr, "voxhive: %s\n", w.c_str());
    m_pHistoryView->ShowHistory(records, warnings);
}

bool CContestWindow::SaveLog(const std::string& path, std::string& error) const {
    if (m_checked.empty()) {
        error = "no QSO to save";
        return false;
    }
    const std::string text = ContestCabrillo(m_settings, m_checked, std::time(nullptr));
    return WriteFileAtomic(path, text, error) == 1;
}

void CContestWindow::ChooseSaveLog() {
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Save log"),
        QDir(QString::fromStdString(StartFolder("contest-log")))
            .filePath(QString::fromStdString(m_settings.mycall) + ".log"),
        tr("Cabrillo logs (*.log *.cbr);;All files (*)"));
    if (path.isEmpty()) return;
    std::string kept;
    if (!KeepFolder("contest-log", QFileInfo(path).absolutePath().toStdString(), kept))
        std::fprintf(stderr, "voxhive: %s\n", kept.c_str());
    std::string error;
    if (!SaveLog(path.toStdString(), error))
        Say(tr("The log was not saved: %1").arg(QString::fromStdString(error)));
    else
        m_pStatus->setText(tr("Log saved as %1").arg(path));
}

void CContestWindow::LoadSettings() {
    m_pMinutes->setValue(10);
    m_pActivity->setValue(3);
    m_pSsb->setChecked(true);
    m_pQsb->setChecked(true);
    m_pDrift->setChecked(true);
    m_pMonitor->setValue(-12);
    m_pStrengths->setValue(20);
    std::string text, error;
    switch (ReadUserFile(m_settingsPath, UserFileKind::Settings, text, error)) {
        case UserFileStatus::Read:
            break;
        case UserFileStatus::Missing:
            return;
        case UserFileStatus::Failed:
            SettingsProblem(error);
            return;
    }
    std::vector<std::string> problems;
    auto spin = [&](QSpinBox* box, const SettingsLine& line) {
        int n = 0;
        if (SettingsNumber(line.value, box->minimum(), box->maximum(), n)) {
            box->setValue(n);
        } else {
            problems.push_back(
                SettingsLineProblem(line, "not a number from " + std::to_string(box->minimum()) +
                                              " to " + std::to_string(box->maximum())));
        }
    };
    auto check = [&](QCheckBox* box, const SettingsLine& line) {
        if (line.value == "0" || line.value == "1") {
            box->setChecked(line.value == "1");
        } else {
            problems.push_back(SettingsLineProblem(line, "not 0 or 1"));
        }
    };
    auto choice = [&](QComboBox* box, const SettingsLine& line) {
        const int index = box->findData(QString::fromStdString(line.value));
        if (index >= 0) {
            box->setCurrentIndex(index);
        } else {
            problems.push_back(SettingsLineProblem(line, "no such choice"));
        }
    };
    for (const SettingsLine& line : ReadSettingsLines(text, problems)) {
        const std::string& key = line.key;
        if (key == "messages") {
            m_strMessageFolder = line.value;
        } else if (key == "mycall") {
            const std::string call = QString::fromStdString(line.value).toUpper().toStdString();
            if (line.value.empty() || IsContestCall(call)) {
                m_pMyCall->setText(QString::fromStdString(call));
            } else {
                problems.push_back(SettingsLineProblem(line, "not a call sign"));
            }
        } else if (key == "mode") {
            choice(m_pMode, line);
        } else if (key == "minutes") {
            spin(m_pMinutes, line);
        } else if (key == "activity") {
            spin(m_pActivity, line);
        } else if (key == "ssb") {
            check(m_pSsb, line);
        } else if (key == "qsb") {
            check(m_pQsb, line);
        } else if (key == "drift") {
            check(m_pDrift, line);
        } else if (key == "noise") {
            check(m_pNoise, line);
        } else if (key == "monitor") {
            if (line.value == "off") {
                m_pMonitor->setValue(kMonitorOff);
            } else {
                spin(m_pMonitor, line);
            }
        } else if (key == "qrn") {
            spin(m_pQrn, line);
        } else if (key == "qrm") {
            check(m_pQrm, line);
        } else if (key == "flutter") {
            choice(m_pFlutter, line);
        } else if (key == "strengths") {
            spin(m_pStrengths, line);
        } else if (key == "voice") {
            int n = 0;
            if (SettingsNumber(line.value, 0, static_cast<int>(std::size(kVoices)) - 1, n)) {
                m_pVoice->setCurrentIndex(n);
            } else {
                problems.push_back(SettingsLineProblem(line, "no such voice"));
            }
        } else {
            problems.push_back(SettingsLineProblem(line, "no such setting"));
        }
    }
    if (!problems.empty()) {
        std::string said = ShownText(m_settingsPath, 200) + ", " + problems.front();
        if (problems.size() > 1) said += " (and " + std::to_string(problems.size() - 1) + " more)";
        SettingsProblem(said + "; the others are used");
    }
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
        if (m_bRunning) return;
        SaveSettings();
        m_pClock->setText(Clock(m_pMinutes->value() * 60.0));
    };
    connect(m_pMyCall, &QLineEdit::textEdited, this, changed);
    for (QSpinBox* box : {m_pMinutes, m_pActivity, m_pMonitor, m_pQrn, m_pStrengths})
        connect(box, &QSpinBox::valueChanged, this, changed);
    for (QComboBox* box : {m_pMode, m_pVoice, m_pFlutter})
        connect(box, &QComboBox::currentIndexChanged, this, changed);
    for (QCheckBox* box : {m_pSsb, m_pQsb, m_pDrift, m_pNoise, m_pQrm})
        connect(box, &QCheckBox::toggled, this, changed);
    m_pClock->setText(Clock(m_pMinutes->value() * 60.0));
}

std::string CContestWindow::MessageFolder() const {
    return m_strMessageFolder.empty() ? DefaultMessageFolder() : m_strMessageFolder;
}

void CContestWindow::SetMessageFolder(const std::string& folder) {
    m_strMessageFolder = folder;
    SaveSettings();
    m_pStatus->setText(tr("Messages from %1").arg(QString::fromStdString(folder)));
}

void CContestWindow::SaveSettings() const {
    std::ostringstream out;
    out << "mycall=" << m_pMyCall->text().toStdString() << "\n"
        << "mode=" << m_pMode->currentData().toString().toStdString() << "\n"
        << "minutes=" << m_pMinutes->value() << "\n"
        << "activity=" << m_pActivity->value() << "\n"
        << "ssb=" << m_pSsb->isChecked() << "\nqsb=" << m_pQsb->isChecked()
        << "\ndrift=" << m_pDrift->isChecked() << "\nnoise=" << m_pNoise->isChecked() << "\n"
        << "monitor="
        << (m_pMonitor->value() == kMonitorOff ? std::string("off")
                                               : std::to_string(m_pMonitor->value()))
        << "\nvoice=" << m_pVoice->currentIndex() << "\n"
        << "qrn=" << m_pQrn->value() << "\nqrm=" << m_pQrm->isChecked()
        << "\nflutter=" << m_pFlutter->currentData().toString().toStdString()
        << "\nstrengths=" << m_pStrengths->value() << "\n";
    if (!m_strMessageFolder.empty()) out << "messages=" << m_strMessageFolder << "\n";
    QDir().mkpath(QString::fromStdString(m_settingsPath.substr(0, m_settingsPath.rfind('/'))));
    std::string error;
    if (!WriteFileAtomic(m_settingsPath, out.str(), error))
        std::fprintf(stderr, "voxhive: %s\n", error.c_str());
}
