// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/SpokenAnswers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>

#include "recognition/CResampler.h"
#include "recognition/PhoneticWords.h"
#include "speech/CFliteSynth.h"
#include "speech/CSpeechSynth.h"

namespace {

// Turns text into 16 kHz test recordings. Open readies both engines, which are function-local
// statics shared by every SpokenAnswers object, and must succeed before Say is called. Say
// synthesises with the chosen engine, resamples if needed, levels the speech and lays it over
// noise. ExchangeText builds spoken wording that can be passed to Say.
CSpeechSynth& Espeak() {
    static CSpeechSynth synth;
    return synth;
}
CFliteSynth& Flite() {
    static CFliteSynth synth;
    return synth;
}

}  // namespace

std::string AnswerVoice::Label() const {
    std::string s = (bFlite ? "flite:" : "espeak:") + name;
    if (!variant.empty()) s += "+" + variant;
    return s + "@" + std::to_string(nRate) + "/" + std::to_string(nPitch);
}

int SpokenAnswers::Open(std::string& error) {
    if (m_bOpen) return 1;
    // If either engine fails, m_bOpen stays false, so a later call tries both again.
    if (!Espeak().Open(error) || !Flite().Open(error)) return 0;
    m_bOpen = true;
    return 1;
}

int SpokenAnswers::Say(const std::string& text, const AnswerVoice& voice, unsigned seed,
                       std::vector<std::int16_t>& samples, std::string& error) {
    std::vector<short> raw;
    int rate = 0;
    if (voice.bFlite) {
        CFliteSynth::Voice v{voice.name, voice.nRate, voice.nPitch};
        if (!Flite().Speak(text, v, seed, raw, rate, error)) return 0;
    } else {
        CSpeechSynth::Voice v{voice.name, voice.variant, voice.nRate, voice.nPitch, 50};
        if (!Espeak().Speak(text, v, seed, raw, error)) return 0;
        rate = Espeak().SampleRate();
    }
    std::vector<std::int16_t> speech;
    if (rate == 16000) {
        speech.assign(raw.begin(), raw.end());
    } else {
        CResampler resampler(rate, 16000);
        // Room for the converted input plus the filter tail that Flush adds; the buffer is then
        // cut to the count really written.
        speech.resize(resampler.MaxOut(raw.size()) + resampler.MaxOut(resampler.Taps()));
        std::size_t n = resampler.Process(raw.data(), raw.size(), speech.data());
        n += resampler.Flush(speech.data() + n);
        speech.resize(n);
    }
    // Starting at 1 keeps the division below defined for silent or empty speech. A peak of 8000
    // gives a gain of 2.
    int peak = 1;
    for (std::int16_t s : speech) peak = std::max(peak, std::abs(static_cast<int>(s)));
    const double gain = 16000.0 / peak;
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, 33.0);
    const std::size_t pad = 4800;
    samples.assign(pad + speech.size() + pad, 0);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double v = noise(random);
        // Noise runs under the speech too, so a sum can pass the levelled peak; the clamp stops
        // the cast from wrapping.
        if (i >= pad && i - pad < speech.size()) v += gain * speech[i - pad];
        samples[i] = static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
    }
    return 1;
}

std::string ExchangeText(const std::string& call, const std::string& serial) {
    std::string out;
    for (const std::string& w : CallWords(call)) out += w + " ";
    out += "five nine";
    // Serial "012" adds three separate words; an empty one ends the text at "five nine".
    for (char c : serial) out += " " + SymbolWord(c);
    return out;
}

std::vector<std::string> SplitWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}
