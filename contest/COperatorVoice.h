// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the operator's transmissions sound like and say: his recorded
// messages where he has them, else his voice's speech, asked for ahead of
// need; a call and an exchange said word by word from clips kept for the
// session.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contest/CContestSpeech.h"
#include "contest/COperatorSounds.h"
#include "contest/ContestAction.h"
#include "contest/ContestSettings.h"
#include "contest/ContestTypes.h"
#include "contest/SessionRules.h"
#include "stations/HeardMessage.h"

class COperatorVoice {
public:
    COperatorVoice(const ContestSettings& settings, const CSessionRules& rules,
                   CContestSpeech& speech, SpeechStats& stats);

    // Reads his recordings and asks for the rest, and for every word a call
    // or a number is made of.
    void Prepare(const COperatorSounds::Loader& loader);

    // Whether there is anything to send for the action: an own message
    // (F9 to F12) only once he recorded it.
    bool CanSend(const ContestAction& action) const;
    // The sound of the action into sent and what it says into text (left as
    // it was when the action says nothing); serial is his for an exchange.
    void Compose(const ContestAction& action, int serial, std::string& text,
                 std::vector<std::int16_t>& sent);
    // Who speaks it, as the timeline says: the recording's file or the voice.
    std::string VoiceText(const ContestAction& action) const;

private:
    std::shared_ptr<SpeechClip> Word(const std::string& word);
    // Each word of text in his voice, a short pause between.
    void AppendWords(const std::string& text, std::vector<std::int16_t>& out);
    void Say(const ContestAction& action, std::vector<std::int16_t>& sent);

    const ContestSettings& m_settings;
    const CSessionRules& m_rules;
    CContestSpeech& m_speech;
    SpeechStats& m_stats;
    COperatorSounds m_sounds;
    // His words one by one, so that any call and number he sends is ready at
    // once; keyed by the word in lower case.
    std::map<std::string, std::shared_ptr<SpeechClip>> m_words;
};
