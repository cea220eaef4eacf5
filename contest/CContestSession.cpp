// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CContestSession.h"

#include <algorithm>
#include <cmath>

#include "bands/CBandConditions.h"
#include "bands/CQrmStation.h"
#include "contest/BandSoundOf.h"
#include "contest/ContestQrm.h"
#include "contest/FolderStations.h"
#include "contest/OperatorMessages.h"
#include "contest/SessionRadio.h"
#include "contest/SnapshotParts.h"
#include "contest/VoiceTable.h"
#include "radio/CArraySink.h"

namespace {

// Runs one contest session on a sample clock, from loading the stations to the last sample. Start
// must succeed first; Generate then lets the clock alternate between the parts' due events and
// Render. Queue keeps the operator's actions in order of their samples, and RunDue carries them
// out: logs and tunes at once, messages through StartOperator and EndOperator. m_op is the message
// on the air, and m_runOp the copy that callers on the run frequency hear. EndSession closes it,
// at the set length or on request.
constexpr std::uint32_t kCallerStream = 0x63616C6Cu;
// Given to both the clock and the radio, so that they work to the same limit.
constexpr std::size_t kMaxChunk = 1024;
// All callers together are mixed at this share, so that a few strong ones do
// not clip.
constexpr double kMixShare = 0.5;

}  // namespace

// The parts are handed m_settings, the session's own copy, where they need settings that may
// change: Start can switch its stations, and SetActivity its activity.
CContestSession::CContestSession(const ContestSettings& settings, ContestLoader loader)
    : m_settings(settings),
      m_rules(settings),
      m_loader(std::move(loader)),
      m_callers(settings.seed, kCallerStream),
      m_clock(kMaxChunk),
      m_radio(m_air, CRunFrequency::For(settings), kMaxChunk, kMixShare),
      m_noise(settings.seed, m_nSampleClock),
      m_transmitter(m_settings, m_rules, m_speech, m_air, m_speechStats, m_nSampleClock,
                    m_nFadeClock),
      m_arrivals(m_settings, m_rules, m_callers, m_speech, m_stations, m_air, m_transmitter,
                 CRunFrequency::For(settings)),
      m_behaviour(m_settings, m_callers, m_stations, m_air, m_arrivals, m_transmitter, m_clock,
                  m_runOp),
      m_run(m_settings, m_stations, m_behaviour, m_arrivals),
      m_voice(m_settings, m_rules, m_speech, m_speechStats) {
    m_clock.Add(m_air);
    m_clock.Add(m_noise);
    // The session is one of the clock's parts itself, through RunDue and NextAfter.
    m_clock.Add(*this);
    m_clock.Add(m_behaviour);
    m_air.OnEnd([this](int id) { m_behaviour.TransmissionEnded(id); });
    // Reaching the set length takes the same way out as a kEnd action.
    m_clock.OnEnd([this] { EndSession(); });
}

// Returns 1 when the session can run, or 0 with the reason in error. The order matters: the
// station list is read, thinned and completed before transmitters are handed out, and the clock's
// end is set last.
int CContestSession::Start(std::string& error) {
    m_rules.Place(PlaceOperator(m_settings.worldFolder, m_settings.mycall));
    if (m_settings.stations == ContestStations::kScp) {
        m_pWorld = std::make_unique<CWorldCallers>(m_settings, m_speech);
        std::string why;
        // A world that cannot be loaded does not fail the start: the session falls back to the
        // call folder and keeps the reason in m_notice.
        if (!m_pWorld->Load(why)) {
            m_pWorld.reset();
            m_settings.stations = ContestStations::kFolder;
            m_notice = "no station world (" + why + "): the callers are the call folder's";
        } else {
            m_pWorld->Admit([this](const StationRecord& r) { return m_rules.MayCall(r); });
        }
    }
    // Null when the callers are the folder's.
    m_arrivals.SetWorld(m_pWorld.get());
    FolderStations folder;
    if (!ReadFolderStations(m_settings, m_loader, folder, error)) return 0;
    m_stations = std::move(folder.stations);
    m_nSkippedNames = folder.skippedNames;
    if (!m_pWorld) PlaceFolderStations(m_settings.worldFolder, m_stations);
    // An empty folder is accepted with a world, since Adopt can still bring stations further down.
    if (m_stations.empty() && !m_pWorld) {
        error = "no readable call file in " + m_settings.callFolder;
        return 0;
    }
    // Taken now, from the folder's stations as read, before the nearby station is removed and the
    // world's are adopted.
    const double noiseLevel = SessionNoiseLevel(m_stations);
    if (!m_speech.Start(error)) return 0;
    if (m_settings.bands.qrm) {
        // Its station runs nearby and calls nobody.
        std::string own;
        // The file picked for the nearby station comes back in own, and callers from the same file
        // are dropped. That may empty the list, so it is checked again.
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
        if (m_pWorld && own.size() > 4) m_pWorld->Exclude(CallOfFile(own, folder.voices));
        // One over the mix share, 2 at a share of 0.5. The cast cuts off fractions: a share of 0.4
        // would give 2 as well, not 2.5.
        m_qrm->Start(m_settings.seed, static_cast<int>(1 / kMixShare));
        m_qrmSound = std::make_unique<BandSoundOf<CQrmStation>>(*m_qrm);
        m_radio.Add(*m_qrmSound);
    }
    if (m_settings.bands.qrnPerSecond > 0) {
        m_crashes = std::make_unique<CStaticCrashes>(
            m_settings.seed, m_settings.bands.qrnPerSecond,
            CBandConditions::LoudestCrash(static_cast<int>(1 / kMixShare)));
        m_crashSound = std::make_unique<BandSoundOf<CStaticCrashes>>(*m_crashes);
        m_radio.Add(*m_crashSound);
    }

    if (!m_transmitter.Start() || !m_radio.IsReady()) {
        error = "out of memory";
        return 0;
    }
    SetUpRadio(m_radio, m_settings, noiseLevel);

    m_voice.Prepare(m_loader);

    // The station list is complete after this. The loop that follows joins transmitters until
    // there are as many as stations, so stations added or removed later would break that match.
    if (m_pWorld && !m_pWorld->Adopt(m_stations, error)) return 0;
    while (m_air.Transmitters() < static_cast<int>(m_stations.size())) m_air.Join(m_run.Hz());
    if (m_settings.noise) {
        if (!m_noise.Start(noiseLevel, error)) return 0;
        m_radio.Add(m_noise);
    }
    if (TunesTheBand(m_settings.mode) && !StartRunners(error)) return 0;
    // Ten minutes end at sample 600 * kRate.
    m_clock.SetEnd(static_cast<std::int64_t>(std::llround(m_settings.minutes * 60 * kRate)));
    return 1;
}

// The runners and their behaviour need each other: the behaviour is built on the runners, and the
// runners are started with the behaviour. So both exist before Start, and they join the clock only
// once it has succeeded.
bool CContestSession::StartRunners(std::string& error) {
    m_pRunners = std::make_unique<CRunnerStations>(m_settings, m_rules, m_speech, m_band, m_air);
    m_pRunning = std::make_unique<CRunningBehaviour>(m_band, *m_pRunners, m_clock,
                                                     m_settings.mycall, m_settings.seed, kRate);
    if (m_settings.mode == ContestMode::kBoth) m_run.Keep(m_pRunners->Field());
    if (!m_pRunners->Start(m_pWorld.get(), *m_pRunning, error)) return false;
    // The runners hear of a transmission's end before their behaviour does.
    m_band.OnEnd([this](int id) {
        m_pRunners->TransmissionEnded(id);
        m_pRunning->TransmissionEnded(id);
    });
    m_clock.Add(m_band);
    m_clock.Add(*m_pRunners);
    m_clock.Add(*m_pRunning);
    m_radio.HearBand(m_band, m_pRunners->Transmitters());
    // He starts at the bottom of the band, or on his run frequency.
    if (m_settings.mode == ContestMode::kSp)
        m_radio.Tune(static_cast<double>(m_settings.band.fromHz));
    else
        m_clock.Add(m_run);
    return true;
}

void CContestSession::Tune(const std::string& text) {
    // The script reader checked it; anything else leaves the VFO alone.
    std::int64_t to = 0;
    if (!m_run.Target(text, m_radio.Vfo(), to)) return;
    // Held within the band. m_run is then told where the VFO really stands, not the frequency that
    // was asked for.
    m_radio.Tune(static_cast<double>(m_settings.band.Clamp(to)));
    m_run.Tuned(m_radio.Vfo(), Now());
}

const ContestStation* CContestSession::Partner() const {
    // Null without runners. m_pRunning is made together with m_pRunners, so one test covers both.
    const Station* runner = m_pRunners ? m_pRunners->Runner(m_pRunning->Partner()) : nullptr;
    if (m_settings.mode == ContestMode::kSp) return runner;
    // In both: his own caller while on his run frequency, else a runner's.
    const Station* caller = m_run.Hears(m_radio.Vfo()) ? m_behaviour.Partner() : nullptr;
    return caller ? caller : runner;
}

// The merge needs both lists in order of time already. Own QSOs at 100 and 500 and a runner's at
// 300 give 100, 300, 500; at equal times the run callers' come first.
std::vector<StationQso> CContestSession::StationLog() const {
    std::vector<StationQso> log = m_behaviour.Worked();
    if (m_pRunners) {
        const std::vector<StationQso>& runners = m_pRunners->Worked();
        const std::size_t own = log.size();
        log.insert(log.end(), runners.begin(), runners.end());
        std::inplace_merge(
            log.begin(), log.begin() + static_cast<std::ptrdiff_t>(own), log.end(),
            [](const StationQso& a, const StationQso& b) { return a.atSample < b.atSample; });
    }
    return log;
}

void CContestSession::Queue(const ContestAction& action, std::int64_t at) {
    if (action.kind == ContestActionKind::kHalt) {
        // Stops the message on the air at its sample, whatever is queued.
        const std::int64_t when = std::max(at, Now());
        m_halts.insert(std::upper_bound(m_halts.begin() + static_cast<std::ptrdiff_t>(m_nHaltHead),
                                        m_halts.end(), when),
                       when);
        return;
    }
    if (!CanSend(action)) return;
    QueuedAction q;
    q.action = action;
    q.at = std::max(at, Now());
    // Actions keep the order they were queued in: one for sample 4000 behind one for 5000 is moved
    // to 5000.
    if (!m_queue.empty() && q.at < m_queue.back().at) q.at = m_queue.back().at;
    // Actions already done are let go, so the queue does not grow.
    if (m_nQueueHead > 0 && m_nQueueHead == m_queue.size()) {
        m_queue.clear();
        m_nQueueHead = 0;
    }
    m_queue.push_back(std::move(q));
}

// Cuts the current message and drops the messages still waiting. Waiting logs, tunes and an end of
// session stay, in their order.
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
    return m_voice.CanSend(action);
}

void CContestSession::Halt(std::int64_t at) {
    if (!m_op.on) return;
    const std::int64_t end = std::max(at, Now());
    // A halt can only shorten: for a message from 1000 to 9000, one at 4000 ends it there and one
    // at 9500 does nothing.
    if (end >= m_op.end) return;
    m_air.Cut("operator", m_op.start, end);
    // Only the end is moved here; RunDue finishes the message through EndOperator when the clock
    // gets there.
    m_op.end = end;
    if (m_runOp.on) m_runOp.end = end;
}

void CContestSession::SetActivity(int activity) {
    m_settings.activity =
        std::clamp(activity, ContestSettings::kMinActivity, ContestSettings::kMaxActivity);
}

std::size_t CContestSession::Generate(std::int16_t* out, std::size_t n) {
    // The clock hands out stretches of the buffer, each with its offset into out and its length.
    return m_clock.Run(n, [&](std::size_t at, std::size_t count) { Render(out + at, count); });
}

// Works in a fixed order: halts, the end of a spoken message, the end of any message, then the
// queue. A message halted now is thus ended in this same pass, and the next one can start at the
// same sample. Tells whether anything was done.
bool CContestSession::RunDue(std::int64_t) {
    bool any = false;
    while (m_nHaltHead < m_halts.size() && m_halts[m_nHaltHead] <= Now()) {
        ++m_nHaltHead;
        Halt(Now());
        any = true;
    }
    // An open talk ends at the session's end unless a halt has brought it forward.
    if (m_bTalk && m_op.end <= Now()) {
        // What he said comes with the key's release, behind the logs the
        // same keys typed would send before it.
        std::size_t i = m_nQueueHead;
        // Looks past the waiting logs without taking them, as they may run early only if a spoken
        // message follows.
        auto due = [&] { return i < m_queue.size() && m_queue[i].at <= Now(); };
        while (due() && m_queue[i].action.kind == ContestActionKind::kLog) ++i;
        // The logs go first so that the number and the heard text come out right. With 11 QSOs
        // logged and one log waiting, that becomes the 12th and the spoken exchange counts as
        // number 13; the log also takes m_sHeard before FinishTalk replaces it.
        if (due() && m_queue[i].action.voice && m_queue[i].action.IsTransmission()) {
            while (m_nQueueHead < i) LogQso(m_queue[m_nQueueHead++].action);
            FinishTalk(m_queue[m_nQueueHead++].action);
            any = true;
        }
    }
    if (m_op.on && m_op.end <= Now()) {
        EndOperator();
        any = true;
    }
    // Logs and tunes take no time, so several can be done at one sample. The loop stops once a
    // message is on the air, and what is queued behind it waits for its end.
    while (!m_op.on && !Ended() && m_nQueueHead < m_queue.size() &&
           m_queue[m_nQueueHead].at <= Now()) {
        QueuedAction& q = m_queue[m_nQueueHead++];
        any = true;
        if (q.action.kind == ContestActionKind::kLog) {
            LogQso(q.action);
        } else if (q.action.kind == ContestActionKind::kTune) {
            Tune(q.action.text);
        } else if (q.action.kind == ContestActionKind::kEnd) {
            EndSession();
        } else {
            StartOperator(q);
        }
    }
    return any;
}

// Keeps what the operator logged beside whom he really worked at this moment, which is what the
// check compares later. Without a partner, the station's call and number stay as LogEntry made
// them.
void CContestSession::LogQso(const ContestAction& action) {
    const Station* partner = Partner();
    LoggedQso entry = LogEntry(m_rules, action, partner ? &partner->record : nullptr);
    entry.atSample = Now();
    entry.freqHz = std::llround(m_radio.Vfo());
    if (partner) {
        entry.station = partner->call;
        entry.stationNr = partner->serial;
    }
    entry.heard = std::move(m_sHeard);
    // The heard text belongs to this entry alone; cleared because a moved-from string need not be
    // empty.
    m_sHeard.clear();
    m_log.push_back(entry);
}

// The clock must not run past the next event. During a message that is its end, since the queue
// waits for it; otherwise it is the first queued action. A halt counts in both cases: with a
// message ending at 2000 and a halt at 1500, the answer at 1000 is 1500.
std::int64_t CContestSession::NextAfter(std::int64_t now) const {
    std::int64_t next = kNever;
    auto consider = [&](std::int64_t t) {
        if (t > now && t < next) next = t;
    };
    if (m_op.on) {
        consider(m_op.end);
    } else if (m_nQueueHead < m_queue.size()) {
        consider(m_queue[m_nQueueHead].at);
    }
    if (m_nHaltHead < m_halts.size()) consider(m_halts[m_nHaltHead]);
    return next;
}

void CContestSession::Render(std::int16_t* out, std::size_t n) {
    CArraySink sink(out);
    m_radio.Render(Now(), n, sink);
}

void CContestSession::StartOperator(QueuedAction& q) {
    HeardMessage& op = m_op;
    op.kind = HeardKindOf(q.action.kind);
    op.start = Now();
    // The radio's own message buffer, filled in place, so it must be complete before Key.
    std::vector<std::int16_t>& sent = m_radio.Message();
    sent.clear();
    // The number the next log entry will have; after 11 QSOs he sends 12. Other kinds leave
    // op.serial as it was.
    if (q.action.kind == ContestActionKind::kExchange)
        op.serial = static_cast<int>(m_log.size()) + 1;
    m_voice.Compose(q.action, op.serial, op.text, sent);
    // A spoken transmission: his own voice goes on the air, and what was
    // recognised of a call or an exchange stays for the log entry after it.
    if (q.action.voice) {
        // Replaces only the sound. op.text stays as Compose left it.
        sent = *q.action.voice;
        if (!q.action.text.empty() && (q.action.kind == ContestActionKind::kCall ||
                                       q.action.kind == ContestActionKind::kExchange))
            m_sHeard = q.action.heard;
    }
    // One sample of silence, so that even an empty message ends after it starts.
    if (sent.empty()) sent.push_back(0);
    op.end = Now() + static_cast<std::int64_t>(sent.size());
    op.on = true;
    m_radio.Key(op.start);
    // Taken once, at the start: tunes in the queue wait until the message is over.
    op.frequencyHz = m_radio.Vfo();
    if (q.action.kind == ContestActionKind::kTalk) {
        // Open until what he said arrives; he hears himself outside the
        // session, and the receiver is muted as for any message.
        m_bTalk = true;
        ++m_nTalks;
        op.text.clear();
        // At least one sample long, even if the key is pressed at the session's very end.
        op.end = std::max(m_clock.End(), Now() + 1);
        if (m_run.Hears(op.frequencyHz)) {
            m_runOp = m_op;
            m_behaviour.Begins(m_runOp);
        }
        if (m_pRunning) m_pRunning->Begins(m_op);
        // Not logged on the air yet, as neither text nor end is known; FinishTalk or EndOperator
        // does that.
        return;
    }
    m_air.Log(AirTransmission{
        op.start, op.end, "operator", q.action.voice ? q.action.heard : op.text,
        q.action.voice ? q.action.voiceName : m_voice.VoiceText(q.action), op.frequencyHz});
    // Run callers hear it only if it starts on the run frequency, while the runners' behaviour is
    // told of each message, with its frequency.
    if (m_run.Hears(op.frequencyHz)) {
        m_runOp = m_op;
        m_behaviour.Begins(m_runOp);
    }
    if (m_pRunning) m_pRunning->Begins(m_op);
}

void CContestSession::FinishTalk(const ContestAction& said) {
    // What he said is the message the callers heard, from the key's press on.
    m_op.kind = HeardKindOf(said.kind);
    if (said.kind == ContestActionKind::kExchange) m_op.serial = static_cast<int>(m_log.size()) + 1;
    std::vector<std::int16_t>& sent = m_radio.Message();
    m_voice.Compose(said, m_op.serial, m_op.text, sent);
    // The monitor fades out on silence, not on the message as made.
    sent.assign(1, 0);
    if (!said.text.empty() &&
        (said.kind == ContestActionKind::kCall || said.kind == ContestActionKind::kExchange))
        m_sHeard = said.heard;
    // The start stays at the key's press, so the message covers the whole time he spoke.
    m_op.end = Now();
    m_air.Log(AirTransmission{m_op.start, m_op.end, "operator", said.heard, said.voiceName,
                              m_op.frequencyHz});
    // Must be cleared before EndOperator, which would otherwise log the same talk a second time as
    // unrecognised.
    m_bTalk = false;
    ++m_nTalksSent;
    // His run callers heard the same words, if they heard him at all.
    if (m_runOp.on) m_runOp = m_op;
    EndOperator();
}

void CContestSession::EndOperator() {
    if (m_bTalk) {
        // Nothing sure came of it: the callers heard him and nothing to act on.
        m_bTalk = false;
        m_air.Log(
            AirTransmission{m_op.start, m_op.end, "operator", "", "microphone", m_op.frequencyHz});
    }
    // Both messages are marked off before the behaviours are told, so they are passed one that is
    // already over.
    m_op.on = false;
    m_radio.Unkey();
    if (m_runOp.on) {
        m_runOp.on = false;
        m_behaviour.Ended(m_runOp);
    }
    if (m_pRunning) m_pRunning->Ended(m_op);
}

// The behaviours are told first, while the clock still stands at this sample; then it is stopped
// and what is left on the air is cut here.
void CContestSession::EndSession() {
    m_behaviour.SessionEnds();
    if (m_pRunning) m_pRunning->SessionEnds();
    m_clock.Stop();
    m_air.CutAll(Now());
}

// Copies the state for a reader outside the session. The two indexes say from which entry on the
// timeline and the log are wanted, so a caller can ask for the new ones alone.
void CContestSession::Fill(ContestSnapshot& snap, std::size_t timelineFrom,
                           std::size_t logFrom) const {
    snap.position = Now();
    snap.operatorTransmitting = m_op.on;
    snap.ended = Ended();
    // Counted as in StartOperator, so the number shown is the one that would be sent.
    snap.nextSerial = static_cast<int>(m_log.size()) + 1;
    snap.vfoHz = std::llround(m_radio.Vfo());
    FillCallerViews(m_stations, m_air, snap.callers);
    FillRecords(m_log, logFrom, m_air.Logged(), timelineFrom, snap);
    snap.speech = m_speechStats;
    // After the whole structure is copied, or the copy would overwrite it.
    snap.speech.made = m_speech.Made();
}
