// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CContestSettingsPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

#include "contest/DescribeControl.h"
#include "platform/AtomicFile.h"
#include "platform/SettingsLines.h"
#include "platform/ShownText.h"
#include "platform/UserFile.h"

namespace {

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

}  // namespace

CContestSettingsPanel::CContestSettingsPanel(QWidget* parent, std::string settingsPath)
    : m_settingsPath(std::move(settingsPath)) {
    m_pBox = new QTabWidget(parent);
    auto* settings = new QWidget(m_pBox);
    auto* grid = new QGridLayout(settings);
    m_pBox->addTab(settings, tr("Session"));
    auto* contest = new QWidget(m_pBox);
    m_pChoice = std::make_unique<CContestChoicePanel>(contest);
    m_pBox->addTab(contest, tr("Contest and aids"));
    constexpr int top = 0;
    m_pMyCall = new QLineEdit(settings);
    m_pMyCall->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9/]*"), m_pMyCall));
    m_pMyCall->setMaxLength(20);
    m_pMyCall->setMinimumWidth(90);
    m_pMode = new QComboBox(settings);
    m_pMode->addItem(tr("Pileup"), "pileup");
    m_pMode->addItem(tr("Single caller"), "single");
    m_pMode->addItem(tr("Search and pounce"), "sp");
    m_pMode->addItem(tr("Run and pounce"), "both");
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
        const int row = top + i / 2;
        grid->addWidget(label(tr(fields[i].caption), fields[i].field), row, i % 2 * 2);
        grid->addWidget(fields[i].field, row, i % 2 * 2 + 1);
    }
    auto* switches = new QHBoxLayout;
    for (QCheckBox* box : {m_pSsb, m_pQsb, m_pDrift, m_pNoise, m_pQrm}) switches->addWidget(box);
    switches->addStretch(1);
    grid->addLayout(switches, top + 5, 0, 1, 4);
    for (int column : {1, 3}) grid->setColumnStretch(column, 1);
    // Lists as wide as a short item, not their longest: the window must fit
    // beside the main window on a 1280-pixel screen.
    for (QComboBox* box : {m_pMode, m_pVoice, m_pFlutter}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(6);
    }
    // Tab goes as the settings read: row by row, then the switches.
    QWidget* previous = m_pChoice->Contest();
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_pChoice->Exchange(), m_pChoice->Hour(), m_pChoice->Stations(),
             m_pChoice->CheckPartial(), m_pChoice->HistoryFill(), m_pChoice->DupeWarning(),
             m_pChoice->HistoryButton()}) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
    for (const auto& f : fields) {
        if (previous) QWidget::setTabOrder(previous, f.field);
        previous = f.field;
    }
    for (QCheckBox* box : {m_pSsb, m_pQsb, m_pDrift, m_pNoise, m_pQrm}) {
        QWidget::setTabOrder(previous, box);
        previous = box;
    }

    DescribeControl(m_pMyCall, tr("My call"),
                    tr("Your own call sign, sent in CQ, TU and My call (letters, digits and /)"));
    DescribeControl(m_pMode, tr("Mode"),
                    tr("Pileup: new callers after each CQ and TU join those still calling; "
                       "Single caller: one new caller after each QSO; Search and pounce: "
                       "stations run across the band, tune to one and call him; Run and pounce: "
                       "run on your frequency and tune away to the band's runners"));
    DescribeControl(m_pMinutes, tr("Length"), tr("How long the session runs, in minutes"));
    DescribeControl(m_pActivity, tr("Activity"),
                    tr("How many new callers come on average after each CQ or TU (1 to 9); Page "
                       "Up and Page Down change it while the session runs"));
    DescribeControl(m_pSsb, tr("SSB"), tr("Callers off frequency, heard through the speech band"));
    DescribeControl(m_pQsb, tr("QSB"), tr("Callers fade"));
    DescribeControl(m_pDrift, tr("Drift"), tr("Callers drift in frequency"));
    DescribeControl(m_pNoise, tr("Noise"), tr("Band noise under the callers"));
    DescribeControl(m_pMonitor, tr("Monitor level"),
                    tr("How loud you hear your own transmission, in dB; off for silence while you "
                       "transmit"));
    DescribeControl(m_pVoice, tr("Operator voice"),
                    tr("The voice that speaks your messages where you have not recorded them"));
    DescribeControl(m_pQrn, tr("Static"),
                    tr("Static crashes a second on average, bursts of noise that die away; off "
                       "for none"));
    DescribeControl(m_pQrm, tr("QRM"),
                    tr("A station running nearby, a little off frequency and weaker, working its "
                       "own callers"));
    DescribeControl(m_pFlutter, tr("Flutter"),
                    tr("Auroral flutter, a fast hollow fading, on a few callers or on all"));
    DescribeControl(m_pStrengths, tr("Strengths"),
                    tr("The callers' levels spread over this many dB, so some are weak; 0 for all "
                       "alike"));
    UpperAsTyped(m_pMyCall);
}

CContestSettingsPanel::~CContestSettingsPanel() = default;

QWidget* CContestSettingsPanel::Box() const { return m_pBox; }

std::string CContestSettingsPanel::Load() {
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
            return {};
        case UserFileStatus::Failed:
            return error;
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
        } else if (!m_pChoice->Read(line, problems)) {
            problems.push_back(SettingsLineProblem(line, "no such setting"));
        }
    }
    if (problems.empty()) return {};
    std::string said = ShownText(m_settingsPath, 200) + ", " + problems.front();
    if (problems.size() > 1) said += " (and " + std::to_string(problems.size() - 1) + " more)";
    return said + "; the others are used";
}

void CContestSettingsPanel::Save() const {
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
    m_pChoice->Write(out);
    if (!m_strMessageFolder.empty()) out << "messages=" << m_strMessageFolder << "\n";
    QDir().mkpath(QString::fromStdString(m_settingsPath.substr(0, m_settingsPath.rfind('/'))));
    std::string error;
    if (!WriteFileAtomic(m_settingsPath, out.str(), error))
        std::fprintf(stderr, "voxhive: %s\n", error.c_str());
}

void CContestSettingsPanel::OnEdited(const std::function<void()>& edited) {
    QObject::connect(m_pMyCall, &QLineEdit::textEdited, m_pBox, edited);
    for (QSpinBox* box : {m_pMinutes, m_pActivity, m_pMonitor, m_pQrn, m_pStrengths})
        QObject::connect(box, &QSpinBox::valueChanged, m_pBox, edited);
    for (QComboBox* box : {m_pMode, m_pVoice, m_pFlutter})
        QObject::connect(box, &QComboBox::currentIndexChanged, m_pBox, edited);
    for (QCheckBox* box : {m_pSsb, m_pQsb, m_pDrift, m_pNoise, m_pQrm})
        QObject::connect(box, &QCheckBox::toggled, m_pBox, edited);
    m_pChoice->OnEdited(edited);
}

void CContestSettingsPanel::Enable(bool enable) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_pMyCall, m_pMode, m_pMinutes, m_pSsb, m_pQsb, m_pDrift, m_pNoise, m_pMonitor,
             m_pVoice, m_pQrn, m_pQrm, m_pFlutter, m_pStrengths})
        w->setEnabled(enable);
    m_pChoice->Enable(enable);
}

ContestSettings CContestSettingsPanel::Shown(const std::string& callFolder) const {
    ContestSettings s;
    s.mycall = m_pMyCall->text().toUpper().toStdString();
    const QString mode = m_pMode->currentData().toString();
    s.mode = mode == "single" ? ContestMode::kSingle
             : mode == "sp"   ? ContestMode::kSp
             : mode == "both" ? ContestMode::kBoth
                              : ContestMode::kPileup;
    s.activity = m_pActivity->value();
    s.minutes = m_pMinutes->value();
    s.seed = static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch());
    s.callFolder = callFolder;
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
    m_pChoice->Fill(s);
    // The band's running stations are drawn from the world of contest
    // stations; the call folder's files are heard for the calls they hold.
    if (TunesTheBand(s.mode)) s.stations = ContestStations::kScp;
    return s;
}

std::string CContestSettingsPanel::MessageFolder() const {
    return m_strMessageFolder.empty() ? DefaultMessageFolder() : m_strMessageFolder;
}

void CContestSettingsPanel::SetMessageFolder(const std::string& folder) {
    m_strMessageFolder = folder;
    Save();
}
