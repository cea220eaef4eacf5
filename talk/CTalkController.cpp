// SPDX-License-Identifier: GPL-3.0-or-later
#include "talk/CTalkController.h"

#include <algorithm>

#include "talk/CTalkMonitor.h"
#include "talk/SpokenAction.h"

namespace {
// A second at 48 kHz: the window pumps far more often than that.
constexpr std::size_t kRingSamples = 48000;
// The most Pump takes from the ring at once: 10 ms at 48 kHz, 30 ms at 16 kHz.
constexpr std::size_t kBlock = 480;
}  // namespace

CTalkController::CTalkController(ITalkCapture& capture, int sessionRate)
    : m_capture(capture), m_nSessionRate(sessionRate), m_ring(kRingSamples), m_block(kBlock) {}

int CTalkController::Open(const DecoderSettings& settings) {
    m_settings = settings;
    std::string error;
    if (m_decoder.Open(settings, error)) {
        m_unavailable.clear();
        return 1;
    }
    m_unavailable = error;
    return 0;
}

void CTalkController::SetExchange(std::vector<SpokenField> exchange) {
    if (m_decoder.IsOpen()) m_decoder.LearnExchange(exchange);
    m_exchange = std::move(exchange);
}

int CTalkController::Press(const ContestSnapshot& snapshot, const std::string& myCall,
                           std::string& error) {
    // A second press during a transmission leaves it running, with what was said so far kept.
    if (m_bTalking) return 1;
    if (!m_decoder.IsOpen()) {
        error = m_unavailable;
        return 0;
    }
    // Clear and Tee both need the producer stopped, so they come before Start.
    m_ring.Clear();
    m_ring.Tee(m_pMonitor && m_pMonitor->CaptureRate() == m_capture.Rate() ? &m_pMonitor->Ring()
                                                                           : nullptr);
    if (!m_capture.Start(m_ring, error)) return 0;
    m_nRate = m_capture.Rate();
    if (!m_decoder.Begin(AnswerGrammar(SpokenContext(snapshot, myCall, m_exchange)), myCall,
                         m_nRate, error)) {
        // The device is already pushing here. Release does nothing while m_bTalking is false, so
        // the capture has to be stopped now or it would go on.
        m_capture.Stop();
        return 0;
    }
    m_said.clear();
    // The reserved capacity is also the limit Pump keeps to: at 16000 Hz, room for at least 480000
    // samples, filled without allocating again.
    m_said.reserve(static_cast<std::size_t>(m_nRate) * kMaxSeconds);
    m_bTalking = true;
    return 1;
}

void CTalkController::Pump() {
    if (!m_bTalking) return;
    for (;;) {
        const std::size_t n = m_ring.Pop(m_block.data(), m_block.size());
        if (n == 0) return;
        m_decoder.Feed(m_block.data(), n);
        // Past the room kept, the decoder still gets the samples but the voice to be sent grows no
        // longer.
        const std::size_t room = m_said.capacity() - m_said.size();
        m_said.insert(m_said.end(), m_block.begin(),
                      m_block.begin() + static_cast<std::ptrdiff_t>(std::min(n, room)));
    }
}

TalkResult CTalkController::Release() {
    TalkResult out;
    if (!m_bTalking) return out;
    // The order matters: once Stop returns nothing more is pushed, and Pump then drains the tail,
    // which it does only while m_bTalking is still true.
    m_capture.Stop();
    Pump();
    m_bTalking = false;
    out.answer = m_decoder.End();
    // An unsure answer still goes back to the caller, with send left false and no voice.
    if (!IsSureAnswer(out.answer, m_settings.minConfidence) ||
        !SpokenAction(out.answer, out.action))
        return out;
    out.action.voice = AirSamples(m_said, m_nRate, m_nSessionRate);
    out.action.voiceName = "microphone";
    out.send = true;
    return out;
}
