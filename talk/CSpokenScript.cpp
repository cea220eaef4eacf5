// SPDX-License-Identifier: GPL-3.0-or-later
#include "talk/CSpokenScript.h"

#include <algorithm>
#include <cstdio>

#include "platform/ShownText.h"
#include "talk/RecordingFile.h"
#include "talk/SpokenAction.h"

// Turns a recording named by a script into the action its words stand for, through the same
// grammar, confidence test and resampling as live talk. Open comes first: it readies the decoder
// and keeps the settings whose threshold Resolve judges by. Resolve replaces the action whole on
// success; on failure it leaves it as it was and notes a problem at the snapshot's position.
CSpokenScript::CSpokenScript(std::string folder, std::string myCall, int sessionRate)
    : m_folder(std::move(folder)), m_myCall(std::move(myCall)), m_nSessionRate(sessionRate) {}

int CSpokenScript::Open(const DecoderSettings& settings, std::string& error) {
    m_settings = settings;
    return m_decoder.Open(settings, error);
}

void CSpokenScript::SetExchange(std::vector<SpokenField> exchange) {
    // The decoder gets the words before the move, after which exchange can no longer be relied on.
    m_decoder.LearnExchange(exchange);
    m_exchange = std::move(exchange);
}

bool CSpokenScript::Fail(const ContestSnapshot& snapshot, const std::string& text) {
    m_problems.push_back({snapshot.position, text});
    return false;
}

bool CSpokenScript::Resolve(const ContestSnapshot& snapshot, ContestAction& action) {
    // Counted before anything can fail: each call then adds either one to m_nRecognised or one
    // problem, so Spoken() less Recognised() is the number of problems.
    ++m_nSpoken;
    const std::string name = action.text;
    Recording rec;
    std::string error;
    if (!ReadRecording(m_folder + "/" + name, rec, error)) return Fail(snapshot, error);
    if (!m_decoder.Begin(AnswerGrammar(SpokenContext(snapshot, m_myCall, m_exchange)), m_myCall,
                         rec.rate, error))
        return Fail(snapshot, ShownText(name, 100) + ": " + error);
    // In 10 ms blocks, as a microphone gives them.
    const std::size_t step = static_cast<std::size_t>(std::max(1, rec.rate / 100));
    // At 16000 Hz a block is 160 samples; the last one is whatever remains.
    for (std::size_t at = 0; at < rec.samples.size(); at += step)
        m_decoder.Feed(rec.samples.data() + at, std::min(step, rec.samples.size() - at));
    const AnswerResult result = m_decoder.End();
    ContestAction spoken;
    if (!IsSureAnswer(result, m_settings.minConfidence) || !SpokenAction(result, spoken)) {
        std::string why = ShownText(name, 100) + ": ";
        if (result.text.empty()) {
            why += "nothing recognised; not sent";
        } else {
            char sure[16];
            std::snprintf(sure, sizeof sure, "%.2f", result.confidence);
            why += "\"" + result.text + "\" recognised at " + sure + " only; not sent";
        }
        return Fail(snapshot, why);
    }
    spoken.voice = AirSamples(rec.samples, rec.rate, m_nSessionRate);
    spoken.voiceName = name;
    action = std::move(spoken);
    ++m_nRecognised;
    return true;
}
