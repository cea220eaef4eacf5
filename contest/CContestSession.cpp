// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CContestSession.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "bands/CBandConditions.h"
#include "bands/CQrmStation.h"
#include "bands/CStationConditions.h"
#include "contest/CallerCharacter.h"
#include "contest/ContestQrm.h"
#include "contest/OperatorMessages.h"
#include "contest/VoiceTable.h"
#include "training/CEditAlignment.h"
#include "dsp/NoiseTone.h"
#include "dsp/SampleClock.h"
#include "speech/SpokenText.h"

namespace {

constexpr std::uint32_t kCallerStream = 0x63616C6Cu;
constexpr std::uint32_t kNoiseStream = 0x6E6F6973u;
// The level of the noise when there is no call file to take it from.
constexpr double kSpokenLevel = 3000;
// Of the callers standing by, the share that calls at a given TU.
constexpr int kCallAtTuPercent = 75;
constexpr std::size_t kMaxChunk = 1024;
constexpr int kMaxBurst = 10000;
// A QSO in progress holds the listeners this long after the operator's last
// word; then they think it over and call again.
constexpr double kQsoHoldSeconds = 8;
// Listeners left out of a partial wait this much longer before calling again.
constexpr double kPartialHoldSeconds = 3;
// All callers together are mixed at this share, so that a few strong ones do
// not clip.
constexpr double kMixShare = 0.5;
// A caller that has left comes back no sooner than this.
constexpr double kAwaySeconds = 60;

std::int16_t Clip16(double y) {
    if (y > 32767) return 32767;
    if (y < -32768) return -32768;
    return static_cast<std::int16_t>(y);
}

bool HasWaveExtension(const std::string& name) {
    if (name.size() < 5) return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return ext == ".WAV";
}

// "?" stands for any run of characters, the empty one too.
bool FitsPartial(const char* pattern, const char* text) {
    if (*pattern == '\0') return *text == '\0';
    if (*pattern == '?') {
        for (const char* t = text;; ++t) {
            if (FitsPartial(pattern + 1, t)) return true;
            if (*t == '\0') return false;
        }
    }
    return *text == *pattern && FitsPartial(pattern + 1, text + 1);
}

// What a caller that sends part of its call says: the letters after the
// digit of its home call ("ABC" of "K1ABC" and of "PA/K1ABC").
std::string PartialOf(const std::string& call) {
    std::string home = call;
    std::size_t longest = 0;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= call.size(); ++i) {
        if (i < call.size() && call[i] != '/') continue;
        if (i - from > longest) {
            longest = i - from;
            home = call.substr(from, i - from);
        }
        from = i + 1;
    }
    const std::size_t digit = home.find_last_of("0123456789");
    if (digit == std::string::npos || digit + 1 >= home.size()) return "";
    return home.substr(digit + 1);
}

std::string Serial3(int serial) {
    std::string digits = std::to_string(serial);
    while (digits.size() < 3) digits.insert(digits.begin(), '0');
    return digits;
}

void Append(std::vector<std::int16_t>& to, const std::vector<std::int16_t>& piece) {
    to.insert(to.end(), piece.begin(), piece.end());
}

}  // namespace

CContestSession::CContestSession(const ContestSettings& settings, ContestLoader loader)
    : m_settings(settings),
      m_rules(settings),
      m_loader(std::move(loader)),
      m_callers(settings.seed, kCallerStream),
      m_noiseRandom(settings.seed, kNoiseStream) {}

int CContestSession::SerialNow(const Station& s) const {
    const double hours = m_settings.hour + static_cast<double>(m_nNow) / kRate / 3600;
    return std::max(s.rate.SerialAt(hours), s.nextSerial);
}

int CContestSession::Start(std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    m_rules.Place(PlaceOperator(m_settings.worldFolder, m_settings.mycall));
    if (m_settings.stations == ContestStations::kScp) {
        m_pWorld = std::make_unique<CWorldCallers>(m_settings, m_speech);
        std::string why;
        if (!m_pWorld->Load(why)) {
            m_pWorld.reset();
            m_settings.stations = ContestStations::kFolder;
            m_notice = "no station world (" + why + "): the callers are the call folder's";
        } else {
            m_pWorld->Admit([this](const StationRecord& r) { return m_rules.MayCall(r); });
        }
    }
    std::vector<std::string> names;
    for (fs::directory_iterator it(m_settings.callFolder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (HasWaveExtension(name) && it->is_regular_file(ec)) names.push_back(name);
    }
    if (ec) {
        error = m_settings.callFolder + ": " + ec.message();
        return 0;
    }
    std::sort(names.begin(), names.end());
    const std::map<std::string, VoiceRow> voices = ReadVoiceTable(m_settings.callFolder);
    for (const std::string& name : names) {
        Station s;
        s.file = name;
        s.call = CallOfFile(name, voices);
        if (s.call.empty()) {
            ++m_nSkippedNames;
            continue;
        }
        if (!m_loader(m_settings.callFolder + "/" + name, s.samples) || s.samples.empty())
            continue;
        s.loaded = true;
        const auto row = voices.find(name);
        if (row != voices.end()) {
            s.voice = row->second.voice;
        } else {
            s.voice = DrawContestVoice(m_settings.seed, name);
        }
        m_stations.push_back(std::move(s));
    }
    if (m_stations.empty() && !m_pWorld) {
        error = "no readable call file in " + m_settings.callFolder;
        return 0;
    }
    // The noise is as loud as the first call is on average, as in the pileup.
    m_dNoiseLevel = kSpokenLevel;
    if (!m_stations.empty()) {
        const std::vector<std::int16_t>& x = m_stations.front().samples;
        double sum = 0;
        for (std::int16_t v : x) sum += static_cast<double>(v) * v;
        m_dNoiseLevel = std::min(32767.0, std::sqrt(sum / static_cast<double>(x.size())));
    }
    if (!m_speech.Start(error)) return 0;
    if (m_settings.bands.qrm) {
        // Its station runs nearby and calls nobody.
        std::string own;
        m_qrm = MakeQrmStation(m_settings.callFolder, m_settings.seed, m_speech, own, error);
        if (!m_qrm) return 0;
        m_stations.erase(std::remove_if(m_stations.begin(), m_stations.end(),
                                        [&](const Station& s) { return s.file == own; }),
                         m_stations.end());
        if (m_stations.empty() && !m_pWorld) {
            error = "no call file left for the callers beside the station nearby";
            return 0;
        }
        // Nor is it among the world's.
        if (m_pWorld && own.size() > 4) m_pWorld->Exclude(CallOfFile(own, voices));
        m_qrm->Start(m_settings.seed, static_cast<int>(1 / kMixShare));
    }
    if (m_settings.bands.qrnPerSecond > 0) {
        m_crashes = std::make_unique<CStaticCrashes>(
            m_settings.seed, m_settings.bands.qrnPerSecond,
            CBandConditions::LoudestCrash(static_cast<int>(1 / kMixShare)));
    }

    m_processor = std::make_unique<CCallProcessor>(kMaxTransmission);
    if (!m_processor->IsReady() || !m_receiver.IsReady()) {
        error = "out of memory";
        return 0;
    }
    m_mix.assign(kMaxChunk, 0.0);
    const ContestReceiver& r = m_settings.receiver;
    m_receiver.SetRit(r.ritHz);
    m_receiver.SetGainDb(r.gainDb);
    m_receiver.SetHiss(r.hissOn, r.hissDb);
    m_receiver.SetReferenceLevel(m_dNoiseLevel);
    m_receiver.SetFilter(r.filterOn, r.filterLowHz, r.filterHighHz);
    m_receiver.SetAgc(r.agcOn, r.agcReleaseMs / 1000.0);
    m_dMonitorGain = m_settings.monitorOn ? std::pow(10.0, m_settings.monitorDb / 20) : 0;

    // The operator's recorded messages stand in for the spoken ones.
    m_operatorSounds.Prepare(m_settings.messageFolder, m_loader, m_speech,
                             m_settings.operatorVoice, SpellCallSign(m_settings.mycall),
                             m_settings.seed);
    for (const char* word :
         {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel", "India",
          "Juliet", "Kilo", "Lima", "Mike", "November", "Oscar", "Papa", "Quebec", "Romeo",
          "Sierra", "Tango", "Uniform", "Victor", "Whiskey", "X-ray", "Yankee", "Zulu", "zero",
          "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "stroke",
          "portable", "mobile"})
        Word(word);

    if (m_pWorld && !m_pWorld->Adopt(m_stations, error)) return 0;
    m_bNoise = m_settings.noise;
    if (m_bNoise) {
        m_noiseProcessor = std::make_unique<CCallProcessor>(kMaxBurst);
        m_hops.assign(kMaxBurst / kNoiseHopSamples + 1, 0);
        m_noise.assign(kMaxBurst, 0);
        if (!m_noiseProcessor->IsReady() || !m_noiseFilter.IsReady() ||
            !m_noiseShifter.IsReady()) {
            error = "out of memory";
            return 0;
        }
        NextNoiseBurst();
    }
    m_nEndSample = static_cast<std::int64_t>(std::llround(m_settings.minutes * 60 * kRate));
    return 1;
}

void CContestSession::Queue(const ContestAction& action, std::int64_t at) {
    if (action.kind == ContestActionKind::kHalt) {
        // Stops the message on the air at its sample, whatever is queued.
        const std::int64_t when = std::max(at, m_nNow);
        m_halts.insert(std::upper_bound(m_halts.begin() + static_cast<std::ptrdiff_t>(m_nHaltHead),
                                        m_halts.end(), when),
                       when);
        return;
    }
    if (!CanSend(action)) return;
    QueuedAction q;
    q.action = action;
    q.at = std::max(at, m_nNow);
    if (!m_queue.empty() && q.at < m_queue.back().at) q.at = m_queue.back().at;
    // Actions already done are let go, so the queue does not grow.
    if (m_nQueueHead > 0 && m_nQueueHead == m_queue.size()) {
        m_queue.clear();
        m_nQueueHead = 0;
    }
    m_queue.push_back(std::move(q));
}

void CContestSession::Replace(std::int64_t at) {
    Halt(at);
    const auto waiting = m_queue.begin() + static_cast<std::ptrdiff_t>(m_nQueueHead);
    m_queue.erase(std::remove_if(waiting, m_queue.end(),
                                 [](const QueuedAction& q) { return q.action.IsTransmission(); }),
                  m_queue.end());
}

bool CContestSession::CanSend(const ContestAction& action) const {
    // A recording not yet recognised has nothing to act on.
    if (action.kind == ContestActionKind::kSay) return false;
    return action.kind != ContestActionKind::kOwn || m_operatorSounds.Recorded(action);
}

void CContestSession::Halt(std::int64_t at) {
    if (!m_op.on) return;
    const std::int64_t end = std::max(at, m_nNow);
    if (end >= m_op.end) return;
    for (auto it = m_timeline.rbegin(); it != m_timeline.rend(); ++it) {
        if (it->who == "operator" && it->start == m_op.start) {
            it->end = end;
            break;
        }
    }
    m_op.end = end;
}

void CContestSession::SetActivity(int activity) {
    m_settings.activity =
        std::clamp(activity, ContestSettings::kMinActivity, ContestSettings::kMaxActivity);
}

std::size_t CContestSession::Generate(std::int16_t* out, std::size_t n) {
    std::size_t done = 0;
    while (done < n && !m_bEnded) {
        while (RunDue()) {
        }
        if (m_bEnded) break;
        const std::int64_t next = std::max(NextEvent(), m_nNow + 1);
        const std::size_t chunk = static_cast<std::size_t>(
            std::min<std::int64_t>({static_cast<std::int64_t>(n - done), next - m_nNow,
                                    static_cast<std::int64_t>(kMaxChunk)}));
        Render(out + done, chunk);
        m_nNow += static_cast<std::int64_t>(chunk);
        done += chunk;
    }
    return done;
}

bool CContestSession::RunDue() {
    bool any = false;
    for (Station& s : m_stations) {
        if (s.transmitting && s.txEnd <= m_nNow) {
            EndTransmission(s);
            any = true;
        }
    }
    while (m_nHaltHead < m_halts.size() && m_halts[m_nHaltHead] <= m_nNow) {
        ++m_nHaltHead;
        Halt(m_nNow);
        any = true;
    }
    if (m_op.on && m_op.end <= m_nNow) {
        EndOperator();
        any = true;
    }
    if (m_bNoise && m_nNoiseEnd <= m_nNow) {
        NextNoiseBurst();
        any = true;
    }
    while (!m_op.on && !m_bEnded && m_nQueueHead < m_queue.size() &&
           m_queue[m_nQueueHead].at <= m_nNow) {
        QueuedAction& q = m_queue[m_nQueueHead++];
        any = true;
        if (q.action.kind == ContestActionKind::kLog) {
            LoggedQso entry;
            entry.atSample = m_nNow;
            entry.call = q.action.text;
            entry.rst = q.action.rst;
            entry.nr = q.action.nr;
            StationRecord loggedAs;
            loggedAs.call = entry.call;
            if (m_nPartner >= 0) {
                entry.station = m_stations[static_cast<std::size_t>(m_nPartner)].call;
                entry.stationNr = m_stations[static_cast<std::size_t>(m_nPartner)].serial;
                loggedAs = m_stations[static_cast<std::size_t>(m_nPartner)].record;
            }
            LogFields(m_rules, loggedAs, q.action, entry);
            if (m_nPartner >= 0) entry.partner = loggedAs;
            entry.heard = std::move(m_op.heard);
            m_op.heard.clear();
            m_log.push_back(entry);
        } else if (q.action.kind == ContestActionKind::kEnd) {
            EndSession();
        } else {
            StartOperator(q);
        }
    }
    if (m_bEnded) return false;
    if (m_nNextArrival >= 0 && m_nNextArrival <= m_nNow) {
        any = true;
        NextArrival();
        JoinOne();
    }
    for (Station& s : m_stations) {
        if (!s.present || s.timer < 0 || s.timer > m_nNow || s.transmitting) continue;
        s.timer = -1;
        any = true;
        if (m_op.on && !s.tailEnd && (s.listens || m_nPartner < 0)) {
            if (s.state == CallerState::kCalling) s.state = CallerState::kWaiting;
            continue;
        }
        StartTransmission(s);
    }
    if (m_nNow >= m_nEndSample) {
        EndSession();
        return false;
    }
    return any;
}

std::int64_t CContestSession::NextEvent() const {
    std::int64_t next = m_nEndSample;
    auto consider = [&](std::int64_t t) {
        if (t > m_nNow && t < next) next = t;
    };
    for (const Station& s : m_stations) {
        if (s.transmitting) consider(s.txEnd);
        if (s.present && s.timer >= 0) consider(s.timer);
    }
    if (m_op.on) {
        consider(m_op.end);
    } else if (m_nQueueHead < m_queue.size()) {
        consider(m_queue[m_nQueueHead].at);
    }
    if (m_bNoise) consider(m_nNoiseEnd);
    if (m_nNextArrival >= 0) consider(m_nNextArrival);
    if (m_nHaltHead < m_halts.size()) consider(m_halts[m_nHaltHead]);
    return next;
}

void CContestSession::Render(std::int16_t* out, std::size_t n) {
    double* mix = m_mix.data();
    std::fill(mix, mix + n, 0.0);
    for (const Station& s : m_stations) {
        if (!s.transmitting) continue;
        const std::int16_t* x =
            m_buffers[static_cast<std::size_t>(s.buffer)].data() + (m_nNow - s.txStart);
        for (std::size_t i = 0; i < n; ++i) mix[i] += s.gain * x[i];
    }
    if (m_bNoise) {
        const std::int16_t* x = m_noise.data() + (m_nNow - m_nNoiseStart);
        for (std::size_t i = 0; i < n; ++i) mix[i] += x[i];
    }
    for (std::size_t i = 0; i < n; ++i) out[i] = Clip16(mix[i] * kMixShare);
    if (m_qrm) m_qrm->AddTo(out, static_cast<int>(n));
    if (m_crashes) m_crashes->AddTo(out, static_cast<int>(n));
    m_receiver.Process(out, n);
    if (m_op.on || m_monitorFade.Fading(false)) {
        // The receiver is muted while the operator talks; the monitor lets him
        // hear himself. A message cut short fades out on the rest of it.
        const std::int64_t from = m_nNow - m_op.start;
        const std::int64_t left = static_cast<std::int64_t>(m_op.samples.size()) - from;
        const std::size_t available = left > 0 ? static_cast<std::size_t>(left) : 0;
        m_monitorFade.Mix(out, n, available > 0 ? m_op.samples.data() + from : nullptr, available,
                          m_dMonitorGain, m_op.on);
    }
}

void CContestSession::StartOperator(QueuedAction& q) {
    OperatorTx& op = m_op;
    op.kind = q.action.kind;
    op.start = m_nNow;
    op.samples.clear();
    auto say = [&](const ContestAction& action) {
        const COperatorSounds::Sound* sound = m_operatorSounds.SoundOf(action);
        if (!sound) return;
        Append(op.samples, sound->recorded);
        if (!sound->clip) return;
        if (m_speech.Wait(sound->clip)) ++m_speechStats.operatorWaits;
        Append(op.samples, sound->clip->samples);
    };
    switch (op.kind) {
        case ContestActionKind::kCq:
        case ContestActionKind::kTu:
        case ContestActionKind::kMyCall:
        case ContestActionKind::kQsoBefore:
        case ContestActionKind::kQrz:
        case ContestActionKind::kAgn:
        case ContestActionKind::kOwn: {
            const OperatorMessage* message = MessageOfAction(q.action);
            if (!message) break;
            op.text =
                message->kind == ContestActionKind::kMyCall ? m_settings.mycall : message->logged;
            say(q.action);
            break;
        }
        case ContestActionKind::kCall:
            op.text = q.action.text;
            if (q.action.text.find_first_not_of('?') == std::string::npos) {
                // Nothing of a call: he asks who is calling.
                op.text = "QRZ?";
                ContestAction qrz;
                qrz.kind = ContestActionKind::kQrz;
                say(qrz);
                break;
            }
            AppendWords(SpellCallSign(q.action.text), op.samples);
            break;
        case ContestActionKind::kExchange: {
            op.serial = static_cast<int>(m_log.size()) + 1;
            AppendWords(SpellCallSign(q.action.text), op.samples);
            op.samples.insert(op.samples.end(), static_cast<std::size_t>(Seconds(0.15)), 0);
            if (m_rules.ReportAndSerial(m_rules.Me())) {
                op.text = q.action.text + " 59 " + Serial3(op.serial);
                AppendWords("five nine " + SayDigits(op.serial, 3), op.samples);
            } else {
                StationRecord me = m_rules.Me();
                me.sends = m_rules.OwnSends(op.serial);
                op.text = q.action.text + " " + m_rules.Text(me);
                AppendWords(m_rules.Spoken(me), op.samples);
            }
            break;
        }
        case ContestActionKind::kLog:
        case ContestActionKind::kEnd:
        case ContestActionKind::kHalt:
        case ContestActionKind::kSay:
            break;
    }
    if (q.action.voice) {
        op.samples = *q.action.voice;
        if (!q.action.text.empty() &&
            (op.kind == ContestActionKind::kCall || op.kind == ContestActionKind::kExchange))
            op.heard = q.action.heard;
    }
    if (op.samples.empty()) op.samples.push_back(0);
    op.end = m_nNow + static_cast<std::int64_t>(op.samples.size());
    op.on = true;
    AddTimeline(op.start, op.end, "operator", q.action.voice ? q.action.heard : op.text);
    m_timeline.back().voice = q.action.voice ? q.action.voiceName : OperatorVoiceText(q.action);
    // Callers hear him begin and hold back what they were about to say; those
    // that do not listen call over a QSO that is going on with another.
    for (Station& s : m_stations) {
        if (!s.present || s.timer < 0) continue;
        if (!s.listens && m_nPartner >= 0) continue;
        s.timer = -1;
        if (s.state == CallerState::kCalling) s.state = CallerState::kWaiting;
    }
    // On the air a few call over the end of his TU.
    if (OnTheAir() && op.kind == ContestActionKind::kTu) {
        for (std::size_t i = 0; i < m_stations.size(); ++i) {
            Station& s = m_stations[i];
            if (!s.present || s.transmitting || s.timer >= 0 || static_cast<int>(i) == m_nPartner ||
                !m_callers.Chance(3 + m_settings.activity))
                continue;
            const std::int64_t early =
                m_callers.InRange(static_cast<int>(Seconds(0.2)), static_cast<int>(Seconds(0.9)));
            if (op.end - early <= m_nNow) continue;
            ScheduleCall(s, op.end - early);
            s.tailEnd = true;
        }
    }
}

bool CContestSession::Heard(const Station& s) const {
    return !s.transmitting && s.lastTxEnd <= m_op.start;
}

bool CContestSession::HeardEnd(const Station& s) const {
    return !s.transmitting && s.lastTxEnd <= std::max(m_op.start, m_op.end - Seconds(1));
}

void CContestSession::EndOperator() {
    m_op.on = false;
    const ContestActionKind kind = m_op.kind;
    double hold = 0;
    auto joins = [&]() {
        int count = 0;
        for (int k = 0; k < 3 * m_settings.activity; ++k) count += m_callers.Below(3) == 0;
        return count;
    };
    if (m_nPartner >= 0 && GoesOn(kind, m_op.text)) {
        Station& p = m_stations[static_cast<std::size_t>(m_nPartner)];
        if (p.gotExchange && p.sentExchange && Heard(p)) CompleteQso(p);
    }
    switch (kind) {
        case ContestActionKind::kCq:
            DropPartner();
            if (OnTheAir()) {
                // The band hears him from his first CQ on.
                if (m_nNextArrival < 0) NextArrival();
            } else if (m_settings.mode == ContestMode::kPileup) {
                Join(joins());
            } else {
                bool anyone = false;
                for (const Station& s : m_stations) anyone = anyone || s.present;
                if (!anyone) Join(1);
            }
            break;
        case ContestActionKind::kTu: {
            bool finished = false;
            if (m_nPartner >= 0) {
                Station& p = m_stations[static_cast<std::size_t>(m_nPartner)];
                if (Heard(p)) {
                    if (p.gotExchange) {
                        CompleteQso(p);
                        finished = true;
                    } else {
                        m_nPartner = -1;
                        Leave(p, CallerState::kDone);
                    }
                } else {
                    DropPartner();
                }
            }
            if (OnTheAir()) {
            } else if (m_settings.mode == ContestMode::kPileup) {
                Join(joins());
            } else if (finished) {
                Join(1);
            }
            break;
        }
        case ContestActionKind::kMyCall:
        case ContestActionKind::kOwn:
            break;
        case ContestActionKind::kQrz:
            // Who is calling? The one he was working is one of them again.
            DropPartner();
            break;
        case ContestActionKind::kQsoBefore:
            // A dupe told so goes, and the QSO is over as after TU.
            if (m_nPartner >= 0) {
                Station& p = m_stations[static_cast<std::size_t>(m_nPartner)];
                if (Heard(p)) {
                    Leave(p, CallerState::kDone);
                } else {
                    DropPartner();
                }
            }
            if (m_settings.mode == ContestMode::kPileup) Join(joins());
            break;
        case ContestActionKind::kAgn:
            if (m_nPartner >= 0) {
                Station& p = m_stations[static_cast<std::size_t>(m_nPartner)];
                if (Heard(p)) ScheduleReply(p, p.lastSaid);
            }
            break;
        case ContestActionKind::kCall:
        case ContestActionKind::kExchange: {
            const std::string& text = m_op.kind == ContestActionKind::kCall
                                          ? m_op.text
                                          : m_op.text.substr(0, m_op.text.find(' '));
            if (text == "QRZ?") {
                // All call again, as after a CQ.
                DropPartner();
                break;
            }
            if (text.find('?') != std::string::npos) {
                DropPartner();
                for (Station& s : m_stations) {
                    if (s.present && Heard(s) && FitsPartial(text.c_str(), s.call.c_str())) {
                        s.timer = m_nNow + s.delay;
                        s.timerSay = Say::kCall;
                        s.timerIsReply = false;
                        s.state = CallerState::kCalling;
                    }
                }
                hold = kPartialHoldSeconds;
                break;
            }
            bool corrected = false;
            const int target = OnTheAir() ? Answering(text, corrected) : Addressed(text, corrected);
            if (target < 0) break;
            Station& t = m_stations[static_cast<std::size_t>(target)];
            if (!Heard(t)) break;
            if (m_nPartner != target) {
                DropPartner();
                m_nPartner = target;
            }
            t.state = CallerState::kInQso;
            Say say = corrected ? Say::kCallTwice : Say::kCall;
            if (kind == ContestActionKind::kExchange && t.againClip && Covered(t) &&
                m_callers.Chance(40)) {
                // Did not get it all: asks for it again.
                ScheduleReply(t, Say::kAgain);
                break;
            }
            if (kind == ContestActionKind::kExchange) {
                t.gotExchange = true;
                t.heardSerial = m_op.serial;
                say = corrected ? Say::kCallTwiceExchange : Say::kExchange;
            }
            ScheduleReply(t, say);
            break;
        }
        case ContestActionKind::kLog:
        case ContestActionKind::kEnd:
        case ContestActionKind::kHalt:
        case ContestActionKind::kSay:
            break;
    }
    // Everyone else calls again: after a pause while a QSO goes on, at once
    // otherwise. One that did not hear the message just goes on calling.
    for (std::size_t i = 0; i < m_stations.size(); ++i) {
        Station& s = m_stations[i];
        if (!s.present || s.transmitting || s.timer >= 0 || static_cast<int>(i) == m_nPartner)
            continue;
        double wait = 0;
        if (OnTheAir() && s.listens && Heard(s) && m_nPartner < 0 &&
            !m_callers.Chance(kCallAtTuPercent)) {
            // Stands by this time.
            s.state = CallerState::kWaiting;
            continue;
        }
        if (s.listens && Heard(s)) {
            wait = m_nPartner >= 0 ? kQsoHoldSeconds : hold;
        } else if (s.listens && HeardEnd(s) && m_nPartner >= 0) {
            // Missed the call, heard the rest: someone is being worked.
            wait = kQsoHoldSeconds;
        }
        ScheduleCall(s, m_nNow + s.delay + Seconds(wait));
    }
}

void CContestSession::CompleteQso(Station& p) {
    m_worked.push_back(
        StationQso{p.call, p.serial, m_settings.mycall, p.heardSerial, m_nNow, p.record.sends});
    p.worked = true;
    // It works others too before it may call again.
    p.nextSerial = p.serial + 1 + m_callers.Below(10);
    m_nPartner = -1;
    Leave(p, CallerState::kDone);
}

bool CContestSession::GoesOn(ContestActionKind kind, const std::string& text) const {
    switch (kind) {
        case ContestActionKind::kCq:
        case ContestActionKind::kMyCall:
            return true;
        case ContestActionKind::kCall:
        case ContestActionKind::kExchange: {
            const std::string call = text.substr(0, text.find(' '));
            if (call.find('?') != std::string::npos) return true;
            bool corrected = false;
            return Addressed(call, corrected) != m_nPartner;
        }
        default:
            return false;
    }
}

void CContestSession::EndSession() {
    // Both exchanges went: the station keeps the QSO, as the operator does.
    if (m_nPartner >= 0) {
        Station& p = m_stations[static_cast<std::size_t>(m_nPartner)];
        if (p.gotExchange && p.sentExchange && !p.transmitting) CompleteQso(p);
    }
    m_bEnded = true;
    m_nEndSample = m_nNow;
    for (Transmission& t : m_timeline) t.end = std::min(t.end, m_nNow);
}

bool CContestSession::PrepareStation(Station& s) {
    if (s.drawn) return true;
    s.filter = std::make_unique<CBandPassFilter>();
    s.shifter = std::make_unique<CSsbShifter>();
    if (!s.filter->IsReady() || !s.shifter->IsReady()) {
        s.filter.reset();
        s.shifter.reset();
        s.unreadable = true;
        return false;
    }
    DrawCallerCharacter(m_callers, *s.shifter, m_settings.ssb, m_settings.drift, m_settings.qsb);
    s.offset = s.shifter->Offset();
    s.drift = s.shifter->Drift();
    s.fadeDepth = s.shifter->FadeDepth();
    s.fadePhase = s.shifter->FadePhase();
    s.fadeRate = s.shifter->FadeRate();
    s.strengthDb = -m_callers.Below(m_settings.strengthSpanDb + 1);
    if (m_settings.bands.flutter != BandSettings::Flutter::kNone) {
        BandSettings flutter;
        flutter.flutter = m_settings.bands.flutter;
        s.band = std::make_unique<CStationConditions>(flutter, m_settings.seed,
                                                      static_cast<int>(&s - m_stations.data()));
    }
    s.gain = std::pow(10.0, s.strengthDb / 20);
    const int kind = m_callers.Draw();
    const int rate = m_callers.Draw();
    s.rate = DrawStationRate(kind, rate, m_callers.Draw());
    s.drawn = true;
    return true;
}

void CContestSession::Join(int count) {
    for (int k = 0; k < count; ++k) JoinOne();
}

void CContestSession::JoinOne() {
    if (m_pWorld) {
        // Now and then one that was here before comes back, a few of them for
        // a dupe; the rest are new on the band.
        std::vector<int> back, dupes;
        for (std::size_t i = 0; i < m_stations.size(); ++i) {
            const Station& s = m_stations[i];
            if (s.present || s.unreadable || s.transmitting ||
                m_nNow - s.leftAt < Seconds(kAwaySeconds))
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
            Station fresh;
            if (m_pWorld->TakeNext(fresh)) {
                pick = static_cast<int>(m_stations.size());
                m_stations.push_back(std::move(fresh));
            }
        }
        if (pick >= 0) Arrive(m_stations[static_cast<std::size_t>(pick)]);
        return;
    }
    std::vector<int> free;
    for (std::size_t i = 0; i < m_stations.size(); ++i) {
        const Station& s = m_stations[i];
        if (!s.present && !s.unreadable && !s.transmitting &&
            (s.leftAt < 0 || m_nNow - s.leftAt >= Seconds(kAwaySeconds)))
            free.push_back(static_cast<int>(i));
    }
    if (free.empty()) return;
    // A station already worked comes back now and then, for a dupe.
    std::vector<int> fresh;
    for (int i : free)
        if (!m_stations[static_cast<std::size_t>(i)].worked) fresh.push_back(i);
    const std::vector<int>& from = fresh.empty() || m_callers.Chance(10) ? free : fresh;
    const int pick = from[static_cast<std::size_t>(m_callers.Below(static_cast<int>(from.size())))];
    Arrive(m_stations[static_cast<std::size_t>(pick)]);
}

void CContestSession::Arrive(Station& s) {
    if (!PrepareStation(s)) return;
    s.serial = SerialNow(s);
    if (m_rules.ReportAndSerial(s.record)) {
        s.record.sends.Set(ExchangeField::kRst, "59");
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
    s.everJoined = true;
    s.gotExchange = false;
    s.heardSerial = 0;
    // About one in ten does not listen at activity 5 (one in twenty on the
    // air).
    s.listens = !m_callers.Chance((OnTheAir() ? 1 : 2) * m_settings.activity);
    s.callsLeft = 2 + m_callers.Below(5);
    s.delay = m_callers.InRange(static_cast<int>(Seconds(0.1)), static_cast<int>(Seconds(1.5)));
    AskExchange(s);
    if (OnTheAir() && !s.againClip)
        s.againClip = m_speech.Request(s.voice, "again?",
                                       m_settings.seed ^ CContestRandom::Hash(s.call + "?"));
    // A few spoken callers send only the end of their call at first.
    s.partialNext = false;
    if (OnTheAir() && s.callClip && m_callers.Chance(8) && !PartialOf(s.call).empty()) {
        if (!s.partialClip)
            s.partialClip = m_speech.Request(s.voice, SpellCallSign(PartialOf(s.call)),
                                             m_settings.seed ^ CContestRandom::Hash(s.call + "/"));
        s.partialNext = true;
    }
    if (OnTheAir() && s.listens && (m_op.on || m_nPartner >= 0)) {
        // Tunes in on a QSO: stands by for its end.
        s.timer = -1;
        s.state = CallerState::kWaiting;
        return;
    }
    ScheduleCall(s, m_nNow + s.delay);
}

void CContestSession::ScheduleCall(Station& s, std::int64_t at) {
    s.timer = at;
    s.timerSay = m_callers.Chance(30) ? Say::kCallTwice : Say::kCall;
    if (s.partialNext) s.timerSay = Say::kPartial;
    s.timerIsReply = false;
    if (s.state != CallerState::kInQso) s.state = CallerState::kCalling;
    FreshDelay(s);
}

void CContestSession::ScheduleReply(Station& s, Say say) {
    s.timer = m_nNow + s.delay;
    s.timerSay = say;
    s.timerIsReply = true;
    FreshDelay(s);
}

void CContestSession::FreshDelay(Station& s) {
    // On the air each call takes its own time to react.
    if (OnTheAir())
        s.delay =
            m_callers.InRange(static_cast<int>(Seconds(0.15)), static_cast<int>(Seconds(1.3)));
}

bool CContestSession::Covered(const Station& s) const {
    for (const Station& other : m_stations) {
        if (&other == &s || !other.present) continue;
        if (other.transmitting || other.lastTxEnd > m_op.start) return true;
    }
    return false;
}

void CContestSession::NextArrival() {
    m_nNextArrival = m_nNow + CWorldCallers::ArrivalGap(m_settings.activity, m_callers);
}

void CContestSession::Leave(Station& s, CallerState state) {
    s.present = false;
    s.leftAt = m_nNow;
    s.state = state;
    s.timer = -1;
    if (m_nPartner >= 0 && &m_stations[static_cast<std::size_t>(m_nPartner)] == &s)
        m_nPartner = -1;
}

void CContestSession::DropPartner() {
    if (m_nPartner < 0) return;
    Station& p = m_stations[static_cast<std::size_t>(m_nPartner)];
    m_nPartner = -1;
    p.state = CallerState::kCalling;
    p.gotExchange = false;
    p.sentExchange = false;
    p.timer = -1;
}

void CContestSession::AskExchange(Station& s) {
    if (s.exchangeSerial == s.serial && s.exchange) return;
    std::string text = m_rules.ReportAndSerial(s.record) ? "five nine " + SayDigits(s.serial, 3)
                                                         : m_rules.Spoken(s.record);
    if (s.wrongSerial > 0)
        text =
            "five nine " + SayDigits(s.wrongSerial, 3) + ", correction, " + SayDigits(s.serial, 3);
    s.exchange = m_speech.Request(s.voice, text, m_settings.seed ^ CContestRandom::Hash(s.call));
    s.exchangeSerial = s.serial;
    s.exchangeAskedAt = m_nNow;
    s.exchangeUsed = false;
}

std::shared_ptr<SpeechClip> CContestSession::Word(const std::string& word) {
    std::string key = word;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    std::shared_ptr<SpeechClip>& clip = m_words[key];
    if (!clip) clip = m_speech.Request(m_settings.operatorVoice, word, m_settings.seed);
    return clip;
}

void CContestSession::AppendWords(const std::string& text, std::vector<std::int16_t>& out) {
    std::istringstream words(text);
    bool first = true;
    for (std::string word; words >> word;) {
        const std::shared_ptr<SpeechClip> clip = Word(word);
        if (m_speech.Wait(clip)) ++m_speechStats.operatorWaits;
        if (!first) out.insert(out.end(), static_cast<std::size_t>(Seconds(0.04)), 0);
        first = false;
        out.insert(out.end(), clip->samples.begin(), clip->samples.end());
    }
}

int CContestSession::Addressed(const std::string& text, bool& corrected) const {
    corrected = false;
    int best = -1;
    int bestDistance = 3;
    for (std::size_t i = 0; i < m_stations.size(); ++i) {
        const Station& s = m_stations[i];
        if (!s.present) continue;
        if (s.call == text) return static_cast<int>(i);
        const int d = CEditAlignment::Distance(s.call, text, 2);
        if (d > 2) continue;
        if (d < bestDistance ||
            (d == bestDistance &&
             s.strengthDb > m_stations[static_cast<std::size_t>(best)].strengthDb)) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    corrected = best >= 0;
    return best;
}

int CContestSession::Answering(const std::string& text, bool& corrected) {
    corrected = false;
    struct Near {
        int index;
        int distance;
        double strengthDb;
    };
    std::vector<Near> near;
    for (std::size_t i = 0; i < m_stations.size(); ++i) {
        const Station& s = m_stations[i];
        if (!s.present) continue;
        // His own call sent: only he answers, if he heard it.
        if (s.call == text) return Heard(s) ? static_cast<int>(i) : -1;
        const int d = CEditAlignment::Distance(s.call, text, 2);
        if (d <= 2 && Heard(s)) near.push_back({static_cast<int>(i), d, s.strengthDb});
    }
    std::sort(near.begin(), near.end(), [](const Near& a, const Near& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        if (a.strengthDb != b.strengthDb) return a.strengthDb > b.strengthDb;
        return a.index < b.index;
    });
    // Every caller that heard a call near its own answers, the nearest most
    // often; the first of them is answered, the others say their call twice.
    int target = -1;
    for (const Near& n : near) {
        if (!m_callers.Chance(n.distance == near.front().distance ? 85 : 40)) continue;
        if (target < 0) {
            target = n.index;
            continue;
        }
        Station& other = m_stations[static_cast<std::size_t>(n.index)];
        ScheduleCall(other, m_nNow + other.delay);
        other.timerSay = Say::kCallTwice;
    }
    corrected = target >= 0;
    return target;
}

void CContestSession::StartTransmission(Station& s) {
    // The call file once or twice, a pause between, then the exchange.
    double* in = m_processor->Input();
    int n = 0;
    auto put = [&](const std::vector<std::int16_t>& x) {
        for (std::int16_t v : x) {
            if (n >= kMaxTransmission) return;
            in[n++] = static_cast<double>(v);
        }
    };
    auto gap = [&]() {
        for (std::int64_t k = 0; k < Seconds(0.3) && n < kMaxTransmission; ++k) in[n++] = 0.0;
    };
    Say say = s.timerSay;
    if (say == Say::kExchange || say == Say::kCallTwiceExchange) {
        AskExchange(s);
        if (m_speech.Wait(s.exchange)) ++m_speechStats.waits;
        if (!s.exchangeUsed) {
            const std::int64_t lead = m_nNow - s.exchangeAskedAt;
            if (m_speechStats.leastLead < 0 || lead < m_speechStats.leastLead)
                m_speechStats.leastLead = lead;
            s.exchangeUsed = true;
        }
        // Without its speech a caller can only say its call.
        if (s.exchange->failed) say = say == Say::kExchange ? Say::kCall : Say::kCallTwice;
    }
    const std::vector<std::int16_t>* call = &s.samples;
    if (say == Say::kPartial) {
        s.partialNext = false;
        if (m_speech.Wait(s.partialClip)) ++m_speechStats.waits;
        call = &s.partialClip->samples;
    } else if (say == Say::kAgain) {
        if (m_speech.Wait(s.againClip)) ++m_speechStats.waits;
        call = &s.againClip->samples;
    } else if (s.callClip && say != Say::kExchange) {
        if (m_speech.Wait(s.callClip)) ++m_speechStats.waits;
        call = &s.callClip->samples;
    }
    if (say != Say::kExchange) put(*call);
    if (say == Say::kCallTwice || say == Say::kCallTwiceExchange) {
        gap();
        put(*call);
    }
    if (say == Say::kCallTwiceExchange) gap();
    if (say == Say::kExchange || say == Say::kCallTwiceExchange) put(s.exchange->samples);
    if (n == 0) in[n++] = 0.0;

    int buffer;
    if (!m_freeBuffers.empty()) {
        buffer = m_freeBuffers.back();
        m_freeBuffers.pop_back();
    } else {
        buffer = static_cast<int>(m_buffers.size());
        m_buffers.emplace_back();
    }
    // Each buffer keeps the room of its longest transmission yet.
    std::vector<std::int16_t>& room = m_buffers[static_cast<std::size_t>(buffer)];
    if (room.size() < static_cast<std::size_t>(n)) room.resize(static_cast<std::size_t>(n));
    std::int16_t* out = room.data();
    // The same processing as a pileup station's call, on the session's own
    // clock runs.
    s.shifter->RestoreCharacter(s.offset, s.drift, s.fadeDepth, s.fadePhase, s.fadeRate);
    if (m_settings.ssb) {
        const int t = m_nSampleClock;
        m_nSampleClock = (t + n % kClockPeriod) % kClockPeriod;
        m_processor->BeginSsb(*s.filter, *s.shifter, out, n, t);
    } else {
        const int t = m_nFadeClock;
        m_nFadeClock = (t + n % kClockPeriod) % kClockPeriod;
        m_processor->BeginFadeOnly(*s.shifter, out, n, t);
    }
    m_processor->Finish();
    if (s.band) {
        s.band->BeginCall(out, n);
        s.band->ProcessTo(n);
    }

    s.buffer = buffer;
    s.tailEnd = false;
    s.transmitting = true;
    s.txStart = m_nNow;
    s.txEnd = m_nNow + n;
    s.txIsReply = s.timerIsReply;
    s.lastSaid = say;
    if (!s.timerIsReply) --s.callsLeft;
    AddTimeline(s.txStart, s.txEnd, s.call, SaidText(s, say));
    {
        const std::string spoken = s.voice.engine + ":" + s.voice.name;
        std::string voice = s.callClip || s.file.empty() ? spoken : s.file;
        if (!s.callClip && !s.file.empty() && say != Say::kCall && say != Say::kCallTwice &&
            say != Say::kAgain)
            voice = say == Say::kExchange ? spoken : s.file + "+" + spoken;
        m_timeline.back().voice = voice;
    }
}

void CContestSession::EndTransmission(Station& s) {
    s.transmitting = false;
    if (s.state == CallerState::kInQso && s.gotExchange &&
        (s.lastSaid == Say::kExchange || s.lastSaid == Say::kCallTwiceExchange))
        s.sentExchange = true;
    s.lastTxEnd = m_nNow;
    m_freeBuffers.push_back(s.buffer);
    s.buffer = -1;
    if (!s.present || s.state == CallerState::kInQso) return;
    if (s.callsLeft <= 0) {
        Leave(s, CallerState::kGone);
        return;
    }
    const bool hold = m_op.on ? s.listens || m_nPartner < 0 : s.listens && m_nPartner >= 0;
    if (hold) {
        s.state = CallerState::kWaiting;
        return;
    }
    ScheduleCall(s, m_nNow + Seconds(0.5) + m_callers.Below(static_cast<int>(Seconds(1.5))));
}

std::string CContestSession::SaidText(const Station& s, Say say) const {
    std::string exchange = m_rules.ReportAndSerial(s.record)
                               ? s.record.sends.Get(ExchangeField::kRst) + " " + Serial3(s.serial)
                               : m_rules.Text(s.record);
    if (s.wrongSerial > 0) exchange = "59 " + Serial3(s.wrongSerial) + " " + Serial3(s.serial);
    switch (say) {
        case Say::kCall:
            return s.call;
        case Say::kCallTwice:
            return s.call + " " + s.call;
        case Say::kExchange:
            return exchange;
        case Say::kAgain:
            return "AGN?";
        case Say::kPartial:
            return PartialOf(s.call);
        case Say::kCallTwiceExchange:
            return s.call + " " + s.call + " " + exchange;
    }
    return "";
}

void CContestSession::NextNoiseBurst() {
    const int floor = m_noiseRandom.InRange(0, 500);
    const int count = m_noiseRandom.InRange(500, kMaxBurst);
    DrawNoiseFading(m_noiseRandom, m_noiseShifter);
    for (int i = 0; i < count; i += kNoiseHopSamples)
        m_hops[static_cast<std::size_t>(i / kNoiseHopSamples)] = m_noiseRandom.InRange(floor, 1000);
    NoiseTone(m_hops.data(), m_dNoiseLevel, m_noiseProcessor->Input(), 0, count);
    const int t = m_nSampleClock;
    m_nSampleClock = (t + count % kClockPeriod) % kClockPeriod;
    m_noiseProcessor->BeginSsb(m_noiseFilter, m_noiseShifter, m_noise.data(), count, t);
    m_noiseProcessor->Finish();
    m_nNoiseStart = m_nNow;
    m_nNoiseEnd = m_nNow + count;
}

std::string CContestSession::OperatorVoiceText(const ContestAction& action) const {
    // His recorded message where there is one.
    if (m_operatorSounds.Recorded(action)) return MessageOfAction(action)->file;
    const ContestVoice& v = m_settings.operatorVoice;
    return v.engine + ":" + v.name;
}

void CContestSession::AddTimeline(std::int64_t start, std::int64_t end, const std::string& who,
                                  const std::string& text) {
    m_timeline.push_back(Transmission{start, end, who, text, ""});
}

void CContestSession::Fill(ContestSnapshot& snap, std::size_t timelineFrom,
                           std::size_t logFrom) const {
    snap.position = m_nNow;
    snap.operatorTransmitting = m_op.on;
    snap.ended = m_bEnded;
    snap.nextSerial = static_cast<int>(m_log.size()) + 1;
    snap.callers.clear();
    for (const Station& s : m_stations) {
        if (!s.everJoined) continue;
        CallerView v;
        v.call = s.call;
        v.state = s.state;
        v.strengthDb = s.strengthDb;
        v.serial = s.serial;
        v.listens = s.listens;
        v.callsLeft = s.callsLeft;
        v.transmitting = s.transmitting;
        v.worked = s.worked;
        snap.callers.push_back(v);
    }
    snap.logFrom = std::min(logFrom, m_log.size());
    snap.log.assign(m_log.begin() + static_cast<std::ptrdiff_t>(snap.logFrom), m_log.end());
    snap.timelineFrom = std::min(timelineFrom, m_timeline.size());
    snap.timeline.assign(m_timeline.begin() + static_cast<std::ptrdiff_t>(snap.timelineFrom),
                         m_timeline.end());
    snap.speech = m_speechStats;
    snap.speech.made = m_speech.Made();
}
