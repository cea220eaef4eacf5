// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logger's aids under the entry line, each off until chosen: the known
// calls that hold what is typed (MASTER.SCP), the exchange filled from the
// call history, and a dupe warning with the earlier QSO.

#include <QCoreApplication>
#include <string>
#include <vector>

#include "contest/CContestChoicePanel.h"
#include "contest/ContestLog.h"
#include "rules/CallHistory.h"

class CContestEntryLine;
class QLabel;
class QWidget;

class CContestAids {
    Q_DECLARE_TR_FUNCTIONS(CContestWindow)
public:
    static constexpr std::size_t kMostPartials = 12;

    explicit CContestAids(QWidget* page);
    // Shown only while an aid has something to say.
    QLabel* Line() const { return m_pLine; }

    // The aids on, the call history file ("" for none) and where MASTER.SCP
    // is ("" for the system's); each file is read once, when an aid needs it.
    void SetAids(const ContestAids& aids, const std::string& historyFile,
                 const std::string& worldFolder = "");
    // The call typed is now call; log is the session's so far.
    void CallTyped(const std::string& call, const std::vector<LoggedQso>& log,
                   CContestEntryLine& entry);

    // The calls holding typed ("?" for any one character), shortest first,
    // at most most of them.
    static std::vector<std::string> Partials(const std::vector<std::string>& calls,
                                             const std::string& typed, std::size_t most);
    // The earlier QSO with call in log, or nullptr.
    static const LoggedQso* WorkedBefore(const std::vector<LoggedQso>& log,
                                         const std::string& call);

private:
    ContestAids m_aids;
    std::string m_strWorldFolder;
    std::vector<std::string> m_scp;
    bool m_bScpRead = false;
    std::string m_strHistoryPath;
    CallHistory m_history;
    QLabel* m_pLine = nullptr;
};
