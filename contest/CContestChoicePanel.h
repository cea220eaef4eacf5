// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The contest part of the contest window's settings: which contest, the
// operator's own exchange, the contest's hour, the stations on the air, the
// call history file, and the logger's aids (each off until chosen).

#include <QCoreApplication>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "contest/ContestSettings.h"
#include "platform/SettingsLines.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

// The aids a contest logger gives, as the window uses them.
struct ContestAids {
    bool checkPartial = false;  // the known calls matching what is typed
    bool historyFill = false;   // the exchange filled from the call history
    bool dupeWarning = false;   // "DUPE" when the call was worked before
};

class CContestChoicePanel {
    Q_DECLARE_TR_FUNCTIONS(CContestWindow)
public:
    explicit CContestChoicePanel(QWidget* page);

    // A settings line of its own, read (problems told); false for another's.
    bool Read(const SettingsLine& line, std::vector<std::string>& problems);
    void Write(std::ostream& out) const;
    void OnEdited(const std::function<void()>& edited);
    void Enable(bool enable);
    // The contest's settings as shown into s.
    void Fill(ContestSettings& s) const;
    ContestAids Aids() const;
    // The aids on as the history names them: "check_partial", "history_fill",
    // "dupe_warning".
    std::vector<std::string> AidNames() const;
    // Why the exchange typed cannot be the operator's ("" when it can).
    std::string ExchangeProblem(const std::string& mycall) const;

    QComboBox* Contest() const { return m_pContest; }
    QLineEdit* Exchange() const { return m_pExchange; }
    QSpinBox* Hour() const { return m_pHour; }
    QComboBox* Stations() const { return m_pStations; }
    QPushButton* HistoryButton() const { return m_pHistory; }
    QCheckBox* CheckPartial() const { return m_pCheckPartial; }
    QCheckBox* HistoryFill() const { return m_pHistoryFill; }
    QCheckBox* DupeWarning() const { return m_pDupe; }
    const std::string& HistoryFile() const { return m_strHistoryFile; }
    // "" for none.
    void SetHistoryFile(const std::string& path);
    // A feature's button of its own, on a row of its own below the aids.
    void AddButton(QPushButton* button);

private:
    // Asks for a call history file and takes it when it can be read.
    void ChooseHistory(QWidget* parent);

    QWidget* m_pPage = nullptr;
    QGridLayout* m_pGrid = nullptr;
    QComboBox* m_pContest = nullptr;
    QLineEdit* m_pExchange = nullptr;
    QSpinBox* m_pHour = nullptr;
    QComboBox* m_pStations = nullptr;
    QPushButton* m_pHistory = nullptr;
    QCheckBox* m_pCheckPartial = nullptr;
    QCheckBox* m_pHistoryFill = nullptr;
    QCheckBox* m_pDupe = nullptr;
    std::string m_strHistoryFile;
    std::function<void()> m_edited;
};
