// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/COperatorVoice.h"

#include <sstream>

#include "contest/CCallerTransmitter.h"
#include "contest/CallerTiming.h"
#include "contest/OperatorMessages.h"
#include "speech/SpokenText.h"

namespace {

// Turns an action into samples and the text it says, both handed back through Compose. Fixed
// messages go through Say, which takes them from m_sounds; calls and exchanges are split into
// words by AppendWords, which takes each clip from m_words. Prepare requests the clips early, and
// a word it did not foresee is requested by Word at its first use. New samples go behind what the
// buffer already holds.
void Append(std::vector<std::int16_t>& to, const std::vector<std::int16_t>& piece) {
    to.insert(to.end(), piece.begin(), piece.end());
}

// The cast drops a fraction of a sample.
std::size_t Samples(double seconds) { return static_cast<std::size_t>(seconds * kSessionRate); }

}  // namespace

COperatorVoice::COperatorVoice(const ContestSettings& settings, const CSessionRules& rules,
                               CContestSpeech& speech, SpeechStats& stats)
    : m_settings(settings), m_rules(rules), m_speech(speech), m_stats(stats) {}

void COperatorVoice::Prepare(const COperatorSounds::Loader& loader) {
    // The recorded messages stand in for the spoken ones.
    m_sounds.Prepare(m_settings.messageFolder, loader, m_speech, m_settings.operatorVoice,
                     SpellCallSign(m_settings.mycall), m_settings.seed);
    // The returned clips are ignored here because Word keeps them in m_words.
    for (const char* word :
         {"Alpha",  "Bravo",  "Charlie", "Delta", "Echo",    "Foxtrot",  "Golf",    "Hotel",
          "India",  "Juliet", "Kilo",    "Lima",  "Mike",    "November", "Oscar",   "Papa",
          "Quebec", "Romeo",  "Sierra",  "Tango", "Uniform", "Victor",   "Whiskey", "X-ray",
          "Yankee", "Zulu",   "zero",    "one",   "two",     "three",    "four",    "five",
          "six",    "seven",  "eight",   "nine",  "stroke",  "portable", "mobile"})
        Word(word);
}

// Own messages are the one kind tested for a recording; the other kinds pass, even those that
// Compose gives no sound.
bool COperatorVoice::CanSend(const ContestAction& action) const {
    return action.kind != ContestActionKind::kOwn || m_sounds.Recorded(action);
}

void COperatorVoice::Say(const ContestAction& action, std::vector<std::int16_t>& sent) {
    const COperatorSounds::Sound* sound = m_sounds.SoundOf(action);
    if (!sound) return;
    // At most one of the two parts adds sound: a clip is requested just where recorded is empty.
    // With neither, the message adds nothing.
    Append(sent, sound->recorded);
    if (!sound->clip) return;
    if (m_speech.Wait(sound->clip)) ++m_stats.operatorWaits;
    Append(sent, sound->clip->samples);
}

void COperatorVoice::Compose(const ContestAction& action, int serial, std::string& text,
                             std::vector<std::int16_t>& sent) {
    switch (action.kind) {
        case ContestActionKind::kCq:
        case ContestActionKind::kTu:
        case ContestActionKind::kMyCall:
        case ContestActionKind::kQsoBefore:
        case ContestActionKind::kQrz:
        case ContestActionKind::kAgn:
        case ContestActionKind::kOwn: {
            const OperatorMessage* message = MessageOfAction(action);
            if (!message) break;
            // His own call comes from the settings, since the fixed table cannot know it.
            text = message->kind == ContestActionKind::kMyCall ? m_settings.mycall : message->logged;
            Say(action, sent);
            break;
        }
        case ContestActionKind::kCall:
            text = action.text;
            if (action.text.find_first_not_of('?') == std::string::npos) {
                // Nothing of a call: he asks who is calling.
                text = "QRZ?";
                ContestAction qrz;
                qrz.kind = ContestActionKind::kQrz;
                Say(qrz, sent);
                break;
            }
            AppendWords(SpellCallSign(action.text), sent);
            break;
        case ContestActionKind::kExchange:
            AppendWords(SpellCallSign(action.text), sent);
            // Zero samples make a 0.15 second pause between the call and the exchange.
            sent.insert(sent.end(), Samples(0.15), 0);
            if (m_rules.ReportAndSerial(m_rules.Me())) {
                text = action.text + " 59 " + CCallerTransmitter::Serial3(serial);
                AppendWords("five nine " + SayDigits(serial, 3), sent);
            } else {
                // A copy, so that the serial of this one exchange can be put in before text and
                // speech are both made from it.
                StationRecord me = m_rules.Me();
                me.sends = m_rules.OwnSends(serial);
                text = action.text + " " + m_rules.Text(me);
                AppendWords(m_rules.Spoken(me), sent);
            }
            break;
        case ContestActionKind::kLog:
        case ContestActionKind::kEnd:
        case ContestActionKind::kHalt:
        case ContestActionKind::kTune:
        case ContestActionKind::kSay:
        case ContestActionKind::kTalk:
            break;
    }
}

// MessageOfAction needs no null test here: Recorded is true only when the same lookup found a
// message.
std::string COperatorVoice::VoiceText(const ContestAction& action) const {
    // His recorded message where there is one.
    if (m_sounds.Recorded(action)) return MessageOfAction(action)->file;
    const ContestVoice& v = m_settings.operatorVoice;
    return v.engine + ":" + v.name;
}

// Gives the one clip kept for a word. Lower-casing the key lets "Alpha" and "alpha" share it,
// while the request uses the spelling of whoever asks first.
std::shared_ptr<SpeechClip> COperatorVoice::Word(const std::string& word) {
    std::string key = word;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // The reference points into the map, where a new key starts as null, so assigning the request
    // to it also stores it.
    std::shared_ptr<SpeechClip>& clip = m_words[key];
    if (!clip) clip = m_speech.Request(m_settings.operatorVoice, word, m_settings.seed);
    return clip;
}

void COperatorVoice::AppendWords(const std::string& text, std::vector<std::int16_t>& out) {
    std::istringstream words(text);
    bool first = true;
    for (std::string word; words >> word;) {
        const std::shared_ptr<SpeechClip> clip = Word(word);
        if (m_speech.Wait(clip)) ++m_stats.operatorWaits;
        // The pause goes before each word but the first, so three words get two pauses and none
        // trails.
        if (!first) out.insert(out.end(), Samples(0.04), 0);
        first = false;
        out.insert(out.end(), clip->samples.begin(), clip->samples.end());
    }
}
