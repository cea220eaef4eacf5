// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CCallerBehaviour.h"

#include <algorithm>

#include "contest/CallerMatching.h"
#include "contest/CallerTiming.h"
#include "training/CEditAlignment.h"

namespace {

// Of the callers standing by, the share that calls at a given TU.
constexpr int kCallAtTuPercent = 75;
// A QSO in progress holds the listeners this long after the operator's last
// word; then they think it over and call again.
constexpr double kQsoHoldSeconds = 8;
// Listeners left out of a partial wait this much longer before calling again.
constexpr double kPartialHoldSeconds = 3;

}  // namespace

// Turns the operator's messages into the callers' next moves by setting and clearing a timer on
// each station, where -1 means nothing is planned. Begins quiets the callers when he starts, Ended
// settles the QSO in progress and then gives idle callers a new time, RunDue sends what has come
// due, and TransmissionEnded decides what a caller does after its own words. At most one station
// is the partner, kept as an index, which stays good when the station list grows. NextAfter tells
// the session when to run again.
CCallerBehaviour::CCallerBehaviour(const ContestSettings& settings, CContestRandom& callers,
                                   std::vector<ContestStation>& stations, CAir& air,
                                   CCallerArrivals& arrivals, CCallerTransmitter& transmitter,
                                   const CSampleClock& clock, const HeardMessage& op)
    : m_settings(settings),
      m_callers(callers),
      m_stations(stations),
      m_air(air),
      m_arrivals(arrivals),
      m_transmitter(transmitter),
      m_clock(clock),
      m_op(op) {}

// A non-listener keeps its timer only while a partner is set. The partner's own pending reply is
// cancelled too if it listens, but its state stays kInQso, because only kCalling turns into
// kWaiting.
void CCallerBehaviour::Begins(const HeardMessage& op) {
    // Callers hear him begin and hold back what they were about to say; those
    // that do not listen call over a QSO that is going on with another.
    for (ContestStation& s : m_stations) {
        if (!s.present || s.timer < 0) continue;
        if (!s.listens && m_nPartner >= 0) continue;
        s.timer = -1;
        if (s.state == CallerState::kCalling) s.state = CallerState::kWaiting;
    }
    // On the air a few call over the end of his TU.
    if (!OnTheAir() || op.kind != HeardKind::kTu) return;
    // The stations silenced above have a timer of -1 by now, so they can be picked here. Those
    // that kept a timer already have a call coming and are passed over.
    for (std::size_t i = 0; i < m_stations.size(); ++i) {
        ContestStation& s = m_stations[i];
        if (!s.present || OnAir(s) || s.timer >= 0 || static_cast<int>(i) == m_nPartner ||
            !m_callers.Chance(3 + m_settings.activity))
            continue;
        // The call starts 0.2 to 0.9 seconds before the TU ends. If that moment has already
        // passed, as with a very short TU, the caller skips this chance.
        const std::int64_t early = m_callers.InRange(static_cast<int>(SessionSeconds(0.2)),
                                                     static_cast<int>(SessionSeconds(0.9)));
        if (op.end - early <= Now()) continue;
        ScheduleCall(s, op.end - early);
        // Without this mark RunDue would hold the call back, since the operator is still sending
        // when it falls due.
        s.tailEnd = true;
    }
}

// The window is the last second of the message, or the whole message if it is shorter than that.
bool CCallerBehaviour::HeardEnd(const ContestStation& s) const {
    return m_air.Heard(Id(s), std::max(m_op.start, m_op.end - SessionSeconds(1)));
}

// Works in three steps whose order matters: log a QSO the message leaves behind, react to the
// message itself, then give everyone still idle a new time. Heard looks at m_op, not at the
// argument, so m_op must still hold this message.
void CCallerBehaviour::Ended(const HeardMessage& op) {
    const HeardKind kind = op.kind;
    double hold = 0;
    // Each of 3 * activity draws adds a caller with one chance in three. Activity 5 makes 15 draws
    // and so brings about 5 callers, 15 at most.
    auto joins = [&]() {
        int count = 0;
        for (int k = 0; k < 3 * m_settings.activity; ++k) count += m_callers.Below(3) == 0;
        return count;
    };
    // Must come before the switch, where DropPartner would clear the exchange flags and the
    // finished QSO would not be logged.
    if (m_nPartner >= 0 && GoesOn(kind, op.text)) {
        ContestStation& p = m_stations[static_cast<std::size_t>(m_nPartner)];
        if (p.gotExchange && p.sentExchange && Heard(p)) CompleteQso(p);
    }
    switch (kind) {
        case HeardKind::kCq:
            DropPartner();
            // Only the first CQ, or the first after a pause, draws an arrival time. Later ones
            // leave the time already drawn, so calling CQ often does not put arrivals off.
            if (OnTheAir()) {
                // The band hears him from his first CQ on.
                if (m_arrivals.Next() < 0) m_arrivals.DrawNext(Now());
            } else if (m_settings.mode == ContestMode::kPileup) {
                Join(joins());
            } else {
                // Outside a pileup callers come one at a time, so a CQ brings a new one only when
                // nobody is present.
                bool anyone = false;
                for (const ContestStation& s : m_stations) anyone = anyone || s.present;
                if (!anyone) Join(1);
            }
            break;
        case HeardKind::kTu: {
            bool finished = false;
            if (m_nPartner >= 0) {
                ContestStation& p = m_stations[static_cast<std::size_t>(m_nPartner)];
                if (Heard(p)) {
                    // Hearing the TU is enough to log the QSO if the operator's exchange had
                    // arrived. Without it the station leaves unlogged, and one that missed the TU
                    // goes back to calling.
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
            // On the air nobody joins here, as new callers come through RunDue at the time
            // m_arrivals holds.
            if (OnTheAir()) {
            } else if (m_settings.mode == ContestMode::kPileup) {
                Join(joins());
            } else if (finished) {
                Join(1);
            }
            break;
        }
        case HeardKind::kQrz:
            // Who is calling? The one he was working is one of them again.
            DropPartner();
            break;
        case HeardKind::kQsoBefore:
            // A dupe told so goes, and the QSO is over as after TU.
            if (m_nPartner >= 0) {
                ContestStation& p = m_stations[static_cast<std::size_t>(m_nPartner)];
                if (Heard(p)) {
                    Leave(p, CallerState::kDone);
                } else {
                    DropPartner();
                }
            }
            if (m_settings.mode == ContestMode::kPileup) Join(joins());
            break;
        case HeardKind::kAgn:
            if (m_nPartner >= 0) {
                ContestStation& p = m_stations[static_cast<std::size_t>(m_nPartner)];
                // Repeats whatever went out last, which after a failed exchange clip is just the
                // call.
                if (Heard(p)) ScheduleReply(p, p.lastSaid);
            }
            break;
        case HeardKind::kCall:
        case HeardKind::kExchange:
            // An exchange starts with the call, so the text up to the first space is taken; with
            // no space the whole text is.
            CallSent(kind,
                     kind == HeardKind::kCall ? op.text : op.text.substr(0, op.text.find(' ')),
                     hold);
            break;
        case HeardKind::kMyCall:
        case HeardKind::kOwn:
        case HeardKind::kOther:
            break;
    }
    // Everyone else calls again: after a pause while a QSO goes on, at once
    // otherwise. One that did not hear the message just goes on calling.
    for (std::size_t i = 0; i < m_stations.size(); ++i) {
        ContestStation& s = m_stations[i];
        // A timer already set here comes from CallSent, or from a non-listener that kept its own
        // through Begins, and must not be overwritten.
        if (!s.present || OnAir(s) || s.timer >= 0 || static_cast<int>(i) == m_nPartner) continue;
        double wait = 0;
        // With no partner, about one in four listeners stays silent. Its timer remains -1, so it
        // is considered again when the operator's next message ends.
        if (OnTheAir() && s.listens && Heard(s) && m_nPartner < 0 &&
            !m_callers.Chance(kCallAtTuPercent)) {
            // Stands by this time.
            s.state = CallerState::kWaiting;
            continue;
        }
        // After a call to another station a listener waits its own delay plus 8 seconds. After a
        // partial that did not fit it waits its delay plus 3, and after a CQ the delay alone.
        if (s.listens && Heard(s)) {
            wait = m_nPartner >= 0 ? kQsoHoldSeconds : hold;
        } else if (s.listens && HeardEnd(s) && m_nPartner >= 0) {
            // Missed the call, heard the rest: someone is being worked.
            wait = kQsoHoldSeconds;
        }
        ScheduleCall(s, Now() + s.delay + SessionSeconds(wait));
    }
}

// Sets hold only for a partial; otherwise it keeps the caller's value of 0. When nobody is
// addressed, or the addressed station did not hear, any partner already set stays.
void CCallerBehaviour::CallSent(HeardKind kind, const std::string& text, double& hold) {
    if (text == "QRZ?") {
        // All call again, as after a CQ.
        DropPartner();
        return;
    }
    if (text.find('?') != std::string::npos) {
        DropPartner();
        for (ContestStation& s : m_stations) {
            if (s.present && Heard(s) && FitsPartial(text, s.call)) {
                // The timer is set directly and not through ScheduleCall, so a matching caller
                // says its call exactly once and never a partial.
                s.timer = Now() + s.delay;
                s.timerSay = Say::kCall;
                s.timerIsReply = false;
                s.state = CallerState::kCalling;
            }
        }
        hold = kPartialHoldSeconds;
        return;
    }
    bool corrected = false;
    // Answering makes random draws and may set timers of other callers, so it must run just once
    // per message.
    const int target = OnTheAir() ? Answering(text, corrected) : AddressedStation(m_stations, text, corrected);
    if (target < 0) return;
    ContestStation& t = m_stations[static_cast<std::size_t>(target)];
    if (!Heard(t)) return;
    // The old partner loses its exchange flags and goes back to calling. Calling the same partner
    // again keeps what was already exchanged.
    if (m_nPartner != target) {
        DropPartner();
        m_nPartner = target;
    }
    t.state = CallerState::kInQso;
    Say say = corrected ? Say::kCallTwice : Say::kCall;
    // Returns before gotExchange is set, so a first exchange asked for again does not count as
    // received and the operator has to repeat it.
    if (kind == HeardKind::kExchange && t.againClip && Covered(t) && m_callers.Chance(40)) {
        // Did not get it all: asks for it again.
        ScheduleReply(t, Say::kAgain);
        return;
    }
    if (kind == HeardKind::kExchange) {
        t.gotExchange = true;
        // The serial as the operator sent it, right or wrong, goes into the station's log through
        // CompleteQso.
        t.heardSerial = m_op.serial;
        say = corrected ? Say::kCallTwiceExchange : Say::kExchange;
    }
    ScheduleReply(t, say);
}

// Logs first and leaves after, since the entry takes the serial and exchange of this visit.
void CCallerBehaviour::CompleteQso(ContestStation& p) {
    m_worked.push_back(
        StationQso{p.call, p.serial, m_settings.mycall, p.heardSerial, Now(), p.record.sends});
    p.worked = true;
    // It works others too before it may call again.
    p.nextSerial = p.serial + 1 + m_callers.Below(10);
    m_nPartner = -1;
    Leave(p, CallerState::kDone);
}

// A call with a question mark, or one that matches no station, counts as going on too. TU is not
// among these kinds because Ended completes the QSO for it separately.
bool CCallerBehaviour::GoesOn(HeardKind kind, const std::string& text) const {
    switch (kind) {
        case HeardKind::kCq:
        case HeardKind::kMyCall:
            return true;
        case HeardKind::kCall:
        case HeardKind::kExchange: {
            // AddressedStation is used even on the air, since Answering would set timers and use
            // up draws in what is only a question.
            const std::string call = text.substr(0, text.find(' '));
            if (call.find('?') != std::string::npos) return true;
            bool corrected = false;
            return AddressedStation(m_stations, call, corrected) != m_nPartner;
        }
        default:
            return false;
    }
}

void CCallerBehaviour::SessionEnds() {
    // Both exchanges went: the station keeps the QSO, as the operator does.
    if (m_nPartner < 0) return;
    ContestStation& p = m_stations[static_cast<std::size_t>(m_nPartner)];
    // A partner still sending is left unlogged, even if an earlier exchange of its own went out in
    // full.
    if (p.gotExchange && p.sentExchange && !OnAir(p)) CompleteQso(p);
}

void CCallerBehaviour::Join(int count) {
    for (int k = 0; k < count; ++k) {
        // JoinOne may append to m_stations and so move its elements. A reference to a station
        // taken before Join must not be used after it.
        ContestStation* s = m_arrivals.JoinOne(Now());
        if (s) Settle(*s);
    }
}

void CCallerBehaviour::Settle(ContestStation& s) {
    if (OnTheAir() && s.listens && (m_op.on || m_nPartner >= 0)) {
        // Tunes in on a QSO: stands by for its end.
        s.timer = -1;
        s.state = CallerState::kWaiting;
        return;
    }
    ScheduleCall(s, Now() + s.delay);
}

void CCallerBehaviour::ScheduleCall(ContestStation& s, std::int64_t at) {
    s.timer = at;
    // The draw is made even when a partial then replaces the result, so the sequence of draws does
    // not depend on partialNext.
    s.timerSay = m_callers.Chance(30) ? Say::kCallTwice : Say::kCall;
    if (s.partialNext) s.timerSay = Say::kPartial;
    s.timerIsReply = false;
    if (s.state != CallerState::kInQso) s.state = CallerState::kCalling;
    // Comes last because callers work out the time from the present delay; the new one serves the
    // next reaction.
    FreshDelay(s);
}

void CCallerBehaviour::ScheduleReply(ContestStation& s, Say say) {
    s.timer = Now() + s.delay;
    s.timerSay = say;
    // Marks the message as an answer, so that RunDue does not take it off callsLeft.
    s.timerIsReply = true;
    FreshDelay(s);
}

void CCallerBehaviour::FreshDelay(ContestStation& s) {
    if (OnTheAir())
        s.delay = m_callers.InRange(static_cast<int>(SessionSeconds(0.15)),
                                    static_cast<int>(SessionSeconds(1.3)));
}

void CCallerBehaviour::Leave(ContestStation& s, CallerState state) {
    s.present = false;
    m_air.Tune(Id(s), false);
    // The arrivals count the time away from here before the station may come back.
    s.leftAt = Now();
    s.state = state;
    s.timer = -1;
    if (m_nPartner == Id(s)) m_nPartner = -1;
}

void CCallerBehaviour::GiveUp(int id) {
    ContestStation& s = m_stations[static_cast<std::size_t>(id)];
    if (!s.present) return;
    // Must come before callsLeft is used: TransmissionEnded returns early for a station in kInQso
    // and would not let it leave.
    if (m_nPartner == id) DropPartner();
    if (!OnAir(s)) return Leave(s, CallerState::kGone);
    s.callsLeft = 0;  // leaves at the end of it
    s.timer = -1;
}

void CCallerBehaviour::DropPartner() {
    if (m_nPartner < 0) return;
    ContestStation& p = m_stations[static_cast<std::size_t>(m_nPartner)];
    m_nPartner = -1;
    p.state = CallerState::kCalling;
    p.gotExchange = false;
    p.sentExchange = false;
    // Any pending reply is dropped. When called from Ended, the loop at its end then gives the
    // station a new time to call.
    p.timer = -1;
}

int CCallerBehaviour::Answering(const std::string& text, bool& corrected) {
    corrected = false;
    struct Near {
        int index;
        int distance;
        double strengthDb;
    };
    std::vector<Near> near;
    for (std::size_t i = 0; i < m_stations.size(); ++i) {
        const ContestStation& s = m_stations[i];
        if (!s.present) continue;
        // His own call sent: only he answers, if he heard it.
        if (s.call == text) return Heard(s) ? static_cast<int>(i) : -1;
        const int d = CEditAlignment::Distance(s.call, text, 2);
        if (d <= 2 && Heard(s)) near.push_back({static_cast<int>(i), d, s.signal.StrengthDb()});
    }
    // The index settles full ties, which makes the order, and with it the draws below, the same
    // for the same stations.
    std::sort(near.begin(), near.end(), [](const Near& a, const Near& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        if (a.strengthDb != b.strengthDb) return a.strengthDb > b.strengthDb;
        return a.index < b.index;
    });
    // Every caller that heard a call near its own answers, the nearest most
    // often; the first of them is answered, the others say their call twice.
    int target = -1;
    for (const Near& n : near) {
        // With distances 1, 1 and 2 the first two answer with 85 percent and the third with 40. If
        // all decline, the target stays -1.
        if (!m_callers.Chance(n.distance == near.front().distance ? 85 : 40)) continue;
        if (target < 0) {
            target = n.index;
            continue;
        }
        ContestStation& other = m_stations[static_cast<std::size_t>(n.index)];
        ScheduleCall(other, Now() + other.delay);
        // Set after ScheduleCall, which picks its own wording and would overwrite this.
        other.timerSay = Say::kCallTwice;
    }
    // An exact match has returned above, so whoever answers here was called wrongly and gives its
    // call twice.
    corrected = target >= 0;
    return target;
}

void CCallerBehaviour::TransmissionEnded(int id) {
    ContestStation& s = m_stations[static_cast<std::size_t>(id)];
    // lastSaid is what really went out, so an exchange that fell back to the bare call does not
    // count as sent.
    if (s.state == CallerState::kInQso && s.gotExchange &&
        (s.lastSaid == Say::kExchange || s.lastSaid == Say::kCallTwiceExchange))
        s.sentExchange = true;
    if (!s.present || s.state == CallerState::kInQso) return;
    if (s.callsLeft <= 0) {
        Leave(s, CallerState::kGone);
        return;
    }
    // While the operator sends, only a non-listener during a QSO keeps calling. While he is
    // silent, only listeners during a QSO hold back. Ended wakes those that wait.
    const bool hold = m_op.on ? s.listens || m_nPartner < 0 : s.listens && m_nPartner >= 0;
    if (hold) {
        s.state = CallerState::kWaiting;
        return;
    }
    // The next call comes between half a second and just under two seconds later.
    ScheduleCall(
        s, Now() + SessionSeconds(0.5) + m_callers.Below(static_cast<int>(SessionSeconds(1.5))));
}

bool CCallerBehaviour::RunDue(std::int64_t now) {
    bool any = false;
    // Runs before the loop because Join may enlarge m_stations, which would break the iteration.
    if (m_arrivals.Next() >= 0 && m_arrivals.Next() <= now) {
        any = true;
        m_arrivals.DrawNext(now);
        Join(1);
    }
    for (ContestStation& s : m_stations) {
        if (!s.present || s.timer < 0 || s.timer > now || OnAir(s)) continue;
        s.timer = -1;
        any = true;
        // A call that falls due under the operator is dropped, not delayed, and costs none of the
        // caller's calls.
        if (m_op.on && !s.tailEnd && (s.listens || m_nPartner < 0)) {
            if (s.state == CallerState::kCalling) s.state = CallerState::kWaiting;
            continue;
        }
        const int id = Id(s);
        s.lastSaid = m_transmitter.Send(s, id, now);
        s.tailEnd = false;
        if (!s.timerIsReply) --s.callsLeft;
    }
    return any;
}

// Times at or before now are ignored, so RunDue has to handle them first. An arrival time of -1
// drops out the same way, and with nothing planned the result is kNever.
std::int64_t CCallerBehaviour::NextAfter(std::int64_t now) const {
    std::int64_t next = kNever;
    auto consider = [&](std::int64_t t) {
        if (t > now && t < next) next = t;
    };
    for (const ContestStation& s : m_stations)
        if (s.present && s.timer >= 0) consider(s.timer);
    consider(m_arrivals.Next());
    return next;
}
