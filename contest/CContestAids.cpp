// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CContestAids.h"

#include <QLabel>
#include <algorithm>
#include <cstdio>

#include "contest/CContestEngine.h"
#include "contest/CContestEntryLine.h"
#include "contest/CStationWorld.h"
#include "contest/DescribeControl.h"
#include "contest/SessionRules.h"
#include "platform/UserFile.h"
#include "world/MasterScp.h"

namespace {

// Whether call holds typed at some place, "?" standing for any character.
bool Holds(const std::string& call, const std::string& typed) {
    // An empty typed is held by every call, so it is Partials that turns away input too short to
    // be of use.
    if (typed.size() > call.size()) return false;
    // Each start is tried in turn: for "1A?" in "K1ABC" the start 0 fails on "K", and the start 1
    // matches "1" and "A" with "?" taking the "B".
    for (std::size_t at = 0; at + typed.size() <= call.size(); ++at) {
        bool all = true;
        for (std::size_t i = 0; i < typed.size() && all; ++i)
            all = typed[i] == '?' || typed[i] == call[at + i];
        if (all) return true;
    }
    return false;
}

}  // namespace

CContestAids::CContestAids(QWidget* page) {
    m_pLine = new QLabel(page);
    m_pLine->setWordWrap(true);
    m_pLine->setTextFormat(Qt::PlainText);
    m_pLine->hide();
    DescribeControl(m_pLine, tr("Aids"),
                    tr("The known calls holding what you typed, and DUPE with the earlier QSO"));
}

void CContestAids::SetAids(const ContestAids& aids, const std::string& historyFile,
                           const std::string& worldFolder) {
    m_aids = aids;
    m_strWorldFolder = worldFolder;
    // The flag is set before the read, so a failed read is not tried again, and a later call with
    // another folder keeps the list already held.
    if (m_aids.checkPartial && !m_bScpRead) {
        m_bScpRead = true;
        const std::string path =
            (worldFolder.empty() ? std::string(CStationWorld::kSystemFolder) : worldFolder) +
            "/MASTER.SCP";
        std::string text, error;
        if (ReadUserFile(path, UserFileKind::CallList, text, error) == UserFileStatus::Read)
            m_scp = ParseMasterScp(text).calls;
        else
            std::fprintf(stderr, "voxhive: %s\n", error.c_str());
    }
    // The path is noted before the read, so a file that fails is reported once, not at each call
    // with the same name. The table is emptied first: a path changed to "" leaves no rows of the
    // former file.
    if (historyFile != m_strHistoryPath) {
        m_strHistoryPath = historyFile;
        m_history = CallHistory{};
        std::string error;
        if (!historyFile.empty() && !ReadSessionHistory(historyFile, m_history, error))
            std::fprintf(stderr, "voxhive: %s\n", error.c_str());
    }
    if (!m_aids.checkPartial && !m_aids.dupeWarning) m_pLine->hide();
}

std::vector<std::string> CContestAids::Partials(const std::vector<std::string>& calls,
                                                const std::string& typed, std::size_t most) {
    std::vector<std::string> out;
    // One character would match far too much of the list; a "?" counts towards the two.
    if (typed.size() < 2) return out;
    for (const std::string& c : calls)
        if (Holds(c, typed)) out.push_back(c);
    // Sorting comes before the cut, so the longest calls are the ones dropped. Calls of equal
    // length keep the order of the list.
    std::stable_sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
        return a.size() < b.size();
    });
    if (out.size() > most) out.resize(most);
    return out;
}

const LoggedQso* CContestAids::WorkedBefore(const std::vector<LoggedQso>& log,
                                            const std::string& call) {
    // The match is exact and the first in log order wins. The pointer is into log itself, so it
    // holds only until that vector changes.
    const auto at = std::find_if(log.begin(), log.end(),
                                 [&call](const LoggedQso& q) { return q.call == call; });
    return at == log.end() ? nullptr : &*at;
}

void CContestAids::CallTyped(const std::string& call, const std::vector<LoggedQso>& log,
                             CContestEntryLine& entry) {
    QStringList said;
    if (m_aids.dupeWarning && !call.empty()) {
        if (const LoggedQso* before = WorkedBefore(log, call)) {
            // The time is counted from the session's start, and minutes do not roll over into
            // hours: 3725 seconds is shown as 62:05.
            const int s = static_cast<int>(before->atSample / CContestEngine::kSampleRate);
            QStringList exchange;
            for (const auto& [field, value] : before->logged.Values())
                exchange << QString::fromStdString(value);
            // A QSO without logged fields shows its plain report and number instead.
            if (!before->fieldsLogged)
                exchange = QStringList{QString::fromStdString(before->rst),
                                       QString::fromStdString(before->nr)};
            said << tr("DUPE: %1 worked at %2:%3 (%4)")
                        .arg(QString::fromStdString(call))
                        .arg(s / 60, 2, 10, QChar('0'))
                        .arg(s % 60, 2, 10, QChar('0'))
                        .arg(exchange.join(' '));
        }
    }
    if (m_aids.checkPartial) {
        const std::vector<std::string> found = Partials(m_scp, call, kMostPartials);
        if (!found.empty()) {
            QStringList calls;
            for (const std::string& c : found) calls << QString::fromStdString(c);
            said << tr("Check: %1").arg(calls.join(' '));
        }
    }
    m_pLine->setText(said.join(QStringLiteral("   ")));
    // A call that brings up neither note hides the line again, so no stale warning stays under a
    // new call.
    m_pLine->setVisible(!said.isEmpty());
    // A call with "?" is still a pattern and names no single station, so it gets no history row.
    if (m_aids.historyFill && call.find('?') == std::string::npos) {
        if (const CallHistory::Row* row = m_history.Find(call)) {
            const StationRecord station = entry.Layout().Place(call);
            entry.FillEmpty(HistoryExchange(entry.Layout().Contest(), station, *row));
        }
    }
}
