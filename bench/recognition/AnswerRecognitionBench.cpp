// SPDX-License-Identifier: GPL-3.0-or-later
// How well spoken exchanges are recognised with the grammar made for each
// QSO: synthesised answers of voices kept apart from those the weights were
// tuned on, fed in 10 ms blocks as a microphone gives them.
//
// Tuning voices: espeak-ng en-US+m3, en-GB-x-rp+f2, flite kal (8 kHz).
// Measured voices: the other espeak-ng variants on eight accents, flite
// kal16, awb, rms and slt.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "recognition/CAnswerDecoder.h"
#include "support/SpokenAnswers.h"

namespace {

struct Answer {
    AnswerContext context;
    std::string call;         // as said
    std::string serial;       // as said
    bool bMiscopied = false;  // the call said is none of the callers
    std::vector<std::int16_t> samples;
    std::string voice;
};

const char* const kPrefixes[] = {"K",  "W",  "N",  "KA", "KB", "WA", "DL", "G",  "F",  "I",
                                 "EA", "ON", "PA", "SP", "OK", "JA", "VE", "UA", "9A", "S5",
                                 "OH", "SM", "LY", "YO", "HA", "OE", "VK", "ZL", "LU", "PY"};

std::string RandomCall(std::mt19937& r) {
    const auto pick = [&](int n) { return static_cast<int>(r() % static_cast<unsigned>(n)); };
    std::string call = kPrefixes[pick(30)];
    call += static_cast<char>('0' + pick(10));
    const int letters = 1 + pick(3);
    for (int i = 0; i < letters; ++i) call += static_cast<char>('A' + pick(26));
    return call;
}

// One letter of the suffix heard as another.
std::string Miscopy(const std::string& call, std::mt19937& r) {
    std::string out = call;
    std::size_t at = out.size() - 1 - r() % 2;
    if (out[at] < 'A' || out[at] > 'Z') at = out.size() - 1;
    char c = out[at];
    while (c == out[at]) c = static_cast<char>('A' + r() % 26);
    out[at] = c;
    return out;
}

std::vector<AnswerVoice> Voices(bool bTuning) {
    if (bTuning)
        return {{false, "gmw/en-US", "m3", 165, 45},
                {false, "gmw/en-GB-x-rp", "f2", 175, 55},
                {true, "kal", "", 100, 100}};
    const char* accents[] = {"gmw/en",
                             "gmw/en-US",
                             "gmw/en-GB-x-rp",
                             "gmw/en-029",
                             "gmw/en-GB-scotland",
                             "gmw/en-US-nyc",
                             "gmw/en-GB-x-gbclan",
                             "gmw/en-GB-x-gbcwmd"};
    const char* variants[] = {"m1", "m2", "m4", "m5", "m6", "m7", "f1", "f3"};
    std::vector<AnswerVoice> v;
    for (int i = 0; i < 8; ++i) v.push_back({false, accents[i], variants[i], 160 + 5 * i, 50});
    for (const char* f : {"kal16", "awb", "rms", "slt"}) v.push_back({true, f, "", 100, 100});
    return v;
}

// perVoice answers of each voice; one in five with a miscopied call.
std::vector<Answer> MakeAnswers(bool bTuning, int perVoice) {
    SpokenAnswers spoken;
    std::string error;
    if (!spoken.Open(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return {};
    }
    std::mt19937 r(bTuning ? 11 : 29);
    std::vector<Answer> answers;
    unsigned seed = 1;
    for (const AnswerVoice& voice : Voices(bTuning)) {
        for (int i = 0; i < perVoice; ++i) {
            Answer a;
            a.context.myCall = "DL2XYZ";
            const int callers = 1 + static_cast<int>(r() % 4);
            for (int c = 0; c < callers; ++c) a.context.callers.push_back(RandomCall(r));
            // Calls on the air: a few one letter off each caller, and others.
            for (const std::string& c : a.context.callers)
                for (int k = 0; k < 3; ++k) a.context.knownCalls.push_back(Miscopy(c, r));
            for (int k = 0; k < 30; ++k) a.context.knownCalls.push_back(RandomCall(r));
            const std::string& answered = a.context.callers[r() % a.context.callers.size()];
            a.bMiscopied = i % 5 == 4;
            a.call = answered;
            if (a.bMiscopied) {
                const auto& known = a.context.knownCalls;
                do a.call = Miscopy(answered, r);
                while (std::find(known.begin(), known.end(), a.call) != known.end());
            }
            char serial[8];
            std::snprintf(serial, sizeof serial, "%03u", static_cast<unsigned>(1 + r() % 999));
            a.serial = serial;
            if (!spoken.Say(ExchangeText(a.call, a.serial), voice, seed++, a.samples, error)) {
                std::fprintf(stderr, "%s: %s\n", voice.Label().c_str(), error.c_str());
                continue;
            }
            a.voice = voice.Label();
            answers.push_back(std::move(a));
        }
    }
    return answers;
}

// The process's resident memory, from /proc.
double ResidentMb() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

void BM_AnswerRecognition(benchmark::State& state) {
    const bool bTuning = state.range(0) == 1;
    static std::vector<Answer> sets[2];
    std::vector<Answer>& answers = sets[bTuning ? 1 : 0];
    if (answers.empty()) answers = MakeAnswers(bTuning, bTuning ? 40 : 20);
    const double before = ResidentMb();
    CAnswerDecoder decoder;
    std::string error;
    const DecoderSettings ds;
    if (answers.empty() || !decoder.Open(ds, error)) {
        state.SkipWithError(error.empty() ? "no answers" : error.c_str());
        return;
    }
    int fromAny = 0, anyWrong = 0, fromCaller = 0, callerWrong = 0;
    int listed = 0, callsRight = 0, numbersRight = 0, miscopied = 0, credited = 0, missExact = 0;
    std::vector<double> latencies;
    double decodeSeconds = 0, audioSeconds = 0;
    for (auto _ : state) {
        for (const Answer& a : answers) {
            const AnswerGrammar grammar(a.context);
            const auto t0 = std::chrono::steady_clock::now();
            if (!decoder.Begin(grammar, a.context.myCall, 16000, error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            for (std::size_t at = 0; at < a.samples.size(); at += 160)
                decoder.Feed(a.samples.data() + at,
                             std::min<std::size_t>(160, a.samples.size() - at));
            const auto t1 = std::chrono::steady_clock::now();
            const AnswerResult result = decoder.End();
            const auto t2 = std::chrono::steady_clock::now();
            latencies.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
            decodeSeconds += std::chrono::duration<double>(t2 - t0).count();
            audioSeconds += static_cast<double>(a.samples.size()) / 16000.0;
            if (result.number == a.serial) ++numbersRight;
            if (result.source == CallSource::kAny) {
                ++fromAny;
                if (result.call != a.call) ++anyWrong;
            } else if (result.source == CallSource::kCaller) {
                ++fromCaller;
                if (result.call != a.call) ++callerWrong;
            }
            if (a.bMiscopied) {
                ++miscopied;
                const auto& c = a.context.callers;
                if (std::find(c.begin(), c.end(), result.call) != c.end()) ++credited;
                if (result.call == a.call) ++missExact;
            } else {
                ++listed;
                if (result.call == a.call) ++callsRight;
            }
        }
    }
    // What the decoder took, its model and its searches, with the answers made before.
    const double opened = ResidentMb() - before;
    std::sort(latencies.begin(), latencies.end());
    const auto pct = [](int n, int of) { return of ? 100.0 * n / of : 0.0; };
    state.counters["answers"] = static_cast<double>(answers.size());
    state.counters["calls_pct"] = pct(callsRight, listed);
    state.counters["numbers_pct"] = pct(numbersRight, listed + miscopied);
    state.counters["miscopied_credited_pct"] = pct(credited, miscopied);
    state.counters["miscopied_exact_pct"] = pct(missExact, miscopied);
    // How far the path a call came through tells whether it is right.
    state.counters["wrong_of_caller_calls_pct"] = pct(callerWrong, fromCaller);
    state.counters["wrong_of_any_calls_pct"] = pct(anyWrong, fromAny);
    state.counters["latency_median_ms"] = latencies[latencies.size() / 2];
    state.counters["decoder_mb"] = opened;
    state.counters["realtime_factor"] = decodeSeconds / audioSeconds;
}

}  // namespace

// 0: the measured voices; 1: the tuning voices.
BENCHMARK(BM_AnswerRecognition)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);
