// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Save log: the last session's checked log written where the operator
// chooses, as a Cabrillo file in the contest's template or as ADIF 3 (by
// the name's ending: .adi or .adif), every ADIF record marked simulated.

#include <QCoreApplication>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "contest/ContestLog.h"
#include "contest/ContestSettings.h"
#include "contest/ContestTypes.h"

class QString;
class QWidget;

class CContestLogSaver {
    Q_DECLARE_TR_FUNCTIONS(CContestWindow)
public:
    // Writes the log of the session started at start; false with why.
    static bool Save(const ContestSettings& settings, const std::vector<LoggedQso>& log,
                     std::time_t start, const std::string& path, std::string& error);
    static bool IsAdif(const std::string& path);
    // Asks where, then saves; says how it went through tell, or in a box
    // when it failed.
    static void Choose(QWidget* parent, const ContestSettings& settings,
                       const std::vector<LoggedQso>& log, std::time_t start,
                       const std::function<void(const QString&)>& tell);
    // For checks that play the operator from outside: the session's record
    // as it grows, written where VOXHIVE_CONTEST_TIMELINE says (nothing
    // without it).
    static void KeepTimelineForWatcher(const std::vector<Transmission>& timeline);
};
