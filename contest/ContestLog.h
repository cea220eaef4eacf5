// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operator's log, the stations' side of it, and its check and score.

#include <cstdint>
#include <string>
#include <vector>

#include "rules/WpxPrefix.h"
#include "world/Exchange.h"
#include "world/StationRecord.h"

enum class QsoVerdict { kOk, kNil, kNr, kRst, kDup };

// "ok", "nil", "nr", "rst", "dup".
const char* VerdictWord(QsoVerdict verdict);

// One QSO as the operator logged it.
struct LoggedQso {
    std::int64_t atSample = 0;  // when it was logged
    std::int64_t freqHz = 0;    // where the operator was tuned
    std::string call;
    std::string rst;
    std::string nr;
    // The station that was in QSO when it was logged ("" for none) and its
    // serial (0 for none).
    std::string station;
    int stationNr = 0;
    // Where the contest's exchange is more than the report and serial: the
    // fields as logged, checked against what the station sent.
    bool fieldsLogged = false;
    Exchange logged{};
    // The station in QSO as the world placed it, with what it sent.
    StationRecord partner{};
    // Where the operator spoke: what was recognised of his last transmission
    // naming a call before the entry ("K1ABC 59 012"); "" when he typed.
    std::string heard{};
    // Set by the check. A field other than the report and serial logged
    // wrong is an nr verdict here, with the fields in wrong.
    QsoVerdict verdict = QsoVerdict::kOk;
    std::vector<ExchangeField> wrong{};
};

// "exch" for a QSO whose wrong fields are neither the report nor the
// serial, else VerdictWord.
const char* LoggedVerdictWord(const LoggedQso& qso);

// One QSO as a station logged it, when it got its TU.
struct StationQso {
    std::string call;        // the station's own
    int serial = 0;          // the serial it sent
    std::string heardCall;   // the operator's call as it was sent
    int heardSerial = 0;     // the operator's serial it heard
    std::int64_t atSample = 0;
    Exchange sent{};  // its whole exchange
};

struct ContestSummary {
    int qsos = 0;
    int verified = 0;
    int dupes = 0;
    int nil = 0;
    int nr = 0;
    int rst = 0;
    int exch = 0;          // another field logged wrong
    int prefixes = 0;      // distinct prefixes of the verified QSOs
    std::int64_t score = 0;     // verified times prefixes
    int rawPrefixes = 0;   // distinct prefixes of the log's calls, dupes aside
    std::int64_t rawScore = 0;  // from the log alone
    double ratePerHour = 0;     // over the whole session
    double rateLast10 = 0;      // over the last ten QSOs (QSOs an hour)
    std::vector<int> blocks;    // QSOs in each five-minute block
    // The operator's spoken transmissions, and those recognised and sent.
    int spoken = 0;
    int recognised = 0;
};

// Sets each entry's verdict against the stations' side and sums it up;
// sessionSamples is the session's length (for the rates and blocks).
ContestSummary CheckContestLog(std::vector<LoggedQso>& log, const std::vector<StationQso>& worked,
                               std::int64_t sessionSamples);
