// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A finished session's files: the checked log as JSON, the timeline as a
// tab-separated table, the log as a Cabrillo 3.0 file.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "contest/ContestLog.h"
#include "contest/ContestSettings.h"
#include "contest/ContestTypes.h"

// One object: mycall, seed, mode, qsos, summary.
std::string ContestLogJson(const ContestSettings& settings, const std::vector<LoggedQso>& log,
                           const ContestSummary& summary);

// A header line, then start, end, who, text.
// withFrequency adds each transmission's frequency (Hz), for a band of them.
std::string ContestTimelineTsv(const std::vector<Transmission>& timeline,
                               bool withFrequency = false);

// The QSOs' dates and times count from start (UTC); the serial sent is each
// QSO's place in the log.
std::string ContestCabrillo(const ContestSettings& settings, const std::vector<LoggedQso>& log,
                            std::time_t start);
