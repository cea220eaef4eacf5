// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CWorldCallers.h"

#include <algorithm>
#include <cmath>

#include "contest/VoiceTable.h"
#include "speech/SpokenText.h"
#include "world/MasterScp.h"

namespace {

// Keeps a short queue of stations ready to call, so that their speech can be asked for before they
// are needed. Adopt files the recorded stations by call and fills the queue; TakeNext hands out
// the front one and draws a replacement. Load must succeed before Adopt, since drawing reads the
// world. The set of known calls keeps a station from being drawn twice.
constexpr std::uint32_t kWorldStream = 0x776F726Cu;
constexpr int kRate = 11025;
// Stations drawn this far ahead, so their calls are spoken before they join.
constexpr std::size_t kUpcoming = 8;
// New callers a minute: at activity 0, for each step of activity, and a
// little more again for a big pileup.
constexpr double kArrivalsBase = 0.6;
constexpr double kArrivalsPerStep = 0.55;
constexpr double kArrivalsPerSquare = 0.04;

}  // namespace

CWorldCallers::CWorldCallers(const ContestSettings& settings, CContestSpeech& speech)
    : m_settings(settings), m_speech(speech), m_random(settings.seed, kWorldStream) {}

bool CWorldCallers::Load(std::string& why) { return m_world.Load(m_settings.worldFolder, why); }

bool CWorldCallers::Adopt(std::vector<ContestStation>& folder, std::string& error) {
    for (ContestStation& s : folder) {
        // Copied, because the station itself is moved into the map along with its key. Of two
        // stations with the same call, emplace keeps the first.
        std::string call = s.call;
        m_recorded.emplace(std::move(call), std::move(s));
    }
    folder.clear();
    for (std::size_t k = 0; k < kUpcoming; ++k) DrawUpcoming();
    if (m_upcoming.empty()) {
        error = "no station to draw from the world";
        return false;
    }
    return true;
}

bool CWorldCallers::TakeNext(ContestStation& station) {
    if (m_upcoming.empty()) return false;
    station = std::move(m_upcoming.front());
    m_upcoming.pop_front();
    DrawUpcoming();
    return true;
}

void CWorldCallers::DrawUpcoming() {
    // A known or unsuitable call uses up one of the twenty tries. A refused one gives its try back
    // for the first 399 refusals, so the loop ends after at most 419 draws, perhaps with nothing
    // queued.
    for (int attempt = 0, refused = 0; attempt < 20; ++attempt) {
        const StationRecord& r = m_world.Draw(m_random);
        if (m_known.count(r.call) != 0 || !IsWorldCall(r.call)) continue;
        if (m_mayCall && !m_mayCall(r)) {
            // Most of the world may be out of the contest's reach: those
            // refused take no try of the twenty.
            if (++refused < 400) --attempt;
            continue;
        }
        m_known.insert(r.call);
        ContestStation s;
        const auto recorded = m_recorded.find(r.call);
        if (recorded != m_recorded.end()) {
            // A recorded station brings its own samples and voice, so no speech is requested for
            // it.
            s.file = recorded->second.file;
            s.samples = recorded->second.samples;
            s.voice = recorded->second.voice;
        } else {
            s.voice = DrawCallerVoice(m_settings.seed, r);
            s.callClip = m_speech.Request(s.voice, SpellCallSign(r.call),
                                          m_settings.seed ^ CContestRandom::Hash(r.call));
        }
        s.call = r.call;
        s.record = r;
        s.loaded = true;
        m_upcoming.push_back(std::move(s));
        return;
    }
}

std::int64_t CWorldCallers::ArrivalGap(int activity, CContestRandom& random) {
    const double a = activity;
    const double perSecond =
        (kArrivalsBase + kArrivalsPerStep * a + kArrivalsPerSquare * a * a) / 60;
    // The half keeps u strictly between 0 and 1, so the logarithm is finite and the gap positive.
    // At activity 5 the rate is 0.6 + 2.75 + 1.0 = 4.35 a minute, a mean gap of 13.8 s; u = 0.5
    // gives about 9.6 s.
    const double u = (random.Draw() + 0.5) / 32768.0;
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(-std::log(u) / perSecond * kRate));
}
