// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The session itself, on one thread: the stations and their answers, the
// operator's transmissions, the noise, the mix and the receiver. Time is the
// sample position of the output; everything happens at a sample, in a fixed
// order, so the same settings and actions give the same samples.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bands/CQrmStation.h"
#include "contest/CContestRandom.h"
#include "contest/CContestSpeech.h"
#include "contest/CMonitorCrossfade.h"
#include "contest/COperatorSounds.h"
#include "contest/CWorldCallers.h"
#include "contest/ContestAction.h"
#include "contest/ContestLog.h"
#include "contest/ContestSettings.h"
#include "contest/ContestStation.h"
#include "contest/ContestTypes.h"
#include "contest/SessionRules.h"
#include "dsp/CBandPassFilter.h"
#include "dsp/CCallProcessor.h"
#include "dsp/CReceiverStage.h"
#include "dsp/CSsbShifter.h"
#include "dsp/CStaticCrashes.h"
#include "engine/CBandHook.h"
#include "world/StationRate.h"
#include "world/StationRecord.h"

using ContestLoader = std::function<bool(const std::string& path, std::vector<std::int16_t>&)>;

class CContestSession {
public:
    static constexpr int kRate = 11025;
    // The longest transmission of a caller: its call twice and its exchange.
    static constexpr int kMaxTransmission = 30 * kRate;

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

    std::int64_t Position() const { return m_nNow; }
    bool Ended() const { return m_bEnded; }
    void Fill(ContestSnapshot& snapshot, std::size_t timelineFrom, std::size_t logFrom) const;
    const std::vector<LoggedQso>& Log() const { return m_log; }
    const std::vector<StationQso>& StationLog() const { return m_worked; }
    std::int64_t SessionSamples() const { return m_bEnded ? m_nNow : m_nEndSample; }
    const ContestSettings& Settings() const { return m_settings; }
    // Call files left out at Start because their names are no call.
    int SkippedNames() const { return m_nSkippedNames; }
    // What the session has to say once, at its start ("" for nothing): the
    // station world it fell back from.
    const std::string& Notice() const { return m_notice; }

private:
    using Say = StationSay;
    using Station = ContestStation;

    struct QueuedAction {
        ContestAction action;
        std::int64_t at = 0;
    };

    struct OperatorTx {
        bool on = false;
        ContestActionKind kind = ContestActionKind::kCq;
        std::string text;
        std::int64_t start = 0;
        std::int64_t end = 0;
        std::vector<std::int16_t> samples;
        int serial = 0;
        // Of the last spoken transmission that named a call, what was
        // recognised: kept with the log entry that follows.
        std::string heard;
    };

    // Events at the current sample; true when anything happened.
    bool RunDue();
    std::int64_t NextEvent() const;
    void Render(std::int16_t* out, std::size_t n);

    void StartOperator(QueuedAction& queued);
    void EndOperator();
    void EndSession();

    bool PrepareStation(Station& s);
    void Join(int count);
    void JoinOne();
    // s joins the callers.
    void Arrive(Station& s);
    void StartTransmission(Station& s);
    void EndTransmission(Station& s);
    bool Heard(const Station& s) const;
    // Not talking over the message's last second: knows a QSO goes on.
    bool HeardEnd(const Station& s) const;
    void ScheduleCall(Station& s, std::int64_t at);
    void ScheduleReply(Station& s, Say say);
    void Leave(Station& s, CallerState state);
    // The partner logs the QSO: both exchanges went and it heard the
    // operator go on.
    void CompleteQso(Station& p);
    // A message that goes on from the partner: anything but a repeat or his
    // own call again.
    bool GoesOn(ContestActionKind kind, const std::string& text) const;
    int SerialNow(const Station& s) const;
    // The world's stations behave as on the air: they arrive over time,
    // stand by, call over a TU's end, react afresh each time.
    bool OnTheAir() const { return m_pWorld != nullptr; }
    void NextArrival();
    void FreshDelay(Station& s);
    // Another caller was on the air while the operator sent to s.
    bool Covered(const Station& s) const;
    void DropPartner();
    void AskExchange(Station& s);
    std::shared_ptr<SpeechClip> Word(const std::string& word);
    // Each word of text in the operator's voice, a short pause between.
    void AppendWords(const std::string& text, std::vector<std::int16_t>& out);
    int Partner() const { return m_nPartner; }
    // The caller an operator's text addresses: exact, else nearest within
    // two edits (then corrected is set); -1 for none.
    int Addressed(const std::string& text, bool& corrected) const;
    // On the air: the caller that answers a call sent, of all that heard it
    // and whose call is near (the others near it call again); -1 for none.
    int Answering(const std::string& text, bool& corrected);
    void NextNoiseBurst();
    std::int64_t Seconds(double s) const { return static_cast<std::int64_t>(s * kRate); }
    void AddTimeline(std::int64_t start, std::int64_t end, const std::string& who,
                     const std::string& text);
    std::string SaidText(const Station& s, Say say) const;
    std::string OperatorVoiceText(const ContestAction& action) const;

    ContestSettings m_settings;
    CSessionRules m_rules;  // what each side sends, who may call
    ContestLoader m_loader;
    CContestSpeech m_speech;
    CContestRandom m_callers;  // who joins and how each behaves
    CContestRandom m_noiseRandom;
    std::vector<Station> m_stations;
    int m_nPartner = -1;
    // The world's stations: those still to come, and the calls of the
    // folder's files, which are heard from them.
    std::unique_ptr<CWorldCallers> m_pWorld;
    std::int64_t m_nNextArrival = -1;  // of a caller, once the operator has called CQ
    std::string m_notice;

    std::int64_t m_nNow = 0;
    std::int64_t m_nEndSample = 0;
    bool m_bEnded = false;
    int m_nSkippedNames = 0;
    int m_nSampleClock = 0;
    int m_nFadeClock = 0;

    std::vector<QueuedAction> m_queue;  // in order
    std::size_t m_nQueueHead = 0;
    OperatorTx m_op;
    COperatorSounds m_operatorSounds;
    // Halts queued by the script, in order.
    std::vector<std::int64_t> m_halts;
    std::size_t m_nHaltHead = 0;
    // The operator's words one by one, so that any call and number he sends
    // is ready at once.
    std::map<std::string, std::shared_ptr<SpeechClip>> m_words;
    double m_dMonitorGain = 0;
    CMonitorCrossfade m_monitorFade;

    std::vector<LoggedQso> m_log;
    std::vector<StationQso> m_worked;
    std::vector<Transmission> m_timeline;
    SpeechStats m_speechStats;

    // Work space, taken once.
    std::unique_ptr<CCallProcessor> m_processor;
    std::vector<std::vector<std::int16_t>> m_buffers;
    std::vector<int> m_freeBuffers;
    std::vector<double> m_mix;
    CReceiverStage m_receiver;

    // The noise channel: one burst after another.
    bool m_bNoise = false;
    double m_dNoiseLevel = 20000;
    std::unique_ptr<CCallProcessor> m_noiseProcessor;
    CBandPassFilter m_noiseFilter;
    CSsbShifter m_noiseShifter;
    std::vector<int> m_hops;
    std::vector<std::int16_t> m_noise;
    std::int64_t m_nNoiseStart = 0;
    std::int64_t m_nNoiseEnd = 0;

    // Band conditions: static crashes and the station nearby in the mix.
    std::unique_ptr<CStaticCrashes> m_crashes;
    std::unique_ptr<CQrmStation> m_qrm;
};
