// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A script's spoken transmissions: each "say FILE" is a recording in the talk
// folder, recognised as a live answer would be (with the grammar of what the
// operator can say at that point of the session) and sent as the same text
// typed, his own recording going out in place of the message's sound.

#include <cstdint>
#include <string>
#include <vector>

#include "contest/ContestAction.h"
#include "contest/ContestTypes.h"
#include "recognition/CAnswerDecoder.h"

class CSpokenScript {
public:
    // One recording that could not be read, or was not recognised surely
    // enough to be sent.
    struct Problem {
        std::int64_t atSample = 0;
        std::string text;
    };

    // folder: where the recordings are; sessionRate: the rate they go on
    // the air at.
    CSpokenScript(std::string folder, std::string myCall, int sessionRate);

    // Opens the recogniser. 1 on success; 0 with error set.
    int Open(const DecoderSettings& settings, std::string& error);
    // What the operator sends after a call, in the words he may say it in
    // (empty: the report and a serial); those the recogniser cannot say are
    // left out. After Open.
    void SetExchange(std::vector<SpokenField> exchange);

    // A "say" action (text: the file's name) into what was recognised;
    // false when nothing can be sent (see Problems()).
    bool Resolve(const ContestSnapshot& snapshot, ContestAction& action);

    int Spoken() const { return m_nSpoken; }
    int Recognised() const { return m_nRecognised; }
    const std::vector<Problem>& Problems() const { return m_problems; }

private:
    bool Fail(const ContestSnapshot& snapshot, const std::string& text);

    std::string m_folder;
    std::string m_myCall;
    int m_nSessionRate;
    DecoderSettings m_settings;
    std::vector<SpokenField> m_exchange;
    CAnswerDecoder m_decoder;
    int m_nSpoken = 0;
    int m_nRecognised = 0;
    std::vector<Problem> m_problems;
};
