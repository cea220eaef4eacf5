// SPDX-License-Identifier: GPL-3.0-or-later
// "Train my voice..." over a fake microphone: the prompts are walked with
// Space held, a touch of the key or a failed microphone records nothing,
// Back records one again, and Train keeps a model the decoder opens.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "recognition/CAnswerDecoder.h"
#include "support/ControlTips.h"
#include "support/SpokenAnswers.h"
#include "support/WaveFiles.h"
#include "talk/CSampleRing.h"
#include "talk/ITalkCapture.h"
#include "voice/CVoiceTrainingWindow.h"

namespace {

// Drives the training window only through what a user touches: the Space key, its buttons and its
// labels. A test reads the words in the prompt label and has them synthesised. It then feeds the
// samples through the fake microphone into the ring the window passed to Start. That ring pointer
// is the shared state: samples flow only between Start and Stop, so the key must be down before
// anything is said.
class CFakeMicrophone : public ITalkCapture {
public:
    int Start(CSampleRing& ring, std::string& error) override {
        // A non-empty fail turns each Start into a refusal carrying that text, until the test
        // clears it.
        if (!fail.empty()) {
            error = fail;
            return 0;
        }
        ring_ = &ring;
        return 1;
    }
    void Stop() override { ring_ = nullptr; }
    int Rate() const override { return 16000; }
    // Pushes samples a tenth of a second at a time, the window draining them.
    void Say(const std::vector<std::int16_t>& samples) {
        // 1600 samples are a tenth of a second at 16000 Hz, so 4000 samples go as 1600, 1600 and
        // 800. The ring is checked again each round because qWait runs the event loop, where a
        // Stop may clear it.
        for (std::size_t at = 0; at < samples.size() && ring_; at += 1600) {
            ring_->Push(samples.data() + at, std::min<std::size_t>(1600, samples.size() - at));
            QTest::qWait(12);
        }
    }
    std::string fail;
    CSampleRing* ring_ = nullptr;
};

class CVoiceTrainingWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_spoken.Open(error)) << error;
    }
    // Space held over the prompt shown, said.
    void SayPrompt(CVoiceTrainingWindow& w, const std::string& text) {
        QTest::keyPress(&w, Qt::Key_Space);
        std::vector<std::int16_t> samples;
        std::string error;
        ASSERT_TRUE(m_spoken.Say(text, m_voice, 5, samples, error)) << error;
        m_mic.Say(samples);
        QTest::keyRelease(&w, Qt::Key_Space);
    }
    // Takes what lies between the first and last quote. For 1 of 30: "five nine" the quotes are at
    // 9 and 19, so nine characters from 10 are taken. Without quotes the length is -1 and the
    // whole label comes back.
    static std::string PromptWords(const CVoiceTrainingWindow& w) {
        const QString shown = w.PromptLabel()->text();
        const qsizetype open = shown.indexOf('"');
        return shown.mid(open + 1, shown.lastIndexOf('"') - open - 1).toStdString();
    }

    SpokenAnswers m_spoken;
    CFakeMicrophone m_mic;
    CTempFolder m_data;
    const AnswerVoice m_voice{false, "gmw/en-US", "m3", 160, 50};
};

TEST_F(CVoiceTrainingWindowTest, WalksThePromptsAndKeepsAModelTheDecoderOpens) {
    const std::string target = m_data.File("model");
    CVoiceTrainingWindow w(nullptr, m_mic, "Your last session: 3 of 4", target);
    w.show();
    EXPECT_TRUE(w.PromptLabel()->text().startsWith("1 of 30: "));
    EXPECT_FALSE(w.TrainButton()->isEnabled());
    EXPECT_FALSE(w.BackButton()->isEnabled());
    EXPECT_TRUE(ControlsWithoutTips(&w).empty());

    // A touch of the key, and a microphone that fails, record nothing.
    QTest::keyPress(&w, Qt::Key_Space);
    QTest::keyRelease(&w, Qt::Key_Space);
    EXPECT_EQ(w.Current(), 0u);
    EXPECT_TRUE(w.StatusLabel()->text().startsWith("Too short"))
        << w.StatusLabel()->text().toStdString();
    m_mic.fail = "no microphone";
    QTest::keyPress(&w, Qt::Key_Space);
    QTest::keyRelease(&w, Qt::Key_Space);
    EXPECT_EQ(w.StatusLabel()->text(), "No recording: no microphone");
    // Left set, it would make the recordings below fail too.
    m_mic.fail.clear();

    SayPrompt(w, PromptWords(w));
    ASSERT_EQ(w.Current(), 1u);
    QTest::mouseClick(w.BackButton(), Qt::LeftButton);
    EXPECT_EQ(w.Current(), 0u) << "Back: the same prompt again";
    // Back returned to prompt 0, so a full round of kPrompts is needed. The label is read afresh
    // each time because it changes with the prompt.
    for (int i = 0; i < CVoiceEnrolment::kPrompts; ++i) SayPrompt(w, PromptWords(w));
    ASSERT_EQ(w.Current(), static_cast<std::size_t>(CVoiceEnrolment::kPrompts));
    EXPECT_FALSE(w.RecordButton()->isEnabled());
    ASSERT_TRUE(w.TrainButton()->isEnabled());

    // The spy is connected before the click so that no signal can be missed.
    QSignalSpy trained(&w, &CVoiceTrainingWindow::Trained);
    QTest::mouseClick(w.TrainButton(), Qt::LeftButton);
    EXPECT_FALSE(w.TrainButton()->isEnabled()) << "once at a time";
    ASSERT_TRUE(trained.wait(120000)) << w.StatusLabel()->text().toStdString();
    EXPECT_TRUE(w.StatusLabel()->text().startsWith("Trained"))
        << w.StatusLabel()->text().toStdString();

    CAnswerDecoder decoder;
    DecoderSettings settings;
    settings.adaptedModelDir = target;
    std::string error;
    ASSERT_TRUE(decoder.Open(settings, error)) << error;
    // Opening alone is not taken as proof that the trained model is in use, so this is asked
    // separately.
    EXPECT_TRUE(decoder.IsAdapted()) << decoder.AdaptedModelProblem();
}

}  // namespace
