// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The contest a session works, as the session asks it: what the operator
// and each caller send and how it is said, and who may call the operator.

#include <memory>
#include <string>
#include <vector>

#include "contest/ContestAction.h"
#include "contest/ContestLog.h"
#include "contest/ContestSettings.h"
#include "rules/CallHistory.h"
#include "rules/ContestDefinition.h"

class CSessionRules {
public:
    // settings.contest names a known contest (CheckContestSettings says so)
    // and settings.exchange fits it (OwnExchangeProblem says so).
    explicit CSessionRules(const ContestSettings& settings);

    const ContestDefinition& Contest() const { return *m_pContest; }
    const StationRecord& Me() const { return m_me; }
    // The operator as the country file places him (his call alone before).
    void Place(const StationRecord& me);

    // What station sends is a report and a serial: it keeps the words and
    // texts it has always had ("five nine zero one four", "59 014").
    bool ReportAndSerial(const StationRecord& station) const;
    bool MayCall(const StationRecord& caller) const;

    // What a caller sends now, its serial given: the history's values where
    // it has the station, the others drawn.
    Exchange StationSends(const StationRecord& station, int serial) const;
    // "59 14", and as said on the air, of what station.sends holds.
    std::string Text(const StationRecord& station) const;
    std::string Spoken(const StationRecord& station) const;

    // The operator's own exchange with his serial.
    Exchange OwnSends(int serial) const;

private:
    const ContestDefinition* m_pContest;
    std::uint32_t m_seed;
    std::string m_typed;
    StationRecord m_me;
    Exchange m_own;  // the fields he typed, or drawn for him
    std::shared_ptr<const CallHistory> m_pHistory;
};

// Reads a call history file as the user gave it; false with why when it
// cannot be read or names no station.
bool ReadSessionHistory(const std::string& path, CallHistory& history, std::string& error);

// Sets entry's logged fields from what the operator typed in action (its
// fields, else its report and number), in the order of what station sends,
// where that is more than the report and serial.
void LogFields(const CSessionRules& rules, const StationRecord& station,
               const ContestAction& action, LoggedQso& entry);

// The log entry of a log action: the call and fields as typed, and, where
// the operator was working a station (partner), that station as logged.
LoggedQso LogEntry(const CSessionRules& rules, const ContestAction& action,
                   const StationRecord* partner);

// Whether some station of the contest sends more than the report and serial,
// so that its log takes the fields typed.
bool LogsFields(const ContestDefinition& contest);

// Stations placed by the country file of worldFolder ("" for the system's),
// one for each call; a call alone when it cannot be read or places none.
std::vector<StationRecord> PlaceStations(const std::string& worldFolder,
                                         const std::vector<std::string>& calls);
// The operator's station, placed so.
StationRecord PlaceOperator(const std::string& worldFolder, const std::string& call);

// Why text cannot be the operator's exchange in the contest ("" when it can);
// an empty text is drawn for him, as any station's.
std::string OwnExchangeProblem(const ContestDefinition& contest, const StationRecord& me,
                               const std::string& text);
