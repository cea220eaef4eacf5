// SPDX-License-Identifier: GPL-3.0-or-later
#include "talk/CSpokenScript.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "recognition/CResampler.h"
#include "talk/RecordingFile.h"
#include "talk/SpokenAction.h"

CSpokenScript::CSpokenScript(std::string folder, std::string myCall, int sessionRate)
    : m_folder(std::move(folder)), m_myCall(std::move(myCall)), m_nSessionRate(sessionRate) {}

int CSpokenScript::Open(const DecoderSettings& settings, std::string& error) {
    m_settings = settings;
    return m_decoder.Open(settings, error);
}

bool CSpokenScript::Fail(const ContestSnapshot& snapshot, const std::string& text) {
    m_problems.push_back({snapshot.position, text});
    return false;
}

bool CSpokenScript::Resolve(const ContestSnapshot& snapshot, ContestAction& action) {
    ++m_nSpoken;
    const std::string name = action.text;
    Recording rec;
    std::string error;
    if (!ReadRecording(m_folder + "/" + name, rec, error)) return Fail(snapshot, error);
    if (!m_decoder.Begin(AnswerGrammar(SpokenContext(snapshot, m_myCall)), m_myCall, rec.rate,
                         error))
        return Fail(snapshot, name + ": " + error);
    // In 10 ms blocks, as a microphone gives them.
    const std::size_t step = static_cast<std::size_t>(std::max(1, rec.rate / 100));
    for (std::size_t at = 0; at < rec.samples.size(); at += step)
        m_decoder.Feed(rec.samples.data() + at, std::min(step, rec.samples.size() - at));
    const AnswerResult result = m_decoder.End();
    ContestAction spoken;
    if (!IsSureAnswer(result, m_settings.minConfidence) || !SpokenAction(result, spoken)) {
        char why[160];
        if (result.text.empty())
            std::snprintf(why, sizeof why, "%s: nothing recognised; not sent", name.c_str());
        else
            std::snprintf(why, sizeof why, "%s: \"%s\" recognised at %.2f only; not sent",
                          name.c_str(), result.text.c_str(), result.confidence);
        return Fail(snapshot, why);
    }
    // On the air as long as he spoke, to the sample.
    auto air = std::make_shared<std::vector<std::int16_t>>();
    const std::size_t length = static_cast<std::size_t>(
        (static_cast<std::uint64_t>(rec.samples.size()) * static_cast<std::uint64_t>(m_nSessionRate) +
         static_cast<std::uint64_t>(rec.rate / 2)) /
        static_cast<std::uint64_t>(rec.rate));
    if (rec.rate == m_nSessionRate) {
        *air = std::move(rec.samples);
    } else {
        CResampler down(rec.rate, m_nSessionRate);
        air->resize(down.MaxOut(rec.samples.size()) +
                    down.MaxOut(static_cast<std::size_t>(down.Taps())));
        std::size_t n = down.Process(rec.samples.data(), rec.samples.size(), air->data());
        n += down.Flush(air->data() + n);
        air->resize(n);
    }
    air->resize(length, 0);
    spoken.voice = std::move(air);
    spoken.voiceName = name;
    action = std::move(spoken);
    ++m_nRecognised;
    return true;
}
