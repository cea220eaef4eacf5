// SPDX-License-Identifier: GPL-3.0-or-later
#include "talk/SpokenAction.h"

#include "recognition/CResampler.h"

// Serves both ends of a spoken transmission, live or from a script, and keeps no state. Before
// decoding, the session's stations are sorted into those active now and the rest, for the grammar
// to be built from. Afterwards the recognised kind is mapped to a session action, and the voice is
// brought to the session's rate to go with it.
AnswerContext SpokenContext(const ContestSnapshot& snapshot, const std::string& myCall,
                            const std::vector<SpokenField>& exchange) {
    AnswerContext context;
    context.myCall = myCall;
    context.exchange = exchange;
    for (const CallerView& c : snapshot.callers) {
        const bool now =
            c.transmitting || c.state == CallerState::kCalling || c.state == CallerState::kInQso;
        (now ? context.callers : context.knownCalls).push_back(c.call);
    }
    return context;
}

// Built in a local, so action is untouched when the result is kNone.
bool SpokenAction(const AnswerResult& result, ContestAction& action) {
    ContestAction a;
    switch (result.kind) {
        case AnswerKind::kCall:
            a.kind = ContestActionKind::kCall;
            a.text = result.call;
            break;
        case AnswerKind::kExchange:
            a.kind = ContestActionKind::kExchange;
            // Only the call goes into the action; the numbers he spoke stay in heard.
            a.text = result.call;
            break;
        case AnswerKind::kAgain:
            a.kind = ContestActionKind::kAgn;
            break;
        case AnswerKind::kQrz:
            a.kind = ContestActionKind::kQrz;
            break;
        case AnswerKind::kCq:
            a.kind = ContestActionKind::kCq;
            break;
        case AnswerKind::kThanks:
            a.kind = ContestActionKind::kTu;
            break;
        case AnswerKind::kMyCall:
            a.kind = ContestActionKind::kMyCall;
            break;
        case AnswerKind::kNone:
            return false;
    }
    a.heard = result.text;
    action = std::move(a);
    return true;
}

std::shared_ptr<const std::vector<std::int16_t>> AirSamples(const std::vector<std::int16_t>& said,
                                                            int rate, int sessionRate) {
    auto air = std::make_shared<std::vector<std::int16_t>>();
    // The length is rounded to the nearest sample, so rate must not be zero: 1001 samples from
    // 16000 to 8000 Hz make 501.
    const std::size_t length = static_cast<std::size_t>(
        (static_cast<std::uint64_t>(said.size()) * static_cast<std::uint64_t>(sessionRate) +
         static_cast<std::uint64_t>(rate / 2)) /
        static_cast<std::uint64_t>(rate));
    if (rate == sessionRate) {
        *air = said;
    } else {
        CResampler down(rate, sessionRate);
        // Room for the samples and for the filter's tail, which Flush adds after them.
        air->resize(down.MaxOut(said.size()) + down.MaxOut(static_cast<std::size_t>(down.Taps())));
        std::size_t n = down.Process(said.data(), said.size(), air->data());
        n += down.Flush(air->data() + n);
        air->resize(n);
    }
    // The filter may give a little more or less than the exact length; the end is cut or filled
    // with silence.
    air->resize(length, 0);
    return air;
}
