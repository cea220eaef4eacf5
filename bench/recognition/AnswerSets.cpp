// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnswerSets.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// Supplies the recognition benchmarks with random calls, voices and timed decoding. DrawCallers
// uses RandomCall and Miscopy to fill a context and choose the call to be spoken; DecodeTimed
// later runs the decoder on the spoken samples, and DecodeTimes collects its timings. Calls are
// drawn from the generator passed in, so the same seed and the same order of draws repeat a set.
const char* const kPrefixes[] = {"K",  "W",  "N",  "KA", "KB", "WA", "DL", "G",  "F",  "I",
                                 "EA", "ON", "PA", "SP", "OK", "JA", "VE", "UA", "9A", "S5",
                                 "OH", "SM", "LY", "YO", "HA", "OE", "VK", "ZL", "LU", "PY"};

}  // namespace

std::string RandomCall(std::mt19937& r) {
    const auto pick = [&](int n) { return static_cast<int>(r() % static_cast<unsigned>(n)); };
    // 30 is the length of kPrefixes and must change with it, or the index can run past the table.
    std::string call = kPrefixes[pick(30)];
    call += static_cast<char>('0' + pick(10));
    const int letters = 1 + pick(3);
    for (int i = 0; i < letters; ++i) call += static_cast<char>('A' + pick(26));
    return call;
}

std::string Miscopy(const std::string& call, std::mt19937& r) {
    std::string out = call;
    // Picks the last character or the one before. In K1A the latter is the digit, so the next line
    // falls back to the final A. The call must have at least two characters and end in a letter.
    std::size_t at = out.size() - 1 - r() % 2;
    if (out[at] < 'A' || out[at] > 'Z') at = out.size() - 1;
    // Starting from the old letter makes the loop draw at least once and repeat until the letter
    // differs.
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
    // Pairs accent and variant by index, so both arrays need eight entries; the fourth value runs
    // from 160 to 195.
    for (int i = 0; i < 8; ++i) v.push_back({false, accents[i], variants[i], 160 + 5 * i, 50});
    for (const char* f : {"kal16", "awb", "rms", "slt"}) v.push_back({true, f, "", 100, 100});
    return v;
}

double ResidentMb() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    // Counts pages of 4096 bytes: 25600 pages give 100 MB. A failed read leaves 0.
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

std::string DrawCallers(std::mt19937& r, AnswerContext& context, bool bMiscopied) {
    const int callers = 1 + static_cast<int>(r() % 4);
    // Appends without clearing, so the context should arrive with empty lists. Four callers lead
    // to 12 near calls and 30 others, 42 in knownCalls.
    for (int c = 0; c < callers; ++c) context.callers.push_back(RandomCall(r));
    // Calls on the air: a few one letter off each caller, and others.
    for (const std::string& c : context.callers)
        for (int k = 0; k < 3; ++k) context.knownCalls.push_back(Miscopy(c, r));
    for (int k = 0; k < 30; ++k) context.knownCalls.push_back(RandomCall(r));
    const std::string& answered = context.callers[r() % context.callers.size()];
    std::string call = answered;
    if (bMiscopied) {
        const auto& known = context.knownCalls;
        // Draws again while the miscopied call is one already in knownCalls.
        do call = Miscopy(answered, r);
        while (std::find(known.begin(), known.end(), call) != known.end());
    }
    return call;
}

bool DecodeTimed(CAnswerDecoder& decoder, const AnswerContext& context,
                 const std::vector<std::int16_t>& samples, TimedResult& out, std::string& error) {
    // Built before the clock starts, so making the grammar is not in decodeSeconds.
    const AnswerGrammar grammar(context);
    const auto t0 = std::chrono::steady_clock::now();
    if (!decoder.Begin(grammar, context.myCall, 16000, error)) return false;
    // 160 samples are 10 ms at 16 kHz; the last block may be shorter, as 400 samples go in as 160,
    // 160 and 80.
    for (std::size_t at = 0; at < samples.size(); at += 160)
        decoder.Feed(samples.data() + at, std::min<std::size_t>(160, samples.size() - at));
    // The release: the result with its confidence from here.
    const auto t1 = std::chrono::steady_clock::now();
    out.result = decoder.End();
    const auto t2 = std::chrono::steady_clock::now();
    out.afterReleaseMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
    out.decodeSeconds = std::chrono::duration<double>(t2 - t0).count();
    out.audioSeconds = static_cast<double>(samples.size()) / 16000.0;
    return true;
}

void DecodeTimes::Add(const TimedResult& t) {
    afterReleaseMs.push_back(t.afterReleaseMs);
    decodeSeconds += t.decodeSeconds;
    audioSeconds += t.audioSeconds;
}

double DecodeTimes::MedianAfterReleaseMs() const {
    if (afterReleaseMs.empty()) return 0;
    std::vector<double> sorted = afterReleaseMs;
    std::sort(sorted.begin(), sorted.end());
    // For an even count this is the upper middle value: index 2 of four.
    return sorted[sorted.size() / 2];
}
