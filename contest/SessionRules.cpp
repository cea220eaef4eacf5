// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/SessionRules.h"

#include "contest/CStationWorld.h"
#include "platform/UserFile.h"
#include "rules/ContestRegistry.h"
#include "rules/ExchangeDraw.h"
#include "rules/ExchangeParser.h"
#include "world/CountryFile.h"

namespace {

// Binds a session to one contest definition and answers what the operator and the callers send,
// how typed log fields are read, and where stations are placed. CSessionRules builds the
// operator's own exchange in Place, which runs in the constructor and again whenever a placed
// record is given; OwnSends adds the report and serial to it. StationSends draws a caller's
// exchange and lays call history values over it. LogEntry passes typed words through LogFields,
// which arranges them by what the station sends. An unknown contest id falls back to "wpx", which
// the registry must therefore contain.
const ContestDefinition& ContestOf(const std::string& id) {
    const ContestDefinition* contest = FindContest(id);
    return contest ? *contest : *FindContest("wpx");
}

// The operator's own values mixed into his record, so that a contest whose
// fields depend on them (a society's headquarters) sees them.
StationRecord WithSends(StationRecord me, const Exchange& own) {
    for (const auto& [field, value] : own.Values()) me.sends.Set(field, value);
    return me;
}

}  // namespace

CSessionRules::CSessionRules(const ContestSettings& settings)
    : m_pContest(&ContestOf(settings.contest)), m_seed(settings.seed), m_typed(settings.exchange) {
    m_me.call = settings.mycall;
    // Place reads m_pContest, m_seed and m_typed, so it can only run once the initializer list has
    // set them.
    Place(m_me);
    auto history = std::make_shared<CallHistory>();
    std::string error;
    // A history that is not named or cannot be read leaves m_pHistory null, and StationSends then
    // returns drawn values alone.
    if (!settings.historyFile.empty() && ReadSessionHistory(settings.historyFile, *history, error))
        m_pHistory = std::move(history);
}

void CSessionRules::Place(const StationRecord& me) {
    m_me = me;
    // Starts from an empty exchange, so a second call with a new record keeps nothing from the
    // earlier placing.
    m_own = Exchange();
    if (m_typed.empty()) {
        // Nothing typed: he sends what any station like his would.
        m_own = DrawExchange(*m_pContest, m_me, m_seed, 1);
    } else {
        m_own = ParseOwnExchange(*m_pContest, m_me, m_typed).exchange;
    }
    // Report and serial belong to a single QSO, so they are removed before m_own is mixed into
    // m_me; OwnSends sets them afresh for each serial.
    m_own.Clear(ExchangeField::kRst);
    m_own.Clear(ExchangeField::kSerial);
    m_me = WithSends(m_me, m_own);
}

bool CSessionRules::ReportAndSerial(const StationRecord& station) const {
    // Compares whole lists, so order and length count: a contest that sends a third field, or the
    // serial first, does not match.
    return m_pContest->sends(station) ==
           std::vector<ExchangeField>{ExchangeField::kRst, ExchangeField::kSerial};
}

bool CSessionRules::MayCall(const StationRecord& caller) const {
    // Asks the contest in both directions, since a rule may let one side work the other but not
    // the reverse.
    return m_pContest->mayWork(caller, m_me) && m_pContest->mayWork(m_me, caller);
}

Exchange CSessionRules::StationSends(const StationRecord& station, int serial) const {
    // The draw is complete before the history is consulted, so a station without a row, or with
    // only some fields known, still has a value for the rest.
    Exchange sent = DrawExchange(*m_pContest, station, m_seed, serial);
    const CallHistory::Row* row = m_pHistory ? m_pHistory->Find(station.call) : nullptr;
    if (!row) return sent;
    const Exchange known = HistoryExchange(*m_pContest, station, *row);
    for (const auto& [field, value] : known.Values())
        if (sent.Has(field)) sent.Set(field, value);
    return sent;
}

bool ReadSessionHistory(const std::string& path, CallHistory& history, std::string& error) {
    std::string text;
    switch (ReadUserFile(path, UserFileKind::History, text, error)) {
        case UserFileStatus::Read:
            break;
        case UserFileStatus::Missing:
            error = path + ": no such file";
            return false;
        // The reason is already in error, set by ReadUserFile.
        case UserFileStatus::Failed:
            return false;
    }
    history = ParseCallHistory(text);
    // A file can be read and still hold no usable row; the first parse problem, if there is one,
    // is added to the message.
    if (history.rows.empty()) {
        error =
            path + ": not a call history file (no line names a station" +
            (history.problems.empty() ? std::string(")") : "; " + history.problems.front() + ")");
        return false;
    }
    return true;
}

std::string CSessionRules::Text(const StationRecord& station) const {
    return ExchangeText(*m_pContest, station, station.sends);
}

std::string CSessionRules::Spoken(const StationRecord& station) const {
    return SpeakExchange(*m_pContest, station, station.sends);
}

Exchange CSessionRules::OwnSends(int serial) const {
    Exchange all = m_own;
    all.Set(ExchangeField::kRst, "59");
    all.Set(ExchangeField::kSerial, std::to_string(serial));
    Exchange out;
    // Filters by what the contest has this operator send. With report and serial as the list,
    // serial 14 gives "59" and "14", and other fields held in m_own stay out.
    for (ExchangeField field : m_pContest->sends(m_me))
        if (all.Has(field)) out.Set(field, all.Get(field));
    return out;
}

void LogFields(const CSessionRules& rules, const StationRecord& station,
               const ContestAction& action, LoggedQso& entry) {
    if (rules.ReportAndSerial(station)) {
        // Takes the words by position only when no number came separately: fields "59" and "014"
        // become rst and nr. Otherwise entry keeps what the caller put there.
        if (action.nr.empty() && action.fields.size() >= 2) {
            entry.rst = action.fields[0];
            entry.nr = action.fields[1];
        }
        return;
    }
    entry.fieldsLogged = true;
    std::vector<std::string> words = action.fields;
    // Without separate words, the report and number stand as the first two words, and may
    // themselves be empty.
    if (words.empty()) words = {action.rst, action.nr};
    // The perfect operator's fields are what he heard after the call.
    while (!words.empty() && words.front() == station.call) words.erase(words.begin());
    const std::vector<ExchangeField> fields = EntryFields(rules.Contest(), station);
    // Word i belongs to field i, and the shorter list ends the pairing, so surplus words are
    // dropped and missing ones leave their fields unset.
    for (std::size_t i = 0; i < words.size() && i < fields.size(); ++i) {
        std::string value = words[i];
        for (char& c : value)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // An empty word sets nothing but still uses up its position, so the word after it lands in
        // its own field.
        if (!value.empty()) entry.logged.Set(fields[i], value);
    }
    // The report and number as the log's own columns give them.
    entry.rst = entry.logged.Get(ExchangeField::kRst);
    entry.nr = entry.logged.Get(ExchangeField::kSerial);
}

bool LogsFields(const ContestDefinition& contest) {
    // The kinds of station the contests tell apart: anywhere, W/VE, Germany.
    for (const char* prefix : {"", "K", "VE", "DL"}) {
        StationRecord station;
        station.dxccPrefix = prefix;
        // One prefix that sends anything else is enough; false needs all four to send exactly
        // report and serial.
        if (contest.sends(station) !=
            std::vector<ExchangeField>{ExchangeField::kRst, ExchangeField::kSerial})
            return true;
    }
    return false;
}

std::vector<StationRecord> PlaceStations(const std::string& worldFolder,
                                         const std::vector<std::string>& calls) {
    // Every record gets its call before the file is opened, so the early returns below still give
    // one record for each call, in the order given.
    std::vector<StationRecord> out(calls.size());
    for (std::size_t i = 0; i < calls.size(); ++i) out[i].call = calls[i];
    const std::string path =
        (worldFolder.empty() ? std::string(CStationWorld::kSystemFolder) : worldFolder) +
        "/cty.dat";
    std::string text, error;
    if (ReadUserFile(path, UserFileKind::CallList, text, error) != UserFileStatus::Read) return out;
    CCountryFile countries;
    if (!countries.Parse(text, error)) return out;
    for (StationRecord& r : out)
        if (auto placed = countries.Lookup(r.call)) {
            // The call as given, not as the country file spells it.
            placed->call = r.call;
            // Replaces the whole record, which is why the call had to be copied into placed first.
            r = *placed;
        }
    return out;
}

StationRecord PlaceOperator(const std::string& worldFolder, const std::string& call) {
    // One call in gives one record out, even when the country file cannot be read, so front() has
    // an element.
    return PlaceStations(worldFolder, {call}).front();
}

std::string OwnExchangeProblem(const ContestDefinition& contest, const StationRecord& me,
                               const std::string& text) {
    if (text.empty()) return "";
    const ParsedExchange parsed = ParseOwnExchange(contest, me, text);
    return parsed.ok ? "" : parsed.error;
}

LoggedQso LogEntry(const CSessionRules& rules, const ContestAction& action,
                   const StationRecord* partner) {
    LoggedQso entry;
    entry.call = action.text;
    entry.rst = action.rst;
    // Report and number are copied before LogFields runs, because for a report-and-serial station
    // it may leave them as they are.
    entry.nr = action.nr;
    StationRecord loggedAs;
    loggedAs.call = entry.call;
    // A partner decides which fields the words are matched to, while entry.call keeps the call as
    // typed, so a miscopied call stays visible in the log.
    if (partner) loggedAs = *partner;
    LogFields(rules, loggedAs, action, entry);
    if (partner) entry.partner = loggedAs;
    return entry;
}
