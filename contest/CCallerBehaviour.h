// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the callers of a pileup behave: they hear the operator's messages and
// react, each with its own character (whether it listens, how soon it
// answers, how often it calls); the one he works is his partner until the
// QSO is over. Their calls start at their timers, on the air.

#include <cstdint>
#include <string>
#include <vector>

#include "air/CAir.h"
#include "contest/CCallerArrivals.h"
#include "contest/CCallerTransmitter.h"
#include "contest/CContestRandom.h"
#include "contest/ContestSettings.h"
#include "contest/ContestStation.h"
#include "contest/ContestTypes.h"
#include "sim/CSampleClock.h"
#include "stations/IStationBehaviour.h"

class CCallerBehaviour : public IStationBehaviour {
public:
    // op is the operator's message going out or last sent.
    CCallerBehaviour(const ContestSettings& settings, CContestRandom& callers,
                     std::vector<ContestStation>& stations, CAir& air, CCallerArrivals& arrivals,
                     CCallerTransmitter& transmitter, const CSampleClock& clock,
                     const HeardMessage& op);

    void Begins(const HeardMessage& message) override;
    void Ended(const HeardMessage& message) override;
    void TransmissionEnded(int id) override;
    void SessionEnds() override;
    bool RunDue(std::int64_t now) override;
    std::int64_t NextAfter(std::int64_t now) const override;

    // The caller he is working; null for none.
    const ContestStation* Partner() const {
        return m_nPartner >= 0 ? &m_stations[static_cast<std::size_t>(m_nPartner)] : nullptr;
    }
    // Station id stops calling and leaves, after what he is sending.
    void GiveUp(int id);
    // The QSOs as the stations logged them.
    const std::vector<StationQso>& Worked() const { return m_worked; }

private:
    using Say = StationSay;

    std::int64_t Now() const { return m_clock.Now(); }
    int Id(const ContestStation& s) const { return static_cast<int>(&s - m_stations.data()); }
    bool OnAir(const ContestStation& s) const { return m_air.On(Id(s)); }
    bool OnTheAir() const { return m_arrivals.OnTheAir(); }
    void Join(int count);
    // After s tuned in: it calls, or stands by for the QSO going on.
    void Settle(ContestStation& s);
    bool Heard(const ContestStation& s) const { return m_air.Heard(Id(s), m_op.start); }
    // Not talking over the message's last second: knows a QSO goes on.
    bool HeardEnd(const ContestStation& s) const;
    // Another caller was on the air while the operator sent to s.
    bool Covered(const ContestStation& s) const { return m_air.Covered(Id(s), m_op.start); }
    void ScheduleCall(ContestStation& s, std::int64_t at);
    void ScheduleReply(ContestStation& s, Say say);
    // On the air each call takes its own time to react.
    void FreshDelay(ContestStation& s);
    void Leave(ContestStation& s, CallerState state);
    void DropPartner();
    // The partner logs the QSO: both exchanges went and it heard the
    // operator go on.
    void CompleteQso(ContestStation& p);
    // A message that goes on from the partner: anything but a repeat or his
    // own call again.
    bool GoesOn(HeardKind kind, const std::string& text) const;
    // His call or exchange to text: the caller that answers, if any.
    void CallSent(HeardKind kind, const std::string& text, double& hold);
    // On the air: the caller that answers a call sent, of all that heard it
    // and whose call is near (the others near it call again); -1 for none.
    int Answering(const std::string& text, bool& corrected);

    const ContestSettings& m_settings;
    CContestRandom& m_callers;
    std::vector<ContestStation>& m_stations;
    CAir& m_air;
    CCallerArrivals& m_arrivals;
    CCallerTransmitter& m_transmitter;
    const CSampleClock& m_clock;
    const HeardMessage& m_op;
    int m_nPartner = -1;
    std::vector<StationQso> m_worked;
};
