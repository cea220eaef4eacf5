// SPDX-License-Identifier: GPL-3.0-or-later
// How clearly each installed espeak-ng voice says a caller's call and
// exchange, as a spoken caller of the session says them: the call in the
// phonetic alphabet, then "five nine" and a serial of three digits, in the
// session's texts and its voices' variants, speeds and pitches, at the
// engine's own rate (resampled to the model's 16 kHz), decoded by the
// recogniser with a grammar of any call and an exchange, so that nothing
// listed helps a voice along. Every voice says the same calls with the same
// variants, speeds and pitches. A voice passes when its words are right at
// least as often as the least clear of the English accents the session's
// callers speak (kMargin below it); its whole calls and serials are shown
// beside.
//
// Prints one row per voice, best first; VOXHIVE_VOICE_SAYINGS (default 24)
// sets how many calls each voice says, VOXHIVE_VOICES (a comma list) limits
// the voices.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "contest/CContestSpeech.h"
#include "contest/CStationWorld.h"
#include "contest/VoiceTable.h"
#include "recognition/CAnswerDecoder.h"
#include "recognition/PhoneticWords.h"
#include "speech/CCallAudioShaper.h"
#include "speech/CSpeechSynth.h"
#include "speech/SpokenText.h"
#include "training/CEditAlignment.h"
#include "world/CountryVoices.h"
#include "world/MasterScp.h"

namespace {

// The English accents DrawContestVoice gives a caller.
const char* const kEnglish[] = {"gmw/en", "gmw/en-US", "gmw/en-GB-x-rp", "gmw/en-GB-scotland",
                                "gmw/en-029"};
// Points of words right a voice may be below the least clear English accent.
constexpr double kMargin = 3.0;
constexpr std::size_t kThreads = 4;

struct Saying {
    std::string call;
    std::string serial;  // three digits, as said
    std::vector<std::int16_t> samples;
};

struct VoiceScore {
    std::string voice;
    int said = 0;  // sayings the voice could make
    int symbols = 0, symbolErrors = 0, calls = 0, serials = 0;
    double Words() const { return symbols ? 100.0 - 100.0 * symbolErrors / symbols : 0; }
    double Calls() const { return said ? 100.0 * calls / said : 0; }
    double Serials() const { return said ? 100.0 * serials / said : 0; }
};

// Calls of the shape the grammar's any call takes (one to three symbols, a
// digit, one to four letters), drawn from the contest stations.
std::vector<std::string> DrawCalls(int n) {
    std::ifstream in(std::string(CStationWorld::kSystemFolder) + "/MASTER.SCP");
    std::stringstream text;
    text << in.rdbuf();
    const MasterScp scp = ParseMasterScp(text.str());
    const std::regex shape("[A-Z0-9]{1,3}[0-9][A-Z]{1,4}");
    std::vector<std::string> fit;
    for (const std::string& c : scp.calls)
        if (std::regex_match(c, shape)) fit.push_back(c);
    std::vector<std::string> out;
    std::mt19937 r(33);
    for (int i = 0; i < n && !fit.empty(); ++i) out.push_back(fit[r() % fit.size()]);
    return out;
}

// One text in the voice, at the engine's own rate, levelled as a call file
// is; false when the voice cannot say it.
bool Say(CSpeechSynth& espeak, const ContestVoice& voice, const std::string& text,
         std::uint32_t seed, std::vector<std::int16_t>& out) {
    std::vector<short> speech;
    std::string error;
    if (!espeak.Speak(text, EspeakVoice(voice), seed, speech, error) || speech.empty())
        return false;
    int peak = 1;
    for (short v : speech) peak = std::max(peak, std::abs(static_cast<int>(v)));
    for (short v : speech)
        out.push_back(static_cast<std::int16_t>(v * CCallAudioShaper::kTargetPeak / peak));
    return true;
}

// A quiet band between the parts, so the recogniser hears a start and an end.
void AppendFloor(std::vector<std::int16_t>& out, double seconds, int rate, std::mt19937& r) {
    std::normal_distribution<double> floor(0, 30);
    const auto n = static_cast<std::size_t>(seconds * rate);
    for (std::size_t i = 0; i < n; ++i) out.push_back(static_cast<std::int16_t>(floor(r)));
}

std::string Symbols(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += WordSymbol(w) ? WordSymbol(w) : '?';
    return out;
}

void Score(CAnswerDecoder& decoder, const Saying& s, int rate, VoiceScore& score,
           std::mutex& mutex) {
    static const AnswerGrammar grammar(AnswerContext{});
    std::string error;
    if (!decoder.Begin(grammar, "", rate, error)) return;
    // 10 ms blocks, as a microphone gives them.
    const std::size_t block = static_cast<std::size_t>(rate / 100);
    for (std::size_t at = 0; at < s.samples.size(); at += block)
        decoder.Feed(s.samples.data() + at, std::min(block, s.samples.size() - at));
    const AnswerResult r = decoder.End();
    const std::string said = s.call + "59" + s.serial;
    const int errors = CEditAlignment::Distance(said, Symbols(r.words), CEditAlignment::kMaxLimit);
    std::lock_guard<std::mutex> lock(mutex);
    score.symbols += static_cast<int>(said.size());
    score.symbolErrors += std::min<int>(errors, static_cast<int>(said.size()));
    score.calls += r.call == s.call;
    score.serials += r.number == s.serial;
}

std::vector<std::string> VoicesToMeasure(const CSpeechSynth& espeak) {
    std::vector<std::string> voices;
    if (const char* only = std::getenv("VOXHIVE_VOICES")) {
        std::stringstream list(only);
        for (std::string v; std::getline(list, v, ',');) voices.push_back(v);
        return voices;
    }
    for (const std::string& id : espeak.Installed())
        if (id.rfind("!v/", 0) != 0 && id.rfind("mb/", 0) != 0) voices.push_back(id);
    return voices;
}

std::string CountriesOf(const std::string& voice) {
    std::string out;
    for (const CountryVoiceShare& row : CountryVoiceTable()) {
        if (row.voice != voice) continue;
        if (!out.empty()) out += ' ';
        out += row.prefix;
        if (row.percent < 100) out += "(" + std::to_string(row.percent) + "%)";
    }
    return out.empty() ? "-" : out;
}

void BM_CountryVoices(benchmark::State& state) {
    if (!CStationWorld::Installed("")) {
        state.SkipWithError("hamradio-files is not installed");
        return;
    }
    const char* env = std::getenv("VOXHIVE_VOICE_SAYINGS");
    const int sayings = env ? std::max(1, std::atoi(env)) : 24;
    CSpeechSynth espeak;
    std::string error;
    if (!espeak.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<std::string> calls = DrawCalls(sayings);
    std::vector<std::string> voices = VoicesToMeasure(espeak);
    for (const char* e : kEnglish)
        if (std::find(voices.begin(), voices.end(), e) == voices.end()) voices.push_back(e);
    std::vector<VoiceScore> scores(voices.size());
    for (auto _ : state) {
        // Made here one voice after another (espeak-ng has one state); each
        // voice decoded once made, by a decoder of its own so that no voice's
        // figure depends on the one before (the decoder's mean normalisation
        // carries over) or on the threads' timing.
        std::mutex mutex;
        std::vector<std::vector<Saying>> said(voices.size());
        std::size_t made = 0;  // voices made
        std::condition_variable more;
        std::vector<std::thread> workers;
        for (std::size_t t = 0; t < kThreads; ++t) {
            workers.emplace_back([&, t] {
                for (std::size_t v = t; v < voices.size(); v += kThreads) {
                    {
                        std::unique_lock<std::mutex> lock(mutex);
                        more.wait(lock, [&] { return made > v; });
                    }
                    CAnswerDecoder decoder;
                    std::string why;
                    if (!decoder.Open({}, why)) return;
                    for (const Saying& s : said[v])
                        Score(decoder, s, espeak.SampleRate(), scores[v], mutex);
                    said[v].clear();
                    said[v].shrink_to_fit();
                }
            });
        }
        const int rate = espeak.SampleRate();
        for (std::size_t v = 0; v < voices.size(); ++v) {
            scores[v].voice = voices[v];
            for (int i = 0; i < sayings; ++i) {
                // The same variant, speed and pitch for saying i of every voice.
                CContestRandom random(2027, static_cast<std::uint32_t>(i));
                const ContestVoice voice = DrawEspeakVoice(voices[v], random);
                Saying s;
                s.call = calls[static_cast<std::size_t>(i) % calls.size()];
                const int serial = 1 + static_cast<int>(CContestRandom::Hash(s.call) % 999);
                char digits[8];
                std::snprintf(digits, sizeof digits, "%03d", serial);
                s.serial = digits;
                std::mt19937 r(static_cast<unsigned>(i));
                AppendFloor(s.samples, 0.3, rate, r);
                const std::uint32_t seed = 7 + static_cast<std::uint32_t>(i);
                bool ok = Say(espeak, voice, SpellCallSign(s.call), seed, s.samples);
                AppendFloor(s.samples, 0.4, rate, r);
                ok = ok && Say(espeak, voice, "five nine " + SayDigits(serial, 3), seed, s.samples);
                AppendFloor(s.samples, 0.3, rate, r);
                if (!ok) continue;
                ++scores[v].said;
                said[v].push_back(std::move(s));
            }
            std::lock_guard<std::mutex> lock(mutex);
            made = v + 1;
            more.notify_all();
        }
        for (std::thread& w : workers) w.join();
    }
    double englishWords = 101, englishCalls = 101, englishSerials = 101;
    for (const VoiceScore& s : scores) {
        if (std::find(std::begin(kEnglish), std::end(kEnglish), s.voice) == std::end(kEnglish))
            continue;
        englishWords = std::min(englishWords, s.Words());
        englishCalls = std::min(englishCalls, s.Calls());
        englishSerials = std::min(englishSerials, s.Serials());
    }
    std::sort(scores.begin(), scores.end(),
              [](const VoiceScore& a, const VoiceScore& b) { return a.Words() > b.Words(); });
    std::printf(
        "%d sayings a voice; the least clear English accent: words %.1f %%, calls "
        "%.1f %%, serials %.1f %%; a voice passes with words from %.1f %%\n",
        sayings, englishWords, englishCalls, englishSerials, englishWords - kMargin);
    std::printf("%-22s %7s %7s %8s  %-5s %s\n", "voice", "words%", "calls%", "serials%", "pass",
                "countries in the table");
    int passed = 0;
    for (const VoiceScore& s : scores) {
        const bool pass = s.said == sayings && s.Words() >= englishWords - kMargin;
        passed += pass;
        std::printf("%-22s %7.1f %7.1f %8.1f  %-5s %s\n", s.voice.c_str(), s.Words(), s.Calls(),
                    s.Serials(),
                    s.said < sayings ? "fails"
                    : pass           ? "yes"
                                     : "no",
                    CountriesOf(s.voice).c_str());
    }
    std::fflush(stdout);
    state.counters["voices"] = static_cast<double>(scores.size());
    state.counters["passed"] = passed;
    state.counters["english_words_min_pct"] = englishWords;
}

}  // namespace

BENCHMARK(BM_CountryVoices)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
