// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Save log: the last session's checked log written where the operator
// chooses.

#include <QCoreApplication>
#include <functional>
#include <string>
#include <vector>

#include "contest/ContestLog.h"
#include "contest/ContestSettings.h"

class QString;
class QWidget;

class CContestLogSaver {
    Q_DECLARE_TR_FUNCTIONS(CContestWindow)
public:
    // Writes the log as a Cabrillo file; false with why.
    static bool Save(const ContestSettings& settings, const std::vector<LoggedQso>& log,
                     const std::string& path, std::string& error);
    // Asks where, then saves; says how it went through tell, or in a box
    // when it failed.
    static void Choose(QWidget* parent, const ContestSettings& settings,
                       const std::vector<LoggedQso>& log,
                       const std::function<void(const QString&)>& tell);
};
