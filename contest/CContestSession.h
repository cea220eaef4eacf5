// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The session itself, on one thread: the operator's actions and messages,
// the callers that answer them (their arrivals, behaviour and voices), the
// air that carries their transmissions, the band's noise and the operator's
// radio. Time is the sample position of the output, the one clock's;
// everything happens at a sample, in a fixed order, so the same settings and
// actions give the same samples.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "air/CAir.h"
#include "bands/CQrmStation.h"
#include "contest/CBandNoise.h"
#include "contest/CCallerArrivals.h"
#include "contest/CCallerBehaviour.h"
#include "contest/CCallerTransmitter.h"
#include "contest/CContestRandom.h"
#include "contest/CContestSpeech.h"
#include "contest/COperatorVoice.h"
#include "contest/CRunFrequency.h"
#include "contest/CRunnerStations.h"
#include "contest/CWorldCallers.h"
#include "contest/CallerTiming.h"
#include "contest/ContestAction.h"
#include "contest/ContestLog.h"
#include "contest/ContestSettings.h"
#include "contest/ContestStation.h"
#include "contest/ContestTypes.h"
#include "contest/SessionRules.h"
#include "dsp/CStaticCrashes.h"
#include "radio/CRadio.h"
#include "sim/CSampleClock.h"
#include "stations/CRunningBehaviour.h"
#include "stations/HeardMessage.h"

using ContestLoader = std::function<bool(const std::string& path, std::vector<std::int16_t>&)>;

class CContestSession : private ISampleEvents {
public:
    static constexpr int kRate = kSessionRate;
    static constexpr int kMaxTransmission = kMaxCallerTransmission;

    CContestSession(const ContestSettings& settings, ContestLoader loader);

    // 0 with error set when there is nothing to work or no speech.
    int Start(std::string& error);

    // An action for sample at (the next sample when at lies in the past),
    // queued behind those before it.
    void Queue(const ContestAction& action, std::int64_t at);
    std::size_t Generate(std::int16_t* out, std::size_t n);
    // The operator stops the message going out at sample at (the next
    // sample when it lies in the past); those queued behind it follow.
    void Halt(std::int64_t at);
    // A message key: the message going out stops at sample at, and the
    // transmissions queued behind it are dropped; what comes next replaces them.
    void Replace(std::int64_t at);
    // Whether there is anything to send for it: an own message (F9 to F12)
    // only once the operator recorded it.
    bool CanSend(const ContestAction& action) const;
    // New callers from now on come with this mean.
    void SetActivity(int activity);

    std::int64_t Position() const { return m_clock.Now(); }
    bool Ended() const { return m_clock.Stopped(); }
    void Fill(ContestSnapshot& snapshot, std::size_t timelineFrom, std::size_t logFrom) const;
    const std::vector<LoggedQso>& Log() const { return m_log; }
    // The QSOs as the stations logged them, in time order.
    std::vector<StationQso> StationLog() const;
    double Vfo() const { return m_radio.Vfo(); }
    std::int64_t SessionSamples() const { return m_clock.End(); }
    const ContestSettings& Settings() const { return m_settings; }
    // Call files left out at Start because their names are no call.
    int SkippedNames() const { return m_nSkippedNames; }
    // What the session has to say once, at its start ("" for nothing): the
    // station world it fell back from.
    const std::string& Notice() const { return m_notice; }
    // The talk key's transmissions, and those that went out as recognised.
    int Talks() const { return m_nTalks; }
    int TalksSent() const { return m_nTalksSent; }

private:
    using Station = ContestStation;

    struct QueuedAction {
        ContestAction action;
        std::int64_t at = 0;
    };

    // The operator's actions and messages at their samples.
    bool RunDue(std::int64_t now) override;
    std::int64_t NextAfter(std::int64_t now) const override;
    std::int64_t Now() const { return m_clock.Now(); }
    void Render(std::int16_t* out, std::size_t n);

    void StartOperator(QueuedAction& queued);
    // The talk going out ends as what he said.
    void FinishTalk(const ContestAction& said);
    void EndOperator();
    void LogQso(const ContestAction& action);
    void EndSession();
    // Search and pounce: the band's running stations.
    bool StartRunners(std::string& error);
    void Tune(const std::string& text);
    // Whom a QSO logged now was made with; null for nobody.
    const Station* Partner() const;


    ContestSettings m_settings;
    CSessionRules m_rules;  // what each side sends, who may call
    ContestLoader m_loader;
    CContestSpeech m_speech;
    CContestRandom m_callers;  // who joins and how each behaves
    // Every station that has been heard or may be: its index is its
    // transmitter's on the air.
    std::vector<Station> m_stations;
    // The world's stations: those still to come, and the calls of the
    // folder's files, which are heard from them.
    std::unique_ptr<CWorldCallers> m_pWorld;
    std::string m_notice;
    int m_nSkippedNames = 0;

    // Where the processing of the calls and the noise is in its period: one
    // run after another, in the order they are made.
    int m_nSampleClock = 0;
    int m_nFadeClock = 0;
    SpeechStats m_speechStats;
    // The operator's message going out, or the last one.
    HeardMessage m_op;
    // The same as his run frequency's callers heard it: the last one sent in
    // their earshot.
    HeardMessage m_runOp;
    // Of the last spoken transmission that named a call, what was recognised:
    // kept with the log entry that follows.
    std::string m_sHeard;
    // The operator's message is his talk, open until what he said comes.
    bool m_bTalk = false;
    int m_nTalks = 0;      // his talks
    int m_nTalksSent = 0;  // those that ended as what he said

    CSampleClock m_clock;
    CAir m_air;
    CRadio m_radio;
    CBandNoise m_noise;
    CCallerTransmitter m_transmitter;
    CCallerArrivals m_arrivals;
    CCallerBehaviour m_behaviour;
    CRunFrequency m_run;
    // The band's own air, where the running stations are, in search and
    // pounce.
    CAir m_band;
    std::unique_ptr<CRunnerStations> m_pRunners;
    std::unique_ptr<CRunningBehaviour> m_pRunning;

    std::vector<QueuedAction> m_queue;  // in order
    std::size_t m_nQueueHead = 0;
    COperatorVoice m_voice;
    // Halts queued by the script, in order.
    std::vector<std::int64_t> m_halts;
    std::size_t m_nHaltHead = 0;

    std::vector<LoggedQso> m_log;

    // Band conditions: static crashes and the station nearby in the mix.
    std::unique_ptr<CStaticCrashes> m_crashes;
    std::unique_ptr<CQrmStation> m_qrm;
    std::unique_ptr<IBandSound> m_crashSound;
    std::unique_ptr<IBandSound> m_qrmSound;
};
