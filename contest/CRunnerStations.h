// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The running stations of a band: drawn from the world where the runner
// field puts one, each with a voice of his own and a loud signal, on a
// transmitter of the band's air; their words, as the running behaviour
// decides them, said and sent. Their transmissions are logged on the
// session's air too, so that the timeline has them.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "air/CAir.h"
#include "band/CRunnerField.h"
#include "contest/CContestRandom.h"
#include "contest/CContestSpeech.h"
#include "contest/CWorldCallers.h"
#include "contest/ContestLog.h"
#include "contest/ContestSettings.h"
#include "contest/ContestStation.h"
#include "contest/SessionRules.h"
#include "dsp/CCallProcessor.h"
#include "sim/ISampleEvents.h"
#include "stations/CRunningBehaviour.h"

class CRunnerStations : public IRunnerVoice, public ISampleEvents {
public:
    CRunnerStations(const ContestSettings& settings, const CSessionRules& rules,
                    CContestSpeech& speech, CAir& band, CAir& log);

    // Transmitters on the band: the runners at most, with room for those
    // leaving while others come.
    int Slots() const { return m_field.Count() + 4; }
    // Every transmitter: the runners', then one for each runner's callers.
    int Transmitters() const { return 2 * Slots(); }
    // The band filled; false with error set without a world to draw from.
    bool Start(CWorldCallers* world, CRunningBehaviour& behaviour, std::string& error);
    // Where the runners are placed.
    CRunnerField& Field() { return m_field; }
    // The runner on transmitter id; null when there is none.
    const ContestStation* Runner(int id) const;
    // The runner's serial as he sends it now.
    int SerialNow(const ContestStation& s, std::int64_t now) const;

    void Say(int id, RunnerSay say, std::int64_t now) override;
    // His transmission has ended: a move waiting is made.
    void TransmissionEnded(int id);
    // The QSOs as the runners logged them.
    const std::vector<StationQso>& Worked() const { return m_worked; }

    bool RunDue(std::int64_t now) override;
    std::int64_t NextAfter(std::int64_t now) const override;

private:
    struct SSlot {
        int spot = -1;  // the field's runner id; -1 free
        std::int64_t moveTo = 0;
        ContestStation station;
        std::shared_ptr<SpeechClip> cq, tu, qrz, before;
        std::map<int, std::shared_ptr<SpeechClip>> exchanges;  // by serial
        // The caller he works now, of his own.
        ContestStation caller;
        std::shared_ptr<SpeechClip> callerCall, callerExchange, toCaller;
        int toCallerSerial = 0;
    };

    void Arrive(const SRunnerEvent& e, std::int64_t now);
    int SlotOf(int spot) const;
    std::shared_ptr<SpeechClip> Speak(SSlot& slot, const std::string& text);
    std::string ExchangeText(const ContestStation& s, int serial, bool spoken) const;
    // A new caller of the runner's own, his words asked of the speech.
    void DrawCaller(SSlot& slot, int id, std::int64_t now);
    void Transmit(ContestStation& s, int id, const std::shared_ptr<SpeechClip>& clip,
                  const std::string& text, std::int64_t now);

    const ContestSettings& m_settings;
    const CSessionRules& m_rules;
    CContestSpeech& m_speech;
    CAir& m_band;
    CAir& m_log;
    CRunnerField m_field;
    CContestRandom m_random;
    CWorldCallers* m_pWorld = nullptr;
    CRunningBehaviour* m_pBehaviour = nullptr;
    std::vector<SSlot> m_slots;
    std::vector<StationQso> m_worked;
    // Moves and leaves of runners in a QSO, made once it is over.
    std::vector<SRunnerEvent> m_deferred;
    std::int64_t m_nLastRun = -1;
    std::unique_ptr<CCallProcessor> m_processor;
    int m_nSsbClock = 0;
    int m_nFadeClock = 0;
};
