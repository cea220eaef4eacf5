// SPDX-License-Identifier: GPL-3.0-or-later
// The talk key over a fake microphone that pushes as a device thread would:
// what was said while the key was down is recognised at its release and
// becomes the typed text's action, his samples its sound.

#include <gtest/gtest.h>

#include <thread>

#include "recognition/ExchangeWords.h"
#include "support/SpokenAnswers.h"
#include "talk/CTalkController.h"

namespace {

// Stands in for the microphone: it borrows the controller's ring from Start to Stop and never owns
// it. Speak fills that ring from a second thread while the calling thread pumps the controller, so
// it has to come between a successful Press and Release.
class CFakeCapture : public ITalkCapture {
public:
    int Start(CSampleRing& ring, std::string& error) override {
        // A test sets error_ to make the microphone fail to open; ring_ then keeps its old value,
        // null if nothing was started.
        if (!error_.empty()) {
            error = error_;
            return 0;
        }
        ring_ = &ring;
        return 1;
    }
    void Stop() override { ring_ = nullptr; }
    int Rate() const override { return rate_; }

    // Pushes samples in 10 ms blocks from a thread of its own, as a device
    // does; the window pumps meanwhile.
    void Speak(const std::vector<std::int16_t>& samples, CTalkController& talk) {
        // A fatal assertion here leaves Speak alone, not the test that called it, so the test runs
        // on to its own checks.
        ASSERT_NE(ring_, nullptr);
        // Written by the device thread and read by the pumping loop, hence atomic.
        std::atomic<bool> done{false};
        std::thread device([&] {
            // At 16000 Hz a block is 160 samples. The 200 microsecond pause after each one stands
            // for 10 ms of sound, so speech goes in up to 50 times faster than real time.
            const std::size_t block = static_cast<std::size_t>(rate_ / 100);
            for (std::size_t at = 0; at < samples.size(); at += block) {
                // The last block may be short: 400 samples go in as 160, 160 and 80, without
                // reading past the end.
                ring_->Push(samples.data() + at, std::min(block, samples.size() - at));
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            done = true;
        });
        while (!done) {
            talk.Pump();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        // The thread uses locals of this function by reference, and destroying a joinable
        // std::thread ends the program. Blocks pushed after the last Pump can still be in the ring
        // here, left for Release to take.
        device.join();
    }

    int rate_ = 16000;
    std::string error_;
    CSampleRing* ring_ = nullptr;
};

class CTalkControllerThreadedTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs without a working
    // voice.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_spoken.Open(error)) << error;
        m_snapshot.callers = {{"K1ABC", CallerState::kCalling},
                              {"OH2BH", CallerState::kCalling},
                              {"JA1YAA", CallerState::kDone}};
    }
    // Uses EXPECT because the ASSERT macros need a function returning void; on failure the test
    // goes on with whatever samples holds.
    std::vector<std::int16_t> Say(const std::string& text) {
        std::vector<std::int16_t> samples;
        std::string error;
        EXPECT_TRUE(m_spoken.Say(text, m_voice, 7, samples, error)) << error;
        return samples;
    }

    SpokenAnswers m_spoken;
    CFakeCapture m_capture;
    ContestSnapshot m_snapshot;
    const AnswerVoice m_voice{true, "kal16", "", 100, 100};
};

TEST_F(CTalkControllerThreadedTest, WhatWasSaidIsSentAsTheTextTyped) {
    CTalkController talk(m_capture, 11025);
    ASSERT_TRUE(talk.Open({})) << talk.Unavailable();
    const std::vector<std::int16_t> said = Say(ExchangeText("K1ABC", "012"));
    std::string error;
    ASSERT_TRUE(talk.Press(m_snapshot, "DL2XYZ", error)) << error;
    EXPECT_TRUE(talk.Talking());
    m_capture.Speak(said, talk);
    const TalkResult r = talk.Release();
    EXPECT_FALSE(talk.Talking());
    EXPECT_EQ(m_capture.ring_, nullptr) << "the microphone is closed at the release";
    EXPECT_EQ(r.answer.text, "K1ABC 59 012");
    ASSERT_TRUE(r.send);
    EXPECT_EQ(r.action.kind, ContestActionKind::kExchange);
    EXPECT_EQ(r.action.text, "K1ABC");
    EXPECT_EQ(r.action.heard, "K1ABC 59 012");
    ASSERT_NE(r.action.voice, nullptr);
    // His own sound, at the session's rate, as long as he spoke.
    EXPECT_EQ(r.action.voice->size(), (said.size() * 11025 + 8000) / 16000);
    // The pumping kept up with the fast device, so the length checked above is not short through a
    // full ring.
    EXPECT_EQ(talk.Dropped(), 0u);

    // The next transmission starts afresh.
    ASSERT_TRUE(talk.Press(m_snapshot, "DL2XYZ", error)) << error;
    m_capture.Speak(Say("thank you"), talk);
    const TalkResult tu = talk.Release();
    ASSERT_TRUE(tu.send);
    EXPECT_EQ(tu.action.kind, ContestActionKind::kTu);
}

// His exchange set the contest's way (a CQ zone): the zone said is heard as
// his exchange, where without it the grammar knows only a serial.
TEST_F(CTalkControllerThreadedTest, TheContestsExchangeSetIsWhatTheGrammarHears) {
    CTalkController talk(m_capture, 11025);
    ASSERT_TRUE(talk.Open({})) << talk.Unavailable();
    Exchange own;
    own.Set(ExchangeField::kCqZone, "14");
    // Set before Press, so the grammar already knows the zone when the words arrive. The answer
    // then reads "59 14", while the action's text is still the call alone.
    talk.SetExchange(OwnExchangeWords({ExchangeField::kRst, ExchangeField::kCqZone}, own));
    std::string error;
    ASSERT_TRUE(talk.Press(m_snapshot, "DL2XYZ", error)) << error;
    m_capture.Speak(Say("kilo one alpha bravo charlie five nine fourteen"), talk);
    const TalkResult r = talk.Release();
    EXPECT_EQ(r.answer.text, "K1ABC 59 14");
    ASSERT_TRUE(r.send) << r.answer.confidence;
    EXPECT_EQ(r.action.kind, ContestActionKind::kExchange);
    EXPECT_EQ(r.action.text, "K1ABC");
}

TEST_F(CTalkControllerThreadedTest, UnderTheThresholdItIsShownButNotSent) {
    CTalkController talk(m_capture, 11025);
    DecoderSettings strict;
    // A threshold above 1, so that even a sure recognition falls short: the text is still filled
    // in, but send stays false and no sound is attached.
    strict.minConfidence = 1.01;
    ASSERT_TRUE(talk.Open(strict)) << talk.Unavailable();
    std::string error;
    ASSERT_TRUE(talk.Press(m_snapshot, "DL2XYZ", error)) << error;
    m_capture.Speak(Say(ExchangeText("OH2BH", "345")), talk);
    const TalkResult r = talk.Release();
    EXPECT_EQ(r.answer.text, "OH2BH 59 345");
    EXPECT_FALSE(r.send);
    EXPECT_EQ(r.action.voice, nullptr);
}

// Talk can fail at two points: Open finds no model, or Open succeeds and the microphone refuses at
// Press. Either way Press returns false and gives the reason.
TEST_F(CTalkControllerThreadedTest, SaysWhyTalkIsOff) {
    CTalkController talk(m_capture, 11025);
    DecoderSettings none;
    none.modelDir = "/nonexistent/model";
    EXPECT_FALSE(talk.Open(none));
    EXPECT_FALSE(talk.IsAvailable());
    EXPECT_NE(talk.Unavailable().find("pocketsphinx-en-us"), std::string::npos)
        << talk.Unavailable();
    std::string error;
    EXPECT_FALSE(talk.Press(m_snapshot, "DL2XYZ", error));
    // Press repeats the reason kept from the failed Open.
    EXPECT_EQ(error, talk.Unavailable());

    CTalkController noMicrophone(m_capture, 11025);
    ASSERT_TRUE(noMicrophone.Open({})) << noMicrophone.Unavailable();
    // Set after Open has succeeded, so the failure first shows at Press.
    m_capture.error_ = "no microphone";
    EXPECT_FALSE(noMicrophone.Press(m_snapshot, "DL2XYZ", error));
    EXPECT_EQ(error, "no microphone");
    EXPECT_FALSE(noMicrophone.Talking());
    // A release with no transmission under way must be harmless, since the key comes up even after
    // a refused press.
    EXPECT_FALSE(noMicrophone.Release().send);
}

TEST(CSampleRing, WrapsDropsWhatDoesNotFitAndKeepsOrder) {
    CSampleRing ring(5);
    const std::int16_t in[] = {1, 2, 3, 4, 5, 6, 7};
    std::int16_t out[8] = {};
    EXPECT_EQ(ring.Push(in, 3), 3u);
    EXPECT_EQ(ring.Pop(out, 2), 2u);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 2);
    // Over the end of the buffer: 3 held, room for 4 more of 7.
    EXPECT_EQ(ring.Push(in, 7), 4u);
    EXPECT_EQ(ring.Dropped(), 3u);
    EXPECT_EQ(ring.Pop(out, 8), 5u);
    EXPECT_EQ(std::vector<std::int16_t>(out, out + 5), (std::vector<std::int16_t>{3, 1, 2, 3, 4}));
    EXPECT_EQ(ring.Pop(out, 8), 0u);
    ring.Push(in, 2);
    // Clear resets the drop count as well as the contents: it was 3 before and reads 0 below.
    ring.Clear();
    EXPECT_EQ(ring.Pop(out, 8), 0u);
    EXPECT_EQ(ring.Dropped(), 0u);
}

// A device thread pushing while another pops: every sample comes out once,
// in order, or is counted as dropped.
TEST(CSampleRingThreaded, WhatComesOutIsInOrderAndNothingIsLostUncounted) {
    // Blocks of 37 do not divide 256, so pushes meet the end of the buffer at changing places, and
    // the small ring makes drops likely.
    CSampleRing ring(256);
    constexpr int kTotal = 200000;
    std::thread device([&] {
        std::int16_t block[37];
        for (int at = 0; at < kTotal; at += 37) {
            const int n = std::min(37, kTotal - at);
            // The remainder keeps values within 16 bits; a plain count to 200000 would not fit.
            for (int k = 0; k < n; ++k) block[k] = static_cast<std::int16_t>((at + k) % 30000);
            ring.Push(block, static_cast<std::size_t>(n));
        }
    });
    std::int16_t out[64];
    std::size_t popped = 0;
    int last = -1;
    bool ordered = true;
    const auto drain = [&] {
        for (std::size_t n; (n = ring.Pop(out, 64)) > 0;) {
            for (std::size_t k = 0; k < n; ++k) {
                // Values wrap at 30000; after a drop they jump ahead, never back.
                const int v = out[k];
                // A fall of more than 15000 is taken as the wrap, as from 29999 to 0; a smaller
                // step back, or a repeated value, means samples out of order.
                ordered = ordered && (v > last || (last - v) > 15000);
                last = v;
            }
            popped += n;
        }
    };
    while (popped + ring.Dropped() < kTotal && device.joinable()) {
        drain();
        if (popped + ring.Dropped() >= kTotal) break;
        std::this_thread::yield();
    }
    device.join();
    // No push can come after the join, so this last drain makes the sum below exact.
    drain();
    EXPECT_TRUE(ordered);
    EXPECT_EQ(popped + ring.Dropped(), static_cast<std::uint64_t>(kTotal));
    // Had every sample been dropped, the order check would pass without having seen one.
    EXPECT_GT(popped, 0u);
}

}  // namespace
