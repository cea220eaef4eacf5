// SPDX-License-Identifier: GPL-3.0-or-later
// How well spoken answers are recognised when the operator sends a contest's
// own exchange after the call: CQ WW's report and zone, the ARRL DX
// contest's report and state or power, NAQP's name and state. His exchange is
// drawn as the contest draws a station's; each field is said in one of the
// ways the grammar takes, picked at random (a serial: three digits). The
// voices are the twelve the answer benchmark measures, none used for tuning.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "AnswerSets.h"
#include "recognition/CAnswerDecoder.h"
#include "recognition/ExchangeWords.h"
#include "recognition/PhoneticWords.h"
#include "rules/ContestRegistry.h"
#include "rules/ExchangeDraw.h"
#include "support/SpokenAnswers.h"

namespace {

struct ExchangeAnswer {
    AnswerContext context;
    std::string call;                 // as said
    std::vector<std::string> values;  // the exchange as said, as typed
    bool bMiscopied = false;
    std::vector<std::int16_t> samples;
};

// Operators on several continents for CQ WW and the DX side of the ARRL
// contest, in the US and Canada for its other side and for NAQP.
std::vector<StationRecord> Operators(bool bNorthAmerica) {
    if (bNorthAmerica)
        return {{"K1XYZ", "United States", "K", "NA", 5, 8, {}},
                {"W6XYZ", "United States", "K", "NA", 3, 6, {}},
                {"N9XYZ", "United States", "K", "NA", 4, 7, {}},
                {"K0XYZ", "United States", "K", "NA", 4, 7, {}},
                {"VE3XYZ", "Canada", "VE", "NA", 4, 4, {}},
                {"W4XYZ", "United States", "K", "NA", 5, 8, {}}};
    return {{"DL2XYZ", "Fed. Rep. of Germany", "DL", "EU", 14, 28, {}},
            {"JA1XYZ", "Japan", "JA", "AS", 25, 45, {}},
            {"VK2XYZ", "Australia", "VK", "OC", 30, 59, {}},
            {"PY2XYZ", "Brazil", "PY", "SA", 11, 15, {}},
            {"ZS6XYZ", "South Africa", "ZS", "AF", 38, 57, {}},
            {"UA9XYZ", "Asiatic Russia", "UA9", "AS", 17, 30, {}}};
}

std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

std::vector<ExchangeAnswer> MakeExchangeAnswers(const std::string& contestId, unsigned setSeed,
                                                int perVoice) {
    const ContestDefinition* contest = FindContest(contestId);
    SpokenAnswers spoken;
    std::string error;
    if (!contest || !spoken.Open(error)) return {};
    std::vector<StationRecord> ops = Operators(contestId == "naqp");
    if (contestId == "arrldx")
        for (const StationRecord& s : Operators(true)) ops.push_back(s);
    std::mt19937 r(setSeed);
    std::vector<ExchangeAnswer> answers;
    unsigned seed = 1;
    for (const AnswerVoice& voice : Voices(false)) {
        for (int i = 0; i < perVoice; ++i) {
            ExchangeAnswer a;
            StationRecord me = ops[r() % ops.size()];
            const Exchange own = DrawExchange(*contest, me, static_cast<std::uint32_t>(r()), 1);
            a.context.myCall = me.call;
            a.context.exchange = OwnExchangeWords(contest->sends(me), own);
            a.bMiscopied = i % 5 == 4;
            a.call = DrawCallers(r, a.context, a.bMiscopied);
            // A pause between fields, as the contest's exchange is said,
            // but none between the report and a zone.
            std::string text = Joined(CallWords(a.call));
            for (const SpokenField& f : a.context.exchange) {
                SpokenChoice c;
                if (f.IsNumber()) {
                    char serial[8];
                    std::snprintf(serial, sizeof serial, "%03u",
                                  static_cast<unsigned>(1 + r() % 999));
                    c = {CallWords(serial), serial, 1};
                } else {
                    c = f.choices[r() % f.choices.size()];
                }
                const bool joins = f.IsNumber() || f.field == ExchangeField::kCqZone ||
                                   f.field == ExchangeField::kItuZone;
                text += (joins || f.field == ExchangeField::kRst ? " " : ", ") + Joined(c.words);
                a.values.push_back(c.value);
            }
            if (!spoken.Say(text, voice, seed++, a.samples, error)) {
                std::fprintf(stderr, "%s: %s\n", voice.Label().c_str(), error.c_str());
                continue;
            }
            answers.push_back(std::move(a));
        }
    }
    return answers;
}

void BM_ContestExchangeRecognition(benchmark::State& state) {
    const char* const ids[] = {"cqww", "arrldx", "naqp", "wpx"};
    const std::string id = ids[state.range(0)];
    state.SetLabel(id);
    std::vector<ExchangeAnswer> answers = MakeExchangeAnswers(id, 41, 20);
    CAnswerDecoder decoder;
    std::string error;
    const DecoderSettings ds;
    if (answers.empty() || !decoder.Open(ds, error)) {
        state.SkipWithError(error.empty() ? "no answers" : error.c_str());
        return;
    }
    // The words of every exchange learnt before, as a session learns his at
    // its start.
    for (ExchangeAnswer& a : answers) decoder.LearnExchange(a.context.exchange);
    int listed = 0, callsRight = 0, exchangeRight = 0, bothRight = 0, miscopied = 0, credited = 0;
    int fieldsRight = 0, fields = 0, sure = 0;
    DecodeTimes times;
    for (auto _ : state) {
        for (const ExchangeAnswer& a : answers) {
            TimedResult timed;
            if (!DecodeTimed(decoder, a.context, a.samples, timed, error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            times.Add(timed);
            const AnswerResult& result = timed.result;
            const bool exchange = result.fields == a.values;
            exchangeRight += exchange;
            for (std::size_t f = 0; f < a.values.size(); ++f, ++fields)
                fieldsRight += f < result.fields.size() && result.fields[f] == a.values[f];
            sure += IsSureAnswer(result, ds.minConfidence);
            if (a.bMiscopied) {
                ++miscopied;
                const auto& c = a.context.callers;
                if (std::find(c.begin(), c.end(), result.call) != c.end()) ++credited;
            } else {
                ++listed;
                callsRight += result.call == a.call;
                bothRight += result.call == a.call && exchange;
            }
        }
    }
    const auto pct = [](int n, int of) { return of ? 100.0 * n / of : 0.0; };
    const int all = static_cast<int>(answers.size());
    state.counters["answers"] = all;
    state.counters["calls_pct"] = pct(callsRight, listed);
    state.counters["exchange_pct"] = pct(exchangeRight, all);
    state.counters["fields_pct"] = pct(fieldsRight, fields);
    state.counters["call_and_exchange_pct"] = pct(bothRight, listed);
    state.counters["miscopied_credited_pct"] = pct(credited, miscopied);
    state.counters["sure_pct"] = pct(sure, all);
    state.counters["latency_median_ms"] = times.MedianAfterReleaseMs();
    state.counters["realtime_factor"] = times.RealtimeFactor();
}

}  // namespace

// 0: CQ WW, 1: ARRL DX (both sides), 2: NAQP; 3: WPX's report and serial,
// the same calls and voices for a comparison.
BENCHMARK(BM_ContestExchangeRecognition)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
