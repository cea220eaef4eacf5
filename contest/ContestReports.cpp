// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/ContestReports.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "contest/SessionScore.h"

namespace {
// Turns a finished session into text in three forms; each function returns a string and writes no
// file itself. ContestLogJson joins the verdicts and counts already held in the log and summary
// with points and a claimed score that it works out anew from the contest's rules, so
// CheckContestLog has to run first. ContestTimelineTsv gives a row for each transmission, with
// times left in samples, and ContestCabrillo a QSO line for each log entry, with times turned into
// UTC.
constexpr double kRate = 11025;
// A phone frequency in the 20 m band, in kHz, for the checkers that want one.
constexpr int kFrequencyKhz = 14250;

// Pads to three digits and never cuts: 7 becomes "007", 1234 stays "1234".
std::string Serial3(int serial) {
    std::string digits = std::to_string(serial);
    while (digits.size() < 3) digits.insert(digits.begin(), '0');
    return digits;
}
}  // namespace

std::string ContestLogJson(const ContestSettings& settings, const std::vector<LoggedQso>& log,
                           const ContestSummary& summary) {
    // An ordered object writes its keys in the order they are set, so the order of the assignments
    // below is the order in the output.
    nlohmann::ordered_json out;
    out["mycall"] = settings.mycall;
    out["seed"] = settings.seed;
    out["mode"] = settings.mode == ContestMode::kPileup   ? "pileup"
                  : settings.mode == ContestMode::kSingle ? "single"
                  : settings.mode == ContestMode::kSp     ? "sp"
                                                          : "both";
    // The log as the contest's rules see it, for each QSO's fields and points
    // and the claimed score.
    CSessionRules rules(settings);
    // The operator is placed before the log is converted and checked, as both steps work from
    // these rules.
    rules.Place(PlaceOperator(settings.worldFolder, settings.mycall));
    // rulesLog and check.qsos are read below with the index of log, so they must hold an entry for
    // each logged QSO, in the same order.
    const std::vector<RulesQso> rulesLog = RulesLog(rules, log);
    const RulesCheck check = CheckRulesLog(rules.Contest(), rules.Me(), rulesLog);
    const auto fields = [](const Exchange& exchange) {
        // Started as an object, so an exchange without values is written as {} and not as null.
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (const auto& [field, value] : exchange.Values()) out[ExchangeFieldKey(field)] = value;
        return out;
    };
    nlohmann::ordered_json qsos = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < log.size(); ++i) {
        const LoggedQso& q = log[i];
        nlohmann::ordered_json j;
        // Seconds from the session's start: sample 22050 is 2.0.
        j["time"] = static_cast<double>(q.atSample) / kRate;
        // Off the one run frequency, where it was made.
        if (TunesTheBand(settings.mode)) j["freq"] = q.freqHz;
        j["call"] = q.call;
        j["rst"] = q.rst;
        j["nr"] = q.nr;
        j["verdict"] = LoggedVerdictWord(q);
        // Made a string first, because comparing two char pointers would compare addresses. The
        // wrong fields are listed for this word alone; nr and rst name their field themselves.
        if (std::string(LoggedVerdictWord(q)) == "exch") {
            nlohmann::ordered_json wrong = nlohmann::ordered_json::array();
            for (ExchangeField field : q.wrong) wrong.push_back(ExchangeFieldKey(field));
            j["fields"] = wrong;
        }
        j["sent"] = fields(rulesLog[i].sent);
        j["logged"] = fields(rulesLog[i].logged);
        j["received"] =
            q.partner.call.empty() ? nlohmann::ordered_json(nullptr) : fields(q.partner.sends);
        j["points"] = check.qsos[i].points;
        // Both keys are written even without a station, as null, so a reader finds them in each
        // QSO.
        if (q.station.empty()) {
            j["station"] = nullptr;
            j["station_nr"] = nullptr;
        } else {
            j["station"] = q.station;
            j["station_nr"] = q.stationNr;
        }
        if (!q.heard.empty()) j["heard"] = q.heard;
        qsos.push_back(j);
    }
    out["qsos"] = qsos;
    nlohmann::ordered_json s;
    s["qsos"] = summary.qsos;
    s["verified"] = summary.verified;
    s["dupes"] = summary.dupes;
    s["nil"] = summary.nil;
    s["nr"] = summary.nr;
    s["rst"] = summary.rst;
    s["prefixes"] = summary.prefixes;
    s["score"] = summary.score;
    s["raw_score"] = summary.rawScore;
    s["rate_per_hour"] = summary.ratePerHour;
    s["rate_last_10"] = summary.rateLast10;
    s["blocks"] = summary.blocks;
    // Left out altogether when nothing was spoken, so a typed session shows no zero counts.
    if (summary.spoken > 0) {
        s["spoken"] = summary.spoken;
        s["recognised"] = summary.recognised;
    }
    // The score as the contest's rules count it, from the log as logged.
    const RulesSummary& claimed = check.summary;
    s["contest"] = rules.Contest().id;
    s["points"] = claimed.points;
    nlohmann::ordered_json multipliers = nlohmann::ordered_json::object();
    // Goes by the contest's own list of kinds, so one that earned nothing still appears, with 0.
    for (const std::string& kind : rules.Contest().multiplierKinds) {
        const auto found = claimed.multipliers.find(kind);
        multipliers[kind] = found == claimed.multipliers.end() ? 0 : found->second;
    }
    s["multipliers"] = multipliers;
    s["claimed_score"] = claimed.claimedScore;
    out["summary"] = s;
    // A call file named with bytes that are not UTF-8 must not end the run.
    return out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// The frequency is the last column, so the five before it keep their places with or without it.
std::string ContestTimelineTsv(const std::vector<Transmission>& timeline, bool withFrequency) {
    std::string out =
        withFrequency ? "start\tend\twho\ttext\tvoice\tfreq\n" : "start\tend\twho\ttext\tvoice\n";
    for (const Transmission& t : timeline) {
        out += std::to_string(t.start) + "\t" + std::to_string(t.end) + "\t" + t.who + "\t" +
               t.text + "\t" + t.voice;
        if (withFrequency) out += "\t" + std::to_string(t.freq);
        out += "\n";
    }
    return out;
}

std::string ContestCabrillo(const ContestSettings& settings, const std::vector<LoggedQso>& log,
                            std::time_t start) {
    std::string out = "START-OF-LOG: 3.0\n";
    out += "CONTEST: CQ-WPX-SSB\n";
    out += "CALLSIGN: " + settings.mycall + "\n";
    out += "CATEGORY-MODE: SSB\n";
    out += "CREATED-BY: voxhive-contest\n";
    // Counts each entry, dupes included, so the serial sent is the place in the log: the first
    // line has 001.
    int serial = 0;
    for (const LoggedQso& q : log) {
        ++serial;
        // Whole seconds, the rest dropped: sample 700000 is 63 s after start.
        const std::time_t when = start + static_cast<std::time_t>(q.atSample / 11025);
        std::tm utc{};
        gmtime_r(&when, &utc);
        char line[160];
        // The widths are minimums, so a longer call moves the later columns to the right. tm_year
        // counts from 1900 and tm_mon from 0, hence the additions.
        std::snprintf(line, sizeof line,
                      "QSO: %5d PH %04d-%02d-%02d %02d%02d %-13s %-3s %-6s %-13s %-3s %s\n",
                      kFrequencyKhz, utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                      utc.tm_min, settings.mycall.c_str(), "59", Serial3(serial).c_str(),
                      q.call.c_str(), q.rst.c_str(), q.nr.c_str());
        out += line;
    }
    out += "END-OF-LOG:\n";
    return out;
}
