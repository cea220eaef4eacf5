// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/EntryLayout.h"

#include <algorithm>

#include "contest/CStationWorld.h"
#include "contest/SessionRules.h"
#include "platform/UserFile.h"
#include "rules/ContestRegistry.h"
#include "world/CountryFile.h"

namespace {

// Works out which fields the operator enters for a QSO and which columns the log needs. A contest
// that logs just report and serial takes this fixed pair and skips the country file. For the
// others the typed call is placed by country and its fields come from the contest's rules; a call
// that cannot be placed falls back on the first kind of station that may work the operator.
// SetContest must come first, as the answers rest on the contest and the operator's own record it
// stores.
const std::vector<ExchangeField> kReportAndSerial = {ExchangeField::kRst, ExchangeField::kSerial};

// The kinds of station the contests tell apart: anywhere, W/VE, Germany.
std::vector<StationRecord> Kinds() {
    std::vector<StationRecord> out;
    const struct {
        const char* prefix;
        const char* continent;
    } kinds[] = {{"", "AS"}, {"K", "NA"}, {"VE", "NA"}, {"DL", "EU"}};
    for (const auto& k : kinds) {
        StationRecord s;
        s.dxccPrefix = k.prefix;
        s.continent = k.continent;
        out.push_back(s);
    }
    return out;
}

}  // namespace

// Starts on a real contest, so the pointer can be followed before SetContest is called.
CEntryLayout::CEntryLayout() : m_pContest(FindContest("wpx")) {}
CEntryLayout::~CEntryLayout() = default;

void CEntryLayout::SetContest(const ContestDefinition& contest, const std::string& mycall,
                              const std::string& worldFolder) {
    m_pContest = &contest;
    m_strWorldFolder = worldFolder;
    m_bReportAndSerial = !LogsFields(contest);
    m_me.call = mycall;
    if (m_bReportAndSerial) return;
    // Placed by the country file as the session places him.
    m_me = Place(mycall);
}

StationRecord CEntryLayout::Place(const std::string& call) const {
    StationRecord s;
    s.call = call;
    if (!m_bCountriesRead) {
        // Set before the read, so a missing or faulty file is tried once and not again at each
        // call typed.
        m_bCountriesRead = true;
        const std::string path =
            (m_strWorldFolder.empty() ? std::string(CStationWorld::kSystemFolder)
                                      : m_strWorldFolder) +
            "/cty.dat";
        std::string text, error;
        auto countries = std::make_unique<CCountryFile>();
        if (ReadUserFile(path, UserFileKind::CallList, text, error) == UserFileStatus::Read &&
            countries->Parse(text, error))
            m_pCountries = std::move(countries);
    }
    if (!m_pCountries || call.empty()) return s;
    if (auto placed = m_pCountries->Lookup(call)) s = *placed;
    // The record found replaces the whole of s, so the call is put back as typed.
    s.call = call;
    return s;
}

std::vector<StationRecord> CEntryLayout::Partners() const {
    std::vector<StationRecord> out;
    // Asked both ways, because a contest's rule may depend on which side is which.
    for (const StationRecord& kind : Kinds())
        if (m_pContest->mayWork(m_me, kind) && m_pContest->mayWork(kind, m_me)) out.push_back(kind);
    // Never returns an empty list: FieldsFor takes the first element unchecked.
    if (out.empty()) out = Kinds();
    return out;
}

std::vector<ExchangeField> CEntryLayout::FieldsFor(const std::string& call) const {
    if (m_bReportAndSerial) return kReportAndSerial;
    // A "?" marks a call only partly copied, which could be placed in the wrong country.
    if (!call.empty() && call.find('?') == std::string::npos) {
        const StationRecord other = Place(call);
        if (!other.dxccPrefix.empty()) return EntryFields(*m_pContest, other);
    }
    return EntryFields(*m_pContest, Partners().front());
}

std::vector<ExchangeField> CEntryLayout::Columns() const {
    if (m_bReportAndSerial) return kReportAndSerial;
    std::vector<ExchangeField> out;
    for (const StationRecord& kind : Partners())
        for (ExchangeField f : EntryFields(*m_pContest, kind))
            if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    return out;
}
