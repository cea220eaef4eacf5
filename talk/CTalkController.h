// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The talk key held in a contest session: pressed, the microphone is captured
// and decoded as the operator speaks, with the grammar of what he can say at
// that point; released, what he said is recognised and becomes the action the
// same text typed would be, his own samples its sound. A result under the
// confidence threshold is given marked, not to be sent.
//
// Press, Pump and Release are called on one thread (the window's); only the
// capture device pushes from its own.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contest/ContestAction.h"
#include "contest/ContestTypes.h"
#include "recognition/CAnswerDecoder.h"
#include "talk/CSampleRing.h"
#include "talk/ITalkCapture.h"

struct TalkResult {
    AnswerResult answer;   // what was recognised, with its confidence
    bool send = false;     // recognised surely enough to act on
    ContestAction action;  // when send: the action, his samples at the session's rate
};

class CTalkMonitor;

class CTalkController {
public:
    // The longest transmission kept; the rest of a longer one is not.
    static constexpr int kMaxSeconds = 30;

    CTalkController(ITalkCapture& capture, int sessionRate);

    // While the key is down he hears himself through monitor (null: not);
    // only a monitor at the microphone's rate is fed.
    void HearYourself(CTalkMonitor* monitor) { m_pMonitor = monitor; }

    // Opens the recogniser. 1 on success; 0 with Unavailable() saying why.
    int Open(const DecoderSettings& settings);
    bool IsAvailable() const { return m_decoder.IsOpen(); }
    // Why talk is off ("" while it is on).
    const std::string& Unavailable() const { return m_unavailable; }

    // What he says his own exchange as, the contest's way (empty: "five
    // nine" and a serial); its words are learnt when the recogniser is open.
    void SetExchange(std::vector<SpokenField> exchange);

    // The key goes down: 1 when capturing; 0 with error set.
    int Press(const ContestSnapshot& snapshot, const std::string& myCall, std::string& error);
    // Decodes what the microphone gave since the last call.
    void Pump();
    // The key comes up: the transmission ends and is recognised.
    TalkResult Release();
    bool Talking() const { return m_bTalking; }
    // Samples the ring had no room for in the last transmission.
    std::uint64_t Dropped() const { return m_ring.Dropped(); }

private:
    ITalkCapture& m_capture;
    CTalkMonitor* m_pMonitor = nullptr;
    int m_nSessionRate;
    DecoderSettings m_settings;
    CAnswerDecoder m_decoder;
    std::string m_unavailable;
    CSampleRing m_ring;
    std::vector<std::int16_t> m_block;
    std::vector<std::int16_t> m_said;  // the transmission at the device's rate
    std::vector<SpokenField> m_exchange;
    int m_nRate = 0;
    bool m_bTalking = false;
};
