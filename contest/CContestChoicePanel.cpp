// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CContestChoicePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <cstdio>

#include "contest/DescribeControl.h"
#include "contest/SessionRules.h"
#include "platform/MessageBox.h"
#include "rules/ContestRegistry.h"
#include "workspace/LastFolder.h"

// Builds the controls for a session's contest, exchange, hour, stations, call history and logging
// aids, and carries their values to and from the rest of the program. Read takes saved lines into
// the controls one at a time and Write puts them out under the same keys. Fill copies the
// session's choices into its settings, while the aids are handed over apart by Aids. The history
// file has no control holding its path: it lives in m_strHistoryFile, and SetHistoryFile keeps the
// button's caption in step with it. OnEdited gives the one callback that reports changes from all
// of these.
CContestChoicePanel::CContestChoicePanel(QWidget* parent) : m_pPage(parent) {
    auto* grid = new QGridLayout(parent);
    m_pGrid = grid;
    m_pContest = new QComboBox(parent);
    // The id goes in as item data, so saved settings do not depend on the name shown.
    for (const ContestDefinition* c : AllContests())
        m_pContest->addItem(QString::fromStdString(c->name), QString::fromStdString(c->id));
    m_pContest->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_pContest->setMinimumContentsLength(7);
    m_pExchange = new QLineEdit(parent);
    // The validator checks typing only; text set by Read does not pass through it, though the
    // length limit below cuts that too.
    m_pExchange->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9 ]*"), m_pExchange));
    m_pExchange->setMaxLength(30);
    m_pHour = new QSpinBox(parent);
    // Read checks the saved hour against the same range, so the two must change together.
    m_pHour->setRange(0, 47);
    m_pHour->setValue(6);
    m_pStations = new QComboBox(parent);
    // "folder" and "scp" are the saved values and "scp" is what Fill compares with; only the
    // captions are translated.
    m_pStations->addItem(tr("call folder"), "folder");
    m_pStations->addItem(tr("contest calls"), "scp");
    m_pStations->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_pStations->setMinimumContentsLength(6);
    m_pHistory = new QPushButton(tr("Call hi&story..."), parent);
    m_pCheckPartial = new QCheckBox(tr("Check &partial"), parent);
    m_pHistoryFill = new QCheckBox(tr("Fill from history"), parent);
    m_pDupe = new QCheckBox(tr("Dupe &warning"), parent);
    const struct {
        const char* caption;
        QWidget* field;
    } fields[] = {{QT_TR_NOOP("Con&test"), m_pContest},
                  {QT_TR_NOOP("&Exchange"), m_pExchange},
                  {QT_TR_NOOP("Ho&ur"), m_pHour},
                  {QT_TR_NOOP("Stat&ions"), m_pStations}};
    // Two caption and field pairs go in a row: i = 3 gives row 1, its label in column 2 and its
    // field in column 3.
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(tr(fields[i].caption), parent);
        label->setBuddy(fields[i].field);
        grid->addWidget(label, i / 2, i % 2 * 2);
        grid->addWidget(fields[i].field, i / 2, i % 2 * 2 + 1);
    }
    // Two a row, as the session's settings, to fit a small screen.
    grid->addWidget(m_pCheckPartial, 2, 0, 1, 2);
    grid->addWidget(m_pHistoryFill, 2, 2, 1, 2);
    grid->addWidget(m_pDupe, 3, 0, 1, 2);
    grid->addWidget(m_pHistory, 3, 2, 1, 2);
    // The field columns share the spare width, and the empty row 4 takes the spare height, so the
    // controls stay together at the top.
    for (int column : {1, 3}) grid->setColumnStretch(column, 1);
    grid->setRowStretch(4, 1);

    DescribeControl(m_pContest, tr("Contest"),
                    tr("The contest worked: its exchange, its log columns and its score"));
    DescribeControl(m_pExchange, tr("Exchange"),
                    tr("What you send beside the report and your number, as you type it (\"14\", "
                       "\"OH\", \"MIKE OH\", \"A 72 CT\"); empty: drawn as any station's like "
                       "yours"));
    DescribeControl(m_pHour, tr("Hour"),
                    tr("The contest's hour at the start, 0 to 47: each station's number is its "
                       "QSO count so far"));
    DescribeControl(m_pStations, tr("Stations"),
                    tr("Who calls: the call folder's calls, or the calls active in contests "
                       "(MASTER.SCP, placed by the country file)"));
    DescribeControl(m_pHistory, tr("Call history"),
                    tr("A call history file: the stations in it send its values, and Fill from "
                       "history takes them"));
    DescribeControl(m_pCheckPartial, tr("Check partial"),
                    tr("As you type a call, the known calls that hold it"));
    DescribeControl(m_pHistoryFill, tr("Fill from history"),
                    tr("The exchange filled from the call history for the call typed"));
    DescribeControl(m_pDupe, tr("Dupe warning"),
                    tr("DUPE and the earlier QSO when the call typed was worked before"));
    UpperAsTyped(m_pExchange);
}

// False means only that the key is not one of this panel's, so the caller can offer it elsewhere.
// A bad value still returns true: it is added to problems and the control keeps what it had.
bool CContestChoicePanel::Read(const SettingsLine& line, std::vector<std::string>& problems) {
    const std::string& key = line.key;
    // Only "0" and "1" are taken, which is how Write's stream prints a bool.
    auto flag = [&](QCheckBox* box) {
        if (line.value == "0" || line.value == "1")
            box->setChecked(line.value == "1");
        else
            problems.push_back(SettingsLineProblem(line, "not 0 or 1"));
    };
    if (key == "contest") {
        const int index = m_pContest->findData(QString::fromStdString(line.value));
        if (index >= 0)
            m_pContest->setCurrentIndex(index);
        else
            problems.push_back(SettingsLineProblem(line, "no such contest"));
    } else if (key == "exchange") {
        // setText does not send textEdited, so a loaded exchange does not run the edited callback.
        // The boxes and the hour do run it when loading changes their value.
        m_pExchange->setText(QString::fromStdString(line.value).toUpper());
    } else if (key == "hour") {
        int n = 0;
        if (SettingsNumber(line.value, 0, 47, n))
            m_pHour->setValue(n);
        else
            problems.push_back(SettingsLineProblem(line, "not a number from 0 to 47"));
    } else if (key == "stations") {
        const int index = m_pStations->findData(QString::fromStdString(line.value));
        if (index >= 0)
            m_pStations->setCurrentIndex(index);
        else
            problems.push_back(SettingsLineProblem(line, "no such choice"));
    } else if (key == "history") {
        // Goes through the setter so that the button shows the file too; whether the file can be
        // read is not tested here.
        SetHistoryFile(line.value);
    } else if (key == "check_partial") {
        flag(m_pCheckPartial);
    } else if (key == "history_fill") {
        flag(m_pHistoryFill);
    } else if (key == "dupe_warning") {
        flag(m_pDupe);
    } else {
        return false;
    }
    return true;
}

// Each key here must be one that Read knows, with a value it accepts, or the choice is lost at the
// next load.
void CContestChoicePanel::Write(std::ostream& out) const {
    out << "contest=" << m_pContest->currentData().toString().toStdString() << "\n"
        << "exchange=" << m_pExchange->text().toStdString() << "\n"
        << "hour=" << m_pHour->value() << "\n"
        << "stations=" << m_pStations->currentData().toString().toStdString() << "\n"
        << "check_partial=" << m_pCheckPartial->isChecked() << "\n"
        << "history_fill=" << m_pHistoryFill->isChecked() << "\n"
        << "dupe_warning=" << m_pDupe->isChecked() << "\n";
    // With no file there is no line, and Read then leaves the history file as it stands.
    if (!m_strHistoryFile.empty()) out << "history=" << m_strHistoryFile << "\n";
}

// The callback is also kept, since a change of history file comes from no control's signal and
// SetHistoryFile must call it itself. Meant to be called once: a second call would add its
// connections to the first ones.
void CContestChoicePanel::OnEdited(const std::function<void()>& edited) {
    m_edited = edited;
    QObject::connect(m_pExchange, &QLineEdit::textEdited, m_pExchange, edited);
    QObject::connect(m_pHour, &QSpinBox::valueChanged, m_pHour, edited);
    for (QComboBox* box : {m_pContest, m_pStations})
        QObject::connect(box, &QComboBox::currentIndexChanged, box, edited);
    for (QCheckBox* box : {m_pCheckPartial, m_pHistoryFill, m_pDupe})
        QObject::connect(box, &QCheckBox::toggled, box, edited);
}

// The three aid boxes are left out and stay usable whatever enable is; the rest settles what a
// session is made of.
void CContestChoicePanel::Enable(bool enable) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_pContest, m_pExchange, m_pHour, m_pStations, m_pHistory})
        w->setEnabled(enable);
}

void CContestChoicePanel::Fill(ContestSettings& s) const {
    s.contest = m_pContest->currentData().toString().toStdString();
    // Trimmed and in upper case, just as ExchangeProblem judges it, so the text checked is the
    // text used.
    s.exchange = m_pExchange->text().trimmed().toUpper().toStdString();
    s.hour = m_pHour->value();
    s.stations = m_pStations->currentData().toString() == "scp" ? ContestStations::kScp
                                                                : ContestStations::kFolder;
    s.historyFile = m_strHistoryFile;
}

ContestAids CContestChoicePanel::Aids() const {
    // The values go in by position, so their order must stay that of ContestAids's members.
    return {m_pCheckPartial->isChecked(), m_pHistoryFill->isChecked(), m_pDupe->isChecked()};
}

// The names are the keys the same boxes have in Read and Write.
std::vector<std::string> CContestChoicePanel::AidNames() const {
    std::vector<std::string> out;
    if (m_pCheckPartial->isChecked()) out.push_back("check_partial");
    if (m_pHistoryFill->isChecked()) out.push_back("history_fill");
    if (m_pDupe->isChecked()) out.push_back("dupe_warning");
    return out;
}

// The exchange is judged for the contest chosen and for the station that mycall places the
// operator as, so a new call can change the answer. An unknown contest gives no problem.
std::string CContestChoicePanel::ExchangeProblem(const std::string& mycall) const {
    const ContestDefinition* contest =
        FindContest(m_pContest->currentData().toString().toStdString());
    if (!contest) return {};
    return OwnExchangeProblem(*contest, PlaceOperator("", mycall),
                              m_pExchange->text().trimmed().toUpper().toStdString());
}

void CContestChoicePanel::SetHistoryFile(const std::string& path) {
    m_strHistoryFile = path;
    // Only the file's name fits the button: "/logs/calls.txt" shows as "History: calls.txt". An
    // empty path brings the first caption back.
    m_pHistory->setText(
        path.empty() ? tr("Call hi&story...")
                     : tr("History: %1").arg(QFileInfo(QString::fromStdString(path)).fileName()));
    // Before OnEdited there is no callback, and calling an empty std::function throws.
    if (m_edited) m_edited();
}

void CContestChoicePanel::ChooseHistory(QWidget* parent) {
    // The dialog opens at the file in use or, without one, at the folder kept for call histories.
    const QString start = m_strHistoryFile.empty()
                              ? QString::fromStdString(StartFolder("call-history"))
                              : QString::fromStdString(m_strHistoryFile);
    const QString path =
        QFileDialog::getOpenFileName(parent, tr("Call history file"), start,
                                     tr("Call history files (*.txt *.csv);;All files (*)"));
    // A cancelled dialog leaves the earlier file chosen.
    if (path.isEmpty()) return;
    std::string kept;
    // The folder is kept before the file is tried, so even an unusable file brings the next dialog
    // back to its folder. Failing to keep it is only reported, and the choice goes on.
    if (!KeepFolder("call-history", QFileInfo(path).absolutePath().toStdString(), kept))
        std::fprintf(stderr, "voxhive: %s\n", kept.c_str());
    // Read only as a trial: the rows are dropped on return and just the path is kept. On an error
    // the user is told why and the earlier choice stays.
    CallHistory history;
    std::string error;
    if (!ReadSessionHistory(path.toStdString(), history, error)) {
        ShowMessageBox(nullptr,
                       tr("The call history cannot be used: %1")
                           .arg(QString::fromStdString(error))
                           .toUtf8()
                           .constData(),
                       "Voxhive Contest", MB_OK);
        return;
    }
    SetHistoryFile(path.toStdString());
}

void CContestChoicePanel::AddButton(QPushButton* button) {
    // The page becomes the button's parent and so deletes it with itself.
    button->setParent(m_pPage);
    // rowCount is one past the last row, so each button gets a new row below what is there, across
    // the first caption and field columns.
    m_pGrid->addWidget(button, m_pGrid->rowCount(), 0, 1, 2);
}
