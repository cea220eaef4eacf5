// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CCallerTransmitter.h"

#include <vector>

#include "contest/CContestRandom.h"
#include "contest/CallerTiming.h"
#include "speech/SpokenText.h"

// Builds what a caller says and puts it on the air. AskExchange orders the spoken exchange ahead
// of time, so that Send seldom has to wait for it. Send joins call and exchange clips in the
// processor's input buffer, runs the station's signal processing into room taken from CAir, and
// hands it over with the matching text from SaidText. Start has to come before the first Send, as
// it creates that buffer. The two clocks are references shared with their owner.
CCallerTransmitter::CCallerTransmitter(const ContestSettings& settings, const CSessionRules& rules,
                                       CContestSpeech& speech, CAir& air, SpeechStats& stats,
                                       int& ssbClock, int& fadeClock)
    : m_settings(settings),
      m_rules(rules),
      m_speech(speech),
      m_air(air),
      m_stats(stats),
      m_nSsbClock(ssbClock),
      m_nFadeClock(fadeClock) {}

// The size given here is the same limit Send checks while filling the buffer; raising one without
// the other would overrun it.
bool CCallerTransmitter::Start() {
    m_processor = std::make_unique<CCallProcessor>(kMaxCallerTransmission);
    return m_processor->IsReady();
}

// Takes the longest part between slashes and returns what follows its last digit: "DL/K1ABC/P"
// gives "K1ABC" and then "ABC". With no digit, or nothing after it, the result is empty and the
// arrivals plan no partial.
std::string CCallerTransmitter::PartialOf(const std::string& call) {
    std::string home = call;
    std::size_t longest = 0;
    std::size_t from = 0;
    // Runs one past the end so that the last part is closed like the others. Of parts equally long
    // the first wins.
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

// Pads to three digits, so 7 becomes "007"; 1234 stays as it is.
std::string CCallerTransmitter::Serial3(int serial) {
    std::string digits = std::to_string(serial);
    while (digits.size() < 3) digits.insert(digits.begin(), '0');
    return digits;
}

void CCallerTransmitter::AskExchange(ContestStation& s, std::int64_t now) {
    // The request is kept for as long as the serial is the same, so Send can call this again at no
    // cost.
    if (s.exchangeSerial == s.serial && s.exchange) return;
    const std::string rst = s.record.sends.Get(ExchangeField::kRst);
    // An empty report is caught here because std::stoi would throw on it.
    const std::string report =
        rst == "59" || rst.empty() ? "five nine" : SayDigits(std::stoi(rst), 2);
    std::string text = m_rules.ReportAndSerial(s.record) ? report + " " + SayDigits(s.serial, 3)
                                                         : m_rules.Spoken(s.record);
    // With serial 47 and wrong serial 57 the caller says 57, then "correction", then 47.
    if (s.wrongSerial > 0)
        text =
            report + " " + SayDigits(s.wrongSerial, 3) + ", correction, " + SayDigits(s.serial, 3);
    s.exchange = m_speech.Request(s.voice, text, m_settings.seed ^ CContestRandom::Hash(s.call));
    s.exchangeSerial = s.serial;
    s.exchangeAskedAt = now;
    // Lets Send measure the lead time once for this new request.
    s.exchangeUsed = false;
}

// Returns what was really said, which may be less than timerSay asked for; the behaviour relies on
// this to know whether the exchange went out.
StationSay CCallerTransmitter::Send(ContestStation& s, int id, std::int64_t now) {
    using Say = StationSay;
    // The call file once or twice, a pause between, then the exchange.
    double* in = m_processor->Input();
    int n = 0;
    auto put = [&](const std::vector<std::int16_t>& x) {
        for (std::int16_t v : x) {
            // Samples beyond the limit are cut off without notice.
            if (n >= kMaxCallerTransmission) return;
            in[n++] = static_cast<double>(v);
        }
    };
    auto gap = [&]() {
        for (std::int64_t k = 0; k < SessionSeconds(0.3) && n < kMaxCallerTransmission; ++k)
            in[n++] = 0.0;
    };
    Say say = s.timerSay;
    if (say == Say::kExchange || say == Say::kCallTwiceExchange) {
        // Normally finds the request made on arrival, and asks anew only if the serial differs.
        AskExchange(s, now);
        if (m_speech.Wait(s.exchange)) ++m_stats.waits;
        if (!s.exchangeUsed) {
            const std::int64_t lead = now - s.exchangeAskedAt;
            // Keeps the shortest time any exchange had between request and first use; -1 or less
            // than 0 stands for none yet.
            if (m_stats.leastLead < 0 || lead < m_stats.leastLead) m_stats.leastLead = lead;
            s.exchangeUsed = true;
        }
        // Without its speech a caller can only say its call.
        if (s.exchange->failed) say = say == Say::kExchange ? Say::kCall : Say::kCallTwice;
    }
    const std::vector<std::int16_t>* call = &s.samples;
    if (say == Say::kPartial) {
        s.partialNext = false;
        if (m_speech.Wait(s.partialClip)) ++m_stats.waits;
        call = &s.partialClip->samples;
    } else if (say == Say::kAgain) {
        if (m_speech.Wait(s.againClip)) ++m_stats.waits;
        call = &s.againClip->samples;
    } else if (s.callClip && say != Say::kExchange) {
        if (m_speech.Wait(s.callClip)) ++m_stats.waits;
        call = &s.callClip->samples;
    }
    if (say != Say::kExchange) put(*call);
    if (say == Say::kCallTwice || say == Say::kCallTwiceExchange) {
        gap();
        put(*call);
    }
    if (say == Say::kCallTwiceExchange) gap();
    if (say == Say::kExchange || say == Say::kCallTwiceExchange) put(s.exchange->samples);
    // An empty clip still yields one sample of silence, so the transmission has a length.
    if (n == 0) in[n++] = 0.0;

    // The same processing as a pileup station's call, on the session's own
    // clock runs.
    std::int16_t* out = m_air.Room(id, static_cast<std::size_t>(n));
    s.signal.Process(*m_processor, out, n, m_settings.ssb, m_nSsbClock, m_nFadeClock);

    const std::string spoken = s.voice.engine + ":" + s.voice.name;
    std::string voice = s.callClip || s.file.empty() ? spoken : s.file;
    // A caller from a file that adds a spoken exchange is labelled with both, as
    // "file+engine:name"; the exchange alone carries only the spoken voice.
    if (!s.callClip && !s.file.empty() && say != Say::kCall && say != Say::kCallTwice &&
        say != Say::kAgain)
        voice = say == Say::kExchange ? spoken : s.file + "+" + spoken;
    m_air.Send(id, now, static_cast<std::size_t>(n), s.signal.Gain(),
               AirTransmission{0, 0, s.call, SaidText(s, say), voice, 0});
    return say;
}

std::string CCallerTransmitter::SaidText(const ContestStation& s, StationSay say) const {
    std::string exchange = m_rules.ReportAndSerial(s.record)
                               ? s.record.sends.Get(ExchangeField::kRst) + " " + Serial3(s.serial)
                               : m_rules.Text(s.record);
    // Must match the speech from AskExchange: report 59, wrong serial 57 and serial 47 give "59
    // 057 047".
    if (s.wrongSerial > 0)
        exchange = s.record.sends.Get(ExchangeField::kRst) + " " + Serial3(s.wrongSerial) + " " +
                   Serial3(s.serial);
    switch (say) {
        case StationSay::kCall:
            return s.call;
        case StationSay::kCallTwice:
            return s.call + " " + s.call;
        case StationSay::kExchange:
            return exchange;
        case StationSay::kAgain:
            return "AGN?";
        case StationSay::kPartial:
            return PartialOf(s.call);
        case StationSay::kCallTwiceExchange:
            return s.call + " " + s.call + " " + exchange;
    }
    return "";
}
