// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CCallerArrivals.h"

#include <algorithm>
#include <memory>

#include "bands/CStationConditions.h"
#include "contest/CallerCharacter.h"
#include "contest/CallerTiming.h"
#include "speech/SpokenText.h"

namespace {

// A caller that has left comes back no sooner than this.
constexpr double kAwaySeconds = 60;

}  // namespace

CCallerArrivals::CCallerArrivals(const ContestSettings& settings, const CSessionRules& rules,
                                 CContestRandom& callers, CContestSpeech& speech,
                                 std::vector<ContestStation>& stations, CAir& air,
                                 CCallerTransmitter& transmitter, double frequencyHz)
    : m_settings(settings),
      m_rules(rules),
      m_callers(callers),
      m_speech(speech),
      m_stations(stations),
      m_air(air),
      m_transmitter(transmitter),
      m_dFrequencyHz(frequencyHz) {}

void CCallerArrivals::DrawNext(std::int64_t now) {
    m_nNext = now + CWorldCallers::ArrivalGap(m_settings.activity, m_callers);
}

std::string CCallerArrivals::ReportOf(const ContestStation& s) const {
    // On the air a share of LIDs, more in a big pileup, gives a report of its
    // own. Drawn from the call and serial, not from the callers' draws, so
    // that everything else stays as it was.
    if (!OnTheAir()) return "59";
    const std::uint32_t h = CContestRandom::Hash(std::to_string(m_settings.seed) + "/" + s.call +
                                                 "/" + std::to_string(s.serial));
    if (static_cast<int>(h % 100) >= m_settings.activity) return "59";
    static const char* const kReports[] = {"57", "58", "55", "56"};
    return kReports[(h / 100) % 4];
}

int CCallerArrivals::SerialNow(const ContestStation& s, std::int64_t now) const {
    const double hours = m_settings.hour + static_cast<double>(now) / kSessionRate / 3600;
    return std::max(s.rate.SerialAt(hours), s.nextSerial);
}

ContestStation* CCallerArrivals::JoinOne(std::int64_t now) {
    if (m_pWorld) {
        // Now and then one that was here before comes back, a few of them for
        // a dupe; the rest are new on the band.
        std::vector<int> back, dupes;
        for (std::size_t i = 0; i < m_stations.size(); ++i) {
            const ContestStation& s = m_stations[i];
            if (s.present || s.unreadable || m_air.On(static_cast<int>(i)) ||
                now - s.leftAt < SessionSeconds(kAwaySeconds))
                continue;
            (s.worked ? dupes : back).push_back(static_cast<int>(i));
        }
        const int roll = m_callers.Below(100);
        const std::vector<int>* from = nullptr;
        if (roll < 1 && !dupes.empty()) from = &dupes;
        if (roll >= 1 && roll < 6 && !back.empty()) from = &back;
        int pick = -1;
        if (from) {
            pick =
                (*from)[static_cast<std::size_t>(m_callers.Below(static_cast<int>(from->size())))];
        } else {
            ContestStation fresh;
            if (m_pWorld->TakeNext(fresh)) {
                pick = static_cast<int>(m_stations.size());
                m_stations.push_back(std::move(fresh));
                m_air.Join(m_dFrequencyHz);
            }
        }
        if (pick < 0) return nullptr;
        return Arrive(m_stations[static_cast<std::size_t>(pick)], now);
    }
    std::vector<int> free;
    for (std::size_t i = 0; i < m_stations.size(); ++i) {
        const ContestStation& s = m_stations[i];
        if (!s.present && !s.unreadable && !m_air.On(static_cast<int>(i)) &&
            (s.leftAt < 0 || now - s.leftAt >= SessionSeconds(kAwaySeconds)))
            free.push_back(static_cast<int>(i));
    }
    if (free.empty()) return nullptr;
    // A station already worked comes back now and then, for a dupe.
    std::vector<int> fresh;
    for (int i : free)
        if (!m_stations[static_cast<std::size_t>(i)].worked) fresh.push_back(i);
    const std::vector<int>& from = fresh.empty() || m_callers.Chance(10) ? free : fresh;
    const int pick = from[static_cast<std::size_t>(m_callers.Below(static_cast<int>(from.size())))];
    return Arrive(m_stations[static_cast<std::size_t>(pick)], now);
}

bool CCallerArrivals::Prepare(ContestStation& s) {
    if (s.drawn) return true;
    if (!s.signal.Prepare()) {
        s.unreadable = true;
        return false;
    }
    DrawCallerCharacter(m_callers, s.signal.Shifter(), m_settings.ssb, m_settings.drift,
                        m_settings.qsb);
    s.signal.Keep();
    s.signal.SetStrength(-m_callers.Below(m_settings.strengthSpanDb + 1));
    if (m_settings.bands.flutter != BandSettings::Flutter::kNone) {
        BandSettings flutter;
        flutter.flutter = m_settings.bands.flutter;
        s.signal.SetFlutter(std::make_unique<CStationConditions>(flutter, m_settings.seed, Id(s)));
    }
    const int kind = m_callers.Draw();
    const int rate = m_callers.Draw();
    s.rate = DrawStationRate(kind, rate, m_callers.Draw());
    s.drawn = true;
    return true;
}

ContestStation* CCallerArrivals::Arrive(ContestStation& s, std::int64_t now) {
    if (!Prepare(s)) return nullptr;
    s.serial = SerialNow(s, now);
    if (m_rules.ReportAndSerial(s.record)) {
        s.record.sends.Set(ExchangeField::kRst, ReportOf(s));
        s.record.sends.Set(ExchangeField::kSerial, std::to_string(s.serial));
    } else {
        s.record.sends = m_rules.StationSends(s.record, s.serial);
    }
    // On the air a share of LIDs, more in a big pileup, sends a wrong number
    // and corrects it.
    s.wrongSerial = 0;
    if (OnTheAir() && m_callers.Chance(m_settings.activity) && m_rules.ReportAndSerial(s.record))
        s.wrongSerial = s.serial + (s.serial % 100 >= 90 ? -10 : 10);
    s.sentExchange = false;
    s.present = true;
    m_air.Tune(Id(s), true);
    s.everJoined = true;
    s.gotExchange = false;
    s.heardSerial = 0;
    // About one in ten does not listen at activity 5 (one in twenty on the
    // air).
    s.listens = !m_callers.Chance((OnTheAir() ? 1 : 2) * m_settings.activity);
    s.callsLeft = 2 + m_callers.Below(5);
    s.delay = m_callers.InRange(static_cast<int>(SessionSeconds(0.1)),
                                static_cast<int>(SessionSeconds(1.5)));
    m_transmitter.AskExchange(s, now);
    if (OnTheAir() && !s.againClip)
        s.againClip = m_speech.Request(s.voice, "again?",
                                       m_settings.seed ^ CContestRandom::Hash(s.call + "?"));
    // A few spoken callers send only the end of their call at first.
    s.partialNext = false;
    const std::string partial = CCallerTransmitter::PartialOf(s.call);
    if (OnTheAir() && s.callClip && m_callers.Chance(8) && !partial.empty()) {
        if (!s.partialClip)
            s.partialClip = m_speech.Request(s.voice, SpellCallSign(partial),
                                             m_settings.seed ^ CContestRandom::Hash(s.call + "/"));
        s.partialNext = true;
    }
    return &s;
}
