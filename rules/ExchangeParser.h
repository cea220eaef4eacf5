// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the operator types: his own exchange ("14", "OH", "100", "MIKE OH",
// "A 72 CT", "2A OH"), the fields of a QSO in the contest's order, or a whole
// exchange in any order where loggers take one (Sweepstakes).

#include <string>
#include <vector>

#include "rules/ContestDefinition.h"

struct ParsedExchange {
    bool ok = false;
    std::string error;  // why not, in a sentence, when not ok
    Exchange exchange;
    std::string call;  // a call typed within an any-order exchange
};

// The fields the operator types for his own exchange: what he sends but
// the report and the serial, which the program gives.
std::vector<ExchangeField> TypedOwnFields(const ContestDefinition& contest,
                                          const StationRecord& me);

// The operator's own exchange, as --exchange takes it; upper or lower case.
// Where a headquarters station sends other fields (IARU: its society), the
// operator's text may be those.
ParsedExchange ParseOwnExchange(const ContestDefinition& contest, const StationRecord& me,
                                const std::string& text);

// Words that are, one each, the fields given, in that order, as a station
// of sender's kind sends them.
ParsedExchange ParseInOrder(const ContestDefinition& contest, const StationRecord& sender,
                            const std::vector<ExchangeField>& fields,
                            const std::vector<std::string>& words);

// A whole exchange typed in any order, as Sweepstakes loggers take it:
// "123A K1ABC 72 CT", "A 72 CT 123". A number with the precedence attached
// is the serial (and two digits taken for the serial before it, the check);
// two digits after the serial or the precedence are the
// check, any other number the serial; a later value of a field replaces an
// earlier, as a correction typed after it.
ParsedExchange ParseAnyOrder(const ContestDefinition& contest, const StationRecord& sender,
                             const std::string& text);

// The same over the fields given (those of the operator's own exchange).
ParsedExchange ParseAnyOrderOf(const ContestDefinition& contest, const StationRecord& sender,
                               const std::vector<ExchangeField>& fields, const std::string& text);

// Upper-cased words of text, split at spaces, tabs and commas.
std::vector<std::string> ExchangeWords(const std::string& text);
