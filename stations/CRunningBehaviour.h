// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stations running on frequencies of their own: each calls CQ in his own
// rhythm; when he hears the operator's call close enough to his frequency he
// answers with his exchange, and after the operator's exchange logs the QSO
// and says TU (QRZ when the exchange was not for him). A runner who has
// worked the operator now and then says "worked before" instead of working
// him again. Between the operator's calls a runner works callers of his own,
// fainter, on a transmitter of their own; when both call, he picks one. A
// runner is his transmitter on the band's air.

#include <cstdint>
#include <string>
#include <vector>

#include "air/CAir.h"
#include "sim/CSampleClock.h"
#include "stations/IRunnerVoice.h"
#include "stations/IStationBehaviour.h"

struct SRunnerRhythm {
    std::int64_t cqGap = 0;     // listening after his CQ before the next
    std::int64_t reaction = 0;  // from the end of a call to his answer
};

// A QSO as the runner logged it.
struct SRunnerQso {
    int id = 0;
    std::string heardCall;  // the operator's, as the runner took it
    int heardSerial = 0;
    std::int64_t at = 0;
};

class CRunningBehaviour : public IStationBehaviour {
public:
    // The operator is heard by a runner this close to his frequency.
    static constexpr double kHearsWithinHz = 500;
    // He waits this long for the operator's exchange, then calls CQ again.
    static constexpr double kWaitSeconds = 8;
    // Of his CQs, the share a caller of his own answers (percent).
    static constexpr int kOwnCallerShare = 40;

    CRunningBehaviour(const CAir& band, IRunnerVoice& voice, const CSampleClock& clock,
                      std::string mycall, std::uint64_t seed, int rate);

    // The runner on transmitter id, call, starts at now; his own callers on
    // transmitter callerId (-1: none).
    void Arrive(int id, const std::string& call, const SRunnerRhythm& rhythm, std::int64_t now,
                int callerId = -1);
    // Whether the runner on id is working a caller of his own.
    bool WithCaller(int id) const;
    // He stops after what he is saying.
    void Leave(int id);
    // He moved: a pause, then CQ on the new frequency.
    void Moved(int id, std::int64_t now);
    bool Active(int id) const;
    // In a QSO with the operator or a caller: he neither moves nor leaves.
    bool Busy(int id) const;
    // The runner the operator is in QSO with: answered him last; -1 none.
    int Partner() const { return m_nPartner; }
    const std::vector<SRunnerQso>& Worked() const { return m_worked; }

    void Begins(const HeardMessage& message) override;
    void Ended(const HeardMessage& message) override;
    void TransmissionEnded(int id) override;
    void SessionEnds() override;
    bool RunDue(std::int64_t now) override;
    std::int64_t NextAfter(std::int64_t now) const override;

private:
    enum class EState { kOff, kListening, kAnswering, kWaiting, kClosing, kLeaving };
    struct SRunner {
        EState state = EState::kOff;
        std::string call;
        SRunnerRhythm rhythm;
        std::int64_t timer = -1;
        RunnerSay timerSay = RunnerSay::kCq;
        RunnerSay saying = RunnerSay::kCq;
        bool workedOperator = false;
        int caller = -1;
        bool withCaller = false;
        std::int64_t callerTimer = -1;
        RunnerSay callerSay = RunnerSay::kCallerCall;
    };

    SRunner& At(int id);
    bool Hears(int id, const HeardMessage& message) const;
    void CallerEnded(int id);
    void Answer(int id, bool toCaller, std::int64_t at);
    void Schedule(int id, RunnerSay say, std::int64_t at);
    // 0..99, from the seed.
    int Roll();

    const CAir& m_band;
    IRunnerVoice& m_voice;
    const CSampleClock& m_clock;
    std::string m_strMycall;
    std::uint64_t m_state;
    int m_nRate;
    std::vector<SRunner> m_runners;
    std::vector<int> m_ownerOf;  // by transmitter: the runner whose caller it is
    int m_nPartner = -1;
    std::vector<SRunnerQso> m_worked;
};
