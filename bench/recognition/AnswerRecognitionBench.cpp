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
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "AnswerSets.h"
#include "recognition/CAnswerDecoder.h"
#include "recognition/CVoiceEnrolment.h"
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

// perVoice answers of each voice; one in five with a miscopied call.
std::vector<Answer> MakeAnswers(const std::vector<AnswerVoice>& voices, unsigned setSeed,
                                int perVoice, unsigned firstSeed = 1) {
    SpokenAnswers spoken;
    std::string error;
    if (!spoken.Open(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return {};
    }
    std::mt19937 r(setSeed);
    std::vector<Answer> answers;
    unsigned seed = firstSeed;
    for (const AnswerVoice& voice : voices) {
        for (int i = 0; i < perVoice; ++i) {
            Answer a;
            a.context.myCall = "DL2XYZ";
            a.bMiscopied = i % 5 == 4;
            a.call = DrawCallers(r, a.context, a.bMiscopied);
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

void BM_AnswerRecognition(benchmark::State& state) {
    const bool bTuning = state.range(0) == 1;
    static std::vector<Answer> sets[2];
    std::vector<Answer>& answers = sets[bTuning ? 1 : 0];
    if (answers.empty())
        answers = MakeAnswers(Voices(bTuning), bTuning ? 11 : 29, bTuning ? 40 : 20);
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
    DecodeTimes times;
    // Answers under the threshold are not sent: how many of the wrong ones
    // that stops, and how many right ones it holds back.
    int right = 0, wrong = 0, rightMarked = 0, wrongMarked = 0;
    for (auto _ : state) {
        for (const Answer& a : answers) {
            TimedResult timed;
            if (!DecodeTimed(decoder, a.context, a.samples, timed, error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            times.Add(timed);
            const AnswerResult& result = timed.result;
            if (result.number == a.serial) ++numbersRight;
            const bool marked = !IsSureAnswer(result, ds.minConfidence);
            if (result.call == a.call && result.number == a.serial) {
                ++right;
                rightMarked += marked;
            } else {
                ++wrong;
                wrongMarked += marked;
            }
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
    const auto pct = [](int n, int of) { return of ? 100.0 * n / of : 0.0; };
    state.counters["answers"] = static_cast<double>(answers.size());
    state.counters["calls_pct"] = pct(callsRight, listed);
    state.counters["numbers_pct"] = pct(numbersRight, listed + miscopied);
    state.counters["miscopied_credited_pct"] = pct(credited, miscopied);
    state.counters["miscopied_exact_pct"] = pct(missExact, miscopied);
    // How far the path a call came through tells whether it is right.
    state.counters["wrong_of_caller_calls_pct"] = pct(callerWrong, fromCaller);
    state.counters["wrong_of_any_calls_pct"] = pct(anyWrong, fromAny);
    state.counters["wrong_marked_pct"] = pct(wrongMarked, wrong);
    state.counters["right_marked_pct"] = pct(rightMarked, right);
    state.counters["latency_median_ms"] = times.MedianAfterReleaseMs();
    state.counters["decoder_mb"] = opened;
    state.counters["realtime_factor"] = times.RealtimeFactor();
}

struct Score {
    int calls = 0, numbers = 0, listed = 0, all = 0;
    double CallsPct() const { return listed ? 100.0 * calls / listed : 0.0; }
    double NumbersPct() const { return all ? 100.0 * numbers / all : 0.0; }
};

// The calls (of answers whose call is listed) and numbers decoded right.
Score Decode(CAnswerDecoder& decoder, const std::vector<Answer>& answers) {
    Score sc;
    std::string error;
    for (const Answer& a : answers) {
        if (!decoder.Begin(AnswerGrammar(a.context), a.context.myCall, 16000, error)) continue;
        for (std::size_t at = 0; at < a.samples.size(); at += 160)
            decoder.Feed(a.samples.data() + at, std::min<std::size_t>(160, a.samples.size() - at));
        const AnswerResult r = decoder.End();
        ++sc.all;
        if (r.number == a.serial) ++sc.numbers;
        if (!a.bMiscopied) {
            ++sc.listed;
            if (r.call == a.call) ++sc.calls;
        }
    }
    return sc;
}

// The voice the stock model does worst on among the measured ones, enrolled
// with its 30 prompts; its fresh answers decoded before and after.
void BM_VoiceEnrolment(benchmark::State& state) {
    std::string error;
    CAnswerDecoder stock;
    if (!stock.Open({}, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<AnswerVoice> voices = Voices(false);
    const std::vector<Answer> survey = MakeAnswers(voices, 29, 20);
    AnswerVoice worst;
    double worstPct = 101;
    for (const AnswerVoice& v : voices) {
        std::vector<Answer> mine;
        for (const Answer& a : survey)
            if (a.voice == v.Label()) mine.push_back(a);
        const double pct = Decode(stock, mine).CallsPct();
        std::printf("stock %-28s calls %5.1f %%\n", v.Label().c_str(), pct);
        if (pct < worstPct) {
            worstPct = pct;
            worst = v;
        }
    }
    SpokenAnswers spoken;
    if (!spoken.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::string folder = (std::filesystem::temp_directory_path() / "voxhive-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string target = folder + "/voice/model";
    const std::vector<Answer> fresh = MakeAnswers({worst}, 31, 50, 5000);
    Score before, after;
    double adaptSeconds = 0;
    for (auto _ : state) {
        CVoiceEnrolment enrolment(1);
        for (std::size_t i = 0; i < enrolment.Prompts().size(); ++i) {
            std::vector<std::int16_t> samples;
            if (!spoken.Say(enrolment.Prompts()[i].text, worst, 9000 + static_cast<unsigned>(i),
                            samples, error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            enrolment.Record(i, std::move(samples));
        }
        const auto t0 = std::chrono::steady_clock::now();
        if (!enrolment.Adapt(error, target)) {
            state.SkipWithError(error.c_str());
            break;
        }
        adaptSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        DecoderSettings ds;
        ds.adaptedModelDir = target;
        CAnswerDecoder adapted;
        if (!adapted.Open(ds, error) || !adapted.IsAdapted()) {
            state.SkipWithError(adapted.AdaptedModelProblem().c_str());
            break;
        }
        before = Decode(stock, fresh);
        after = Decode(adapted, fresh);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::printf("enrolled %s\n", worst.Label().c_str());
    state.counters["fresh_answers"] = before.all;
    state.counters["calls_before_pct"] = before.CallsPct();
    state.counters["calls_after_pct"] = after.CallsPct();
    state.counters["numbers_before_pct"] = before.NumbersPct();
    state.counters["numbers_after_pct"] = after.NumbersPct();
    state.counters["adapt_seconds"] = adaptSeconds;
}

}  // namespace

BENCHMARK(BM_VoiceEnrolment)->Iterations(1)->Unit(benchmark::kSecond);

// 0: the measured voices; 1: the tuning voices.
BENCHMARK(BM_AnswerRecognition)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);
