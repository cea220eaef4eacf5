// SPDX-License-Identifier: GPL-3.0-or-later
#include "stations/CRunningBehaviour.h"

#include <cmath>

namespace {

// One in this many times a runner who worked the operator says so.
constexpr int kWorkedBeforeShare = 30;

}  // namespace

// The seed is multiplied and offset, so that even seed 0 starts the stream from a nonzero state.
// The same seed gives the same rolls in the same order, so an added or dropped Roll() changes what
// all runners do afterwards.
CRunningBehaviour::CRunningBehaviour(const CAir& band, IRunnerVoice& voice,
                                     const CSampleClock& clock, std::string mycall,
                                     std::uint64_t seed, int rate)
    : m_band(band),
      m_voice(voice),
      m_clock(clock),
      m_strMycall(std::move(mycall)),
      m_state(seed * 0x9E3779B97F4A7C15ull + 0x72756E6Eull),
      m_nRate(rate) {}

// Grows the table on demand, new entries being off. Growing may move the entries, so a reference
// from here must not be kept across a call with a higher id. The id must not be negative.
CRunningBehaviour::SRunner& CRunningBehaviour::At(int id) {
    if (id >= static_cast<int>(m_runners.size()))
        m_runners.resize(static_cast<std::size_t>(id) + 1);
    return m_runners[static_cast<std::size_t>(id)];
}

int CRunningBehaviour::Roll() {
    // splitmix64: the runners' own stream, apart from the callers'.
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // The remainder is taken while the value is still unsigned, so the result cannot be negative.
    return static_cast<int>((z ^ (z >> 31)) % 100);
}

void CRunningBehaviour::Arrive(int id, const std::string& call, const SRunnerRhythm& rhythm,
                               std::int64_t now, int callerId) {
    SRunner& r = At(id);
    // A reused transmitter starts blank: old timers go, and so does the memory of having worked
    // the operator. The QSOs in m_worked stay.
    r = SRunner{};
    r.call = call;
    r.rhythm = rhythm;
    r.caller = callerId;
    if (callerId >= 0) {
        if (callerId >= static_cast<int>(m_ownerOf.size()))
            m_ownerOf.resize(static_cast<std::size_t>(callerId) + 1, -1);
        // This entry lets TransmissionEnded tell a caller's transmitter from a runner's.
        m_ownerOf[static_cast<std::size_t>(callerId)] = id;
    }
    r.state = EState::kListening;
    // Not all at once: each starts somewhere in his own cycle.
    Schedule(id, RunnerSay::kCq, now + rhythm.cqGap * Roll() / 100);
}

void CRunningBehaviour::Leave(int id) {
    SRunner& r = At(id);
    if (m_nPartner == id) m_nPartner = -1;
    r.timer = -1;
    r.callerTimer = -1;
    r.withCaller = false;
    // While he is still on the air he stays kLeaving, and TransmissionEnded turns him off at the
    // end of it. The range check covers an id the band has no transmitter for.
    r.state = id < m_band.Transmitters() && m_band.On(id) ? EState::kLeaving : EState::kOff;
}

void CRunningBehaviour::Moved(int id, std::int64_t now) {
    SRunner& r = At(id);
    if (r.state == EState::kOff || r.state == EState::kLeaving) return;
    if (m_nPartner == id) m_nPartner = -1;
    r.state = EState::kListening;
    r.callerTimer = -1;
    r.withCaller = false;
    Schedule(id, RunnerSay::kCq, now + 2 * r.rhythm.cqGap);
}

bool CRunningBehaviour::Busy(int id) const {
    if (id >= static_cast<int>(m_runners.size())) return false;
    const EState s = m_runners[static_cast<std::size_t>(id)].state;
    return s == EState::kAnswering || s == EState::kWaiting || s == EState::kClosing;
}

bool CRunningBehaviour::WithCaller(int id) const {
    return id < static_cast<int>(m_runners.size()) &&
           m_runners[static_cast<std::size_t>(id)].withCaller;
}

// Commits the runner to one side and plans his exchange. The state stays kAnswering until that
// transmission ends, and until it starts a second call can still change his choice. Turning to his
// own caller gives up the operator as partner.
void CRunningBehaviour::Answer(int id, bool toCaller, std::int64_t at) {
    SRunner& r = At(id);
    r.state = EState::kAnswering;
    r.withCaller = toCaller;
    if (toCaller && m_nPartner == id) m_nPartner = -1;
    if (!toCaller) m_nPartner = id;
    Schedule(id, toCaller ? RunnerSay::kExchangeToCaller : RunnerSay::kExchange, at);
}

void CRunningBehaviour::CallerEnded(int callerId) {
    const int id = m_ownerOf[static_cast<std::size_t>(callerId)];
    SRunner& r = At(id);
    const std::int64_t answer = m_clock.Now() + r.rhythm.reaction;
    if (r.callerSay == RunnerSay::kCallerCall) {
        if (m_band.On(id)) return;  // he called over the runner: unheard
        if (r.state == EState::kListening) {
            Answer(id, true, answer);
        } else if (r.state == EState::kAnswering && !r.withCaller && r.timer >= 0 && Roll() < 40) {
            // Both called him; he took the other.
            Answer(id, true, r.timer);
        }
    } else if (r.state == EState::kWaiting && r.withCaller) {
        // The caller's exchange is complete. When the thanks end, TransmissionEnded puts the
        // runner back to listening and plans his next CQ.
        r.state = EState::kClosing;
        Schedule(id, RunnerSay::kTuCaller, answer);
    }
}

bool CRunningBehaviour::Active(int id) const {
    return id < static_cast<int>(m_runners.size()) &&
           m_runners[static_cast<std::size_t>(id)].state != EState::kOff;
}

// A runner has a single timer, so planning something replaces whatever was planned before.
void CRunningBehaviour::Schedule(int id, RunnerSay say, std::int64_t at) {
    SRunner& r = At(id);
    r.timer = at;
    r.timerSay = say;
}

bool CRunningBehaviour::Hears(int id, const HeardMessage& message) const {
    return std::fabs(m_band.Frequency(id) - message.frequencyHz) <= kHearsWithinHz &&
           m_band.Heard(id, message.start);
}

void CRunningBehaviour::Begins(const HeardMessage& message) {
    // A runner who hears someone start calling waits for the end of it.
    for (int id = 0; id < static_cast<int>(m_runners.size()); ++id) {
        SRunner& r = m_runners[static_cast<std::size_t>(id)];
        // Listening with the timer at -1 means he is holding back. Ended must plan his CQ again,
        // or he would stay silent.
        if (r.state == EState::kListening && r.timer >= 0 && !m_band.On(id) &&
            std::fabs(m_band.Frequency(id) - message.frequencyHz) <= kHearsWithinHz)
            r.timer = -1;
    }
}

void CRunningBehaviour::Ended(const HeardMessage& message) {
    const std::int64_t now = message.end;
    for (int id = 0; id < static_cast<int>(m_runners.size()); ++id) {
        SRunner& r = m_runners[static_cast<std::size_t>(id)];
        if (r.state == EState::kOff || r.state == EState::kLeaving) continue;
        if (!Hears(id, message)) {
            // He held back for a message he did not hear after all, so he goes on with his CQ.
            if (r.state == EState::kListening && r.timer < 0)
                Schedule(id, RunnerSay::kCq, now + r.rhythm.reaction);
            continue;
        }
        const std::int64_t answer = now + r.rhythm.reaction;
        const bool himself = message.kind == HeardKind::kMyCall ||
                             (message.kind == HeardKind::kCall && message.text == m_strMycall);
        // A timer still set means the exchange to his caller has not begun. If the operator wins
        // the roll, he gets his answer at the time already planned; otherwise nothing changes.
        if (himself && r.state == EState::kAnswering && r.withCaller && r.timer >= 0) {
            // His own caller called too: he picks one, the operator more often.
            if (Roll() < 60) Answer(id, false, r.timer);
        } else if (himself && (r.state == EState::kListening ||
                               (r.state == EState::kWaiting && !r.withCaller))) {
            // The roll comes last, so only a listening runner who has worked the operator uses one
            // up.
            if (r.workedOperator && r.state == EState::kListening && Roll() < kWorkedBeforeShare) {
                r.state = EState::kClosing;
                Schedule(id, RunnerSay::kWorkedBefore, answer);
                continue;
            }
            // Answers, or sends his exchange again to one who calls again.
            Answer(id, false, answer);
        } else if (message.kind == HeardKind::kExchange && r.state == EState::kWaiting &&
                   !r.withCaller) {
            r.state = EState::kClosing;
            const std::string& text = message.text;
            // The call must be followed by a space or the end of the text: for a runner K1AB,
            // "K1ABC 59 001" matches four characters, but the next is C, so it is not for him.
            const bool forHim = text.compare(0, r.call.size(), r.call) == 0 &&
                                (text.size() == r.call.size() || text[r.call.size()] == ' ');
            if (forHim) {
                r.workedOperator = true;
                // Logged as soon as the exchange ends, before his TU is sent.
                m_worked.push_back(SRunnerQso{id, m_strMycall, message.serial, now});
            }
            Schedule(id, forHim ? RunnerSay::kTu : RunnerSay::kQrz, answer);
        } else if (r.state == EState::kListening && r.timer < 0) {
            // He held back for this message, so he calls again after his reaction time and not
            // after a whole CQ gap.
            Schedule(id, RunnerSay::kCq, answer);
        }
    }
}

void CRunningBehaviour::TransmissionEnded(int id) {
    // A caller's transmitter has no runner state to advance; its end is an event for the runner
    // who owns it.
    if (id < static_cast<int>(m_ownerOf.size()) && m_ownerOf[static_cast<std::size_t>(id)] >= 0)
        return CallerEnded(id);
    SRunner& r = At(id);
    const std::int64_t now = m_clock.Now();
    switch (r.state) {
        case EState::kLeaving:
            r.state = EState::kOff;
            break;
        case EState::kAnswering:
            r.state = EState::kWaiting;
            // This CQ is the limit on his waiting: at 8000 samples a second it falls due 64000
            // samples from now, unless an exchange replaces it first.
            Schedule(id, RunnerSay::kCq, now + static_cast<std::int64_t>(kWaitSeconds * m_nRate));
            if (r.withCaller) {
                r.callerSay = RunnerSay::kCallerExchange;
                r.callerTimer = now + r.rhythm.reaction;
            }
            break;
        case EState::kClosing:
        case EState::kWaiting:
        case EState::kListening:
            // Only a CQ draws a caller. He starts one to almost two reaction times later: with a
            // reaction of 4000 samples and a roll of 50, after 6000.
            if (r.saying == RunnerSay::kCq && r.caller >= 0 && Roll() < kOwnCallerShare) {
                r.callerSay = RunnerSay::kCallerCall;
                r.callerTimer = now + r.rhythm.reaction + r.rhythm.reaction * Roll() / 100;
            }
            r.state = EState::kListening;
            r.withCaller = false;
            if (m_nPartner == id) m_nPartner = -1;
            Schedule(id, RunnerSay::kCq, now + r.rhythm.cqGap);
            break;
        case EState::kOff:
            break;
    }
}

void CRunningBehaviour::SessionEnds() {
    // Only what is planned is dropped; transmissions already under way are not touched here.
    for (SRunner& r : m_runners) r.timer = r.callerTimer = -1;
}

// Starts everything due by now and tells whether anything started. Each runner has two independent
// timers, his own and his caller's, and the caller's is looked at first, so that a call starting
// now can hold back the runner's CQ.
bool CRunningBehaviour::RunDue(std::int64_t now) {
    bool any = false;
    for (int id = 0; id < static_cast<int>(m_runners.size()); ++id) {
        SRunner& r = m_runners[static_cast<std::size_t>(id)];
        if (r.callerTimer >= 0 && r.callerTimer <= now && !m_band.On(r.caller)) {
            r.callerTimer = -1;
            any = true;
            // The runner hears him start and waits for the end of it.
            if (r.callerSay == RunnerSay::kCallerCall && r.state == EState::kListening)
                r.timer = -1;
            m_voice.Say(r.caller, r.callerSay, now);
        }
        // A timer that falls due while he is still transmitting is kept, and is tried again on a
        // later call.
        if (r.timer < 0 || r.timer > now || m_band.On(id)) continue;
        // His own caller still calling: he hears him out before he answers.
        const bool answer =
            r.timerSay == RunnerSay::kExchange || r.timerSay == RunnerSay::kExchangeToCaller;
        if (answer && r.caller >= 0 && m_band.On(r.caller) && r.callerSay == RunnerSay::kCallerCall)
            continue;
        // Cleared before he speaks: Ended and CallerEnded take a timer of -1 as the sign that his
        // answer is already going out.
        r.timer = -1;
        any = true;
        if (r.timerSay == RunnerSay::kCq) {
            // Nobody answered his exchange: he is free again.
            if (m_nPartner == id) m_nPartner = -1;
            r.state = EState::kListening;
            r.withCaller = false;
        }
        // Remembered for TransmissionEnded, which needs to know whether a CQ has just ended.
        r.saying = r.timerSay;
        m_voice.Say(id, r.timerSay, now);
    }
    return any;
}

// Gives the earliest timer strictly after now, or kNever. Overdue timers that RunDue had to put
// off are not reported, so they wait for a call made for some other reason.
std::int64_t CRunningBehaviour::NextAfter(std::int64_t now) const {
    std::int64_t next = kNever;
    for (const SRunner& r : m_runners) {
        if (r.timer > now && r.timer < next) next = r.timer;
        if (r.callerTimer > now && r.callerTimer < next) next = r.callerTimer;
    }
    return next;
}
