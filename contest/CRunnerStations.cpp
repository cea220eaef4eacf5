// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CRunnerStations.h"

#include <algorithm>

#include "contest/CCallerTransmitter.h"
#include "contest/CallerCharacter.h"
#include "contest/CallerTiming.h"
#include "speech/SpokenText.h"

namespace {

// Puts other running stations on the band, each with a caller of his own, and turns their turns
// into sound. The field says who arrives, moves or leaves, RunDue passes this on to the slots and
// the behaviour, and Say picks clip and text for a turn, which Transmit sends and logs. Ids below
// Slots() are runners; a runner's caller has the runner's id plus Slots(). Start has to succeed
// first, as it sets the world, the behaviour and the processor the rest uses.
constexpr std::uint32_t kRunnerStream = 0x72756E73u;

}  // namespace

CRunnerStations::CRunnerStations(const ContestSettings& settings, const CSessionRules& rules,
                                 CContestSpeech& speech, CAir& band, CAir& log)
    : m_settings(settings),
      m_rules(rules),
      m_speech(speech),
      m_band(band),
      m_log(log),
      m_field(settings.band, settings.seed),
      m_random(settings.seed, kRunnerStream) {
    // A count of zero or less in the settings leaves the number to the activity.
    m_field.SetCount(settings.runners > 0 ? settings.runners
                                          : CRunnerField::CountForActivity(settings.activity));
}

bool CRunnerStations::Start(CWorldCallers* world, CRunningBehaviour& behaviour,
                            std::string& error) {
    if (!world) {
        error = "running stations need the station world (--stations scp)";
        return false;
    }
    m_pWorld = world;
    m_pBehaviour = &behaviour;
    // One processor serves all transmissions, its buffer sized for the longest allowed.
    m_processor = std::make_unique<CCallProcessor>(kMaxCallerTransmission);
    if (!m_processor->IsReady()) {
        error = "out of memory";
        return false;
    }
    m_slots.resize(static_cast<std::size_t>(Slots()));
    // The bottom of the segment is only a starting value; Arrive and DrawCaller set the real
    // frequency before they turn a transmitter on.
    for (int i = 0; i < Transmitters(); ++i)
        m_band.Join(static_cast<double>(m_settings.band.fromHz));
    m_field.Populate();
    for (const SRunnerSpot& spot : m_field.Runners()) {
        // Runners there from the start take the same way in as later ones, at sample 0. Arrive
        // does not look at the kind of change, so it is not set.
        SRunnerEvent e;
        e.id = spot.id;
        e.toHz = spot.hz;
        Arrive(e, 0);
    }
    return true;
}

// Gives -1 for a runner who got no slot, for instance because every transmitter was busy; RunDue
// then passes over his later moves and his leaving.
int CRunnerStations::SlotOf(int spot) const {
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].spot == spot) return static_cast<int>(i);
    return -1;
}

// Null for a free slot and for a caller's id, which lies beyond the slots.
const ContestStation* CRunnerStations::Runner(int id) const {
    if (id < 0 || id >= static_cast<int>(m_slots.size()) || m_slots[std::size_t(id)].spot < 0)
        return nullptr;
    return &m_slots[static_cast<std::size_t>(id)].station;
}

int CRunnerStations::SerialNow(const ContestStation& s, std::int64_t now) const {
    // Samples become hours of the day: a session begun at hour 5 stands at 5.5 after 1800 seconds.
    const double hours = m_settings.hour + static_cast<double>(now) / kSessionRate / 3600;
    // The larger value keeps the count from falling back: if the rate gives 40 but his last QSO
    // left nextSerial at 42, he sends 42.
    return std::max(s.rate.SerialAt(hours), s.nextSerial);
}

std::shared_ptr<SpeechClip> CRunnerStations::Speak(SSlot& slot, const std::string& text) {
    // The seed depends on call and text, so the same phrase of the same station is requested with
    // the same seed each time.
    return m_speech.Request(slot.station.voice, text,
                            m_settings.seed ^ CContestRandom::Hash(slot.station.call + text));
}

// Gives a new runner a free slot, a station from the world, his standing phrases and his rhythm.
// An empty spot is not enough for a slot to be free: a runner who has just left may still be on
// the air or active in the behaviour.
void CRunnerStations::Arrive(const SRunnerEvent& e, std::int64_t now) {
    int id = -1;
    for (std::size_t i = 0; i < m_slots.size() && id < 0; ++i)
        if (m_slots[i].spot < 0 && !m_band.On(static_cast<int>(i)) &&
            !m_pBehaviour->Active(static_cast<int>(i)))
            id = static_cast<int>(i);
    if (id < 0) return;  // every transmitter busy: he does not come
    SSlot& slot = m_slots[static_cast<std::size_t>(id)];
    slot = SSlot{};
    ContestStation& s = slot.station;
    // The spot is set only after this, so a failure leaves the slot free.
    if (!m_pWorld->TakeNext(s) || !s.signal.Prepare()) return;
    slot.spot = e.id;
    DrawCallerCharacter(m_random, s.signal.Shifter(), m_settings.ssb, m_settings.drift,
                        m_settings.qsb);
    s.signal.Keep();
    // Runners are the band's loud stations.
    s.signal.SetStrength(-m_random.Below(7));
    s.rate = DrawStationRate(0, m_random.Draw(), 32767);
    s.voice.speed = m_random.InRange(90, 125);
    const std::string call = SpellCallSign(s.call);
    // These four phrases hold no serial number, so they can be requested now and used for as long
    // as he stays.
    slot.cq = Speak(slot, "CQ contest, " + call + ", " + call + ", contest");
    slot.tu = Speak(slot, "thank you, " + call);
    slot.qrz = Speak(slot, "QRZ? " + call);
    slot.before = Speak(slot, "worked before, " + call);
    m_band.SetFrequency(id, static_cast<double>(e.toHz));
    m_band.Tune(id, true);
    SRunnerRhythm rhythm;
    // Each runner draws his own gap and reaction time, so that they do not all call in step.
    rhythm.cqGap = m_random.InRange(static_cast<int>(SessionSeconds(1.5)),
                                    static_cast<int>(SessionSeconds(4)));
    rhythm.reaction = m_random.InRange(static_cast<int>(SessionSeconds(0.3)),
                                       static_cast<int>(SessionSeconds(1.0)));
    m_pBehaviour->Arrive(id, s.call, rhythm, now, id + Slots());
}

// Spoken and written forms come from the same serial, so the log agrees with the sound. The record
// is copied because the exchange depends on the serial passed in, not on the one stored.
std::string CRunnerStations::ExchangeText(const ContestStation& s, int serial, bool spoken) const {
    StationRecord r = s.record;
    if (m_rules.ReportAndSerial(r)) {
        return spoken ? "five nine " + SayDigits(serial, 3)
                      : "59 " + CCallerTransmitter::Serial3(serial);
    }
    r.sends = m_rules.StationSends(r, serial);
    return spoken ? m_rules.Spoken(r) : m_rules.Text(r);
}

// Replaces the slot's caller with a new station and requests both sides of the contact at once,
// ahead of the turns that need them. If it fails before the signal is prepared, Say finds that out
// and sends nothing for the caller.
void CRunnerStations::DrawCaller(SSlot& slot, int id, std::int64_t now) {
    slot.caller = ContestStation{};
    ContestStation& c = slot.caller;
    if (!m_pWorld->TakeNext(c) || !c.signal.Prepare()) return;
    DrawCallerCharacter(m_random, c.signal.Shifter(), m_settings.ssb, m_settings.drift,
                        m_settings.qsb);
    c.signal.Keep();
    // Fainter than the runners, and not quite on their frequency.
    c.signal.SetStrength(-12 - m_random.Below(16));
    // Taking off Slots() gives the runner he calls; a runner on 14200000 gets a caller within 150
    // Hz of that.
    m_band.SetFrequency(id, m_band.Frequency(id - Slots()) + m_random.InRange(-150, 150));
    m_band.Tune(id, true);
    c.serial = m_random.InRange(1, 1500);
    // Set whatever the contest; where the rules want another exchange, ExchangeText puts that into
    // its own copy.
    c.record.sends.Set(ExchangeField::kRst, "59");
    c.record.sends.Set(ExchangeField::kSerial, std::to_string(c.serial));
    const std::uint32_t seed = m_settings.seed ^ CContestRandom::Hash(c.call);
    slot.callerCall = m_speech.Request(c.voice, SpellCallSign(c.call), seed);
    // One more than the seed of the call, so the two clips do not share a seed.
    slot.callerExchange = m_speech.Request(c.voice, ExchangeText(c, c.serial, true), seed + 1);
    // Kept because the count may have gone on by the time he answers; the text sent then has to
    // name the number in this clip.
    slot.toCallerSerial = SerialNow(slot.station, now);
    slot.toCaller = Speak(
        slot, SpellCallSign(c.call) + ", " + ExchangeText(slot.station, slot.toCallerSerial, true));
}

void CRunnerStations::Say(int id, RunnerSay say, std::int64_t now) {
    if (id >= Slots()) {
        SSlot& slot = m_slots[static_cast<std::size_t>(id - Slots())];
        // A caller is drawn only when he gives his call, so the exchange that follows comes from
        // the same station.
        if (say == RunnerSay::kCallerCall) DrawCaller(slot, id, now);
        ContestStation& c = slot.caller;
        if (!c.signal.Prepared()) return;
        if (say == RunnerSay::kCallerCall)
            Transmit(c, id, slot.callerCall, c.call, now);
        else
            Transmit(c, id, slot.callerExchange, ExchangeText(c, c.serial, false), now);
        return;
    }
    SSlot& slot = m_slots[static_cast<std::size_t>(id)];
    ContestStation& s = slot.station;
    std::shared_ptr<SpeechClip> clip;
    std::string text;
    switch (say) {
        case RunnerSay::kCq:
            clip = slot.cq, text = "CQ " + s.call;
            break;
        case RunnerSay::kTu:
            clip = slot.tu, text = "TU " + s.call;
            // The last contact in the behaviour's list is taken as the one this TU closes, so it
            // has to be there before the turn is sent. The serial was stored when the exchange
            // went out.
            if (!m_pBehaviour->Worked().empty()) {
                StationQso q;
                q.call = s.call;
                q.serial = s.serial;
                q.heardCall = m_pBehaviour->Worked().back().heardCall;
                q.heardSerial = m_pBehaviour->Worked().back().heardSerial;
                q.atSample = now;
                q.sent = s.record.sends;
                m_worked.push_back(q);
            }
            // His QSO count goes on.
            s.nextSerial = SerialNow(s, now) + 1;
            break;
        case RunnerSay::kQrz:
            clip = slot.qrz, text = "QRZ " + s.call;
            break;
        case RunnerSay::kWorkedBefore:
            clip = slot.before, text = "WB " + s.call;
            break;
        case RunnerSay::kExchangeToCaller:
            // Asked with his serial when the caller came.
            clip = slot.toCaller;
            text = slot.caller.call + " " + ExchangeText(s, slot.toCallerSerial, false);
            // Transmit reads the clip without a null test, so there has to be one.
            if (!clip) clip = slot.tu;
            break;
        case RunnerSay::kTuCaller:
            clip = slot.tu, text = "TU " + s.call;
            s.nextSerial = SerialNow(s, now) + 1;
            break;
        case RunnerSay::kCallerCall:
        case RunnerSay::kCallerExchange:
            return;
        case RunnerSay::kExchange: {
            // Sending an exchange does not advance the count; that waits for the TU.
            s.serial = SerialNow(s, now);
            if (m_rules.ReportAndSerial(s.record)) {
                s.record.sends.Set(ExchangeField::kRst, "59");
                s.record.sends.Set(ExchangeField::kSerial, std::to_string(s.serial));
            } else {
                s.record.sends = m_rules.StationSends(s.record, s.serial);
            }
            // Kept by serial, so repeating the same number reuses its clip. Arrive empties the map
            // with the rest of the slot.
            std::shared_ptr<SpeechClip>& exchange = slot.exchanges[s.serial];
            if (!exchange)
                exchange = Speak(slot, SpellCallSign(m_settings.mycall) + ", " +
                                           ExchangeText(s, s.serial, true));
            clip = exchange;
            text = m_settings.mycall + " " + ExchangeText(s, s.serial, false);
            break;
        }
    }
    Transmit(s, id, clip, text, now);
}

// Runs a clip through the station's signal chain straight into the band's buffer, then puts it on
// the air and into the log. The clip is waited for first, because its samples are read right
// after.
void CRunnerStations::Transmit(ContestStation& s, int id, const std::shared_ptr<SpeechClip>& clip,
                               const std::string& text, std::int64_t now) {
    m_speech.Wait(clip);
    double* in = m_processor->Input();
    int n = 0;
    // Speech longer than the processor's buffer is cut off.
    for (std::int16_t v : clip->samples) {
        if (n >= kMaxCallerTransmission) break;
        in[n++] = static_cast<double>(v);
    }
    // An empty clip still makes a transmission of one silent sample.
    if (n == 0) in[n++] = 0.0;
    std::int16_t* out = m_band.Room(id, static_cast<std::size_t>(n));
    s.signal.Process(*m_processor, out, n, m_settings.ssb, m_nSsbClock, m_nFadeClock);
    AirTransmission t{
        0, 0, s.call, text, s.voice.engine + ":" + s.voice.name, 0, s.signal.StrengthDb()};
    m_band.Send(id, now, static_cast<std::size_t>(n), s.signal.Gain(), t);
    // Send got the start and length as arguments; the log entry needs them in the record. Starting
    // at 1000 with 500 samples it ends at 1500.
    t.start = now;
    t.end = now + n;
    t.frequencyHz = m_band.Frequency(id);
    m_log.Log(t);
}

// Carries out a move that RunDue put off because he was sending. Zero means that no move is
// waiting.
void CRunnerStations::TransmissionEnded(int id) {
    if (id >= Slots()) return;  // a caller's
    SSlot& slot = m_slots[static_cast<std::size_t>(id)];
    if (slot.moveTo > 0) {
        m_band.SetFrequency(id, static_cast<double>(slot.moveTo));
        slot.moveTo = 0;
    }
}

bool CRunnerStations::RunDue(std::int64_t now) {
    // Once a sample: the clock runs its parts again while any did something.
    if (now % kSessionRate != 0 || now == m_nLastRun) return false;
    // Remembered so that a second call at the same sample does nothing and the clock can go on.
    m_nLastRun = now;
    bool any = false;
    std::vector<SRunnerEvent> due;
    // Events put off earlier come before the new ones, so a runner's changes keep their order. The
    // swap also empties m_deferred, which the loop fills again.
    due.swap(m_deferred);
    for (const SRunnerEvent& e : m_field.Advance(static_cast<double>(now) / kSessionRate))
        due.push_back(e);
    for (const SRunnerEvent& e : due) {
        const int id = SlotOf(e.id);
        // A runner in the middle of a contact neither moves nor leaves; the event is tried again a
        // second later.
        if (id >= 0 && e.change != ERunnerChange::Arrived && m_pBehaviour->Busy(id)) {
            m_deferred.push_back(e);
            continue;
        }
        any = true;
        if (e.change == ERunnerChange::Arrived) {
            Arrive(e, now);
        } else if (id >= 0 && e.change == ERunnerChange::Left) {
            // Frees the slot for Arrive, which still waits until the transmitter and the behaviour
            // are done with it.
            m_slots[static_cast<std::size_t>(id)].spot = -1;
            m_pBehaviour->Leave(id);
        } else if (id >= 0) {
            // Changing the frequency now would shift a transmission already under way, so
            // TransmissionEnded does it.
            if (m_band.On(id))
                m_slots[static_cast<std::size_t>(id)].moveTo = e.toHz;
            else
                m_band.SetFrequency(id, static_cast<double>(e.toHz));
            m_pBehaviour->Moved(id, now);
        }
    }
    return any;
}

// The next full second strictly after now: both 2.0 and 2.5 seconds give 3.
std::int64_t CRunnerStations::NextAfter(std::int64_t now) const {
    // The field is looked at once a second.
    return (now / kSessionRate + 1) * kSessionRate;
}
