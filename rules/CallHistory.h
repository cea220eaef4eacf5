// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A call history file as contest loggers keep them: comment lines starting
// with "#", a "!!Order!!,Call,Name,State,..." line naming the columns, then
// one station a line, comma separated ("K1ABC,BOB,CT"). Read with care: a
// regular file only, of bounded size; a damaged line is reported with its
// number and skipped, never the end of the read.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "rules/ContestDefinition.h"

struct CallHistory {
    // A station's values by column name, upper case ("NAME", "STATE").
    using Row = std::map<std::string, std::string>;
    std::map<std::string, Row> rows;    // by call
    std::vector<std::string> problems;  // "line 12: ..." for each damaged line
    std::string error;                  // why nothing could be read ("" when the file was)

    const Row* Find(const std::string& call) const;
};

constexpr std::size_t kCallHistoryMaxBytes = 32u << 20;
constexpr std::size_t kCallHistoryMaxProblems = 50;

// Reads path; a file without an "!!Order!!" line has the columns given
// (Debian's DOK list is "Call,Exch1").
CallHistory ReadCallHistory(const std::string& path,
                            const std::vector<std::string>& columns = {"Call", "Exch1"});
// The same from text already read.
CallHistory ParseCallHistory(const std::string& text,
                             const std::vector<std::string>& columns = {"Call", "Exch1"});

// The exchange fields a history row gives in a contest (its Name, State,
// Sect, CK... columns, and Exch1 as the contest reads it); values that are
// not valid for the field are left out.
Exchange HistoryExchange(const ContestDefinition& contest, const StationRecord& station,
                         const CallHistory::Row& row);

// The distinct values of a field over a history's rows, sorted.
std::vector<std::string> HistoryValues(const ContestDefinition& contest, const CallHistory& history,
                                       ExchangeField field);

// Where Debian's hamradio-files keeps the DOKs of German stations.
const char* DefaultDokFile();
