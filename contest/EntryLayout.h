// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the operator enters for a QSO in a contest: the fields after the call
// for the station typed (placed by the country file), the log's columns
// over every kind of station that may work him.

#include <memory>
#include <string>
#include <vector>

#include "rules/ContestDefinition.h"

class CCountryFile;

class CEntryLayout {
public:
    CEntryLayout();
    ~CEntryLayout();

    // The contest and the operator's station; the country file is read from
    // worldFolder ("" for the system's) the first time a contest needs it.
    void SetContest(const ContestDefinition& contest, const std::string& mycall,
                    const std::string& worldFolder = "");
    const ContestDefinition& Contest() const { return *m_pContest; }
    const StationRecord& Me() const { return m_me; }
    // Every station sends the report and serial alone: today's entry line.
    bool ReportAndSerial() const { return m_bReportAndSerial; }
    // The whole exchange is typed in one field, in any order.
    bool AnyOrder() const { return m_pContest->anyOrder; }

    // The station of call as the country file places it (its call alone
    // when it cannot).
    StationRecord Place(const std::string& call) const;
    // The fields entered for a QSO with call ("" or a call not placed: the
    // first kind of station that may work the operator).
    std::vector<ExchangeField> FieldsFor(const std::string& call) const;
    // The fields of every kind of station that may work the operator, in the
    // order they first come.
    std::vector<ExchangeField> Columns() const;

private:
    std::vector<StationRecord> Partners() const;

    const ContestDefinition* m_pContest = nullptr;
    StationRecord m_me;
    bool m_bReportAndSerial = true;
    std::string m_strWorldFolder;
    // Read the first time a call is placed; null when it cannot be.
    mutable std::unique_ptr<CCountryFile> m_pCountries;
    mutable bool m_bCountriesRead = false;
};
