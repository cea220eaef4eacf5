// SPDX-License-Identifier: GPL-3.0-or-later
// Real decodes of a few synthesised answers in two of the voices the
// benchmark measures (flite kal16, espeak-ng en+m1): answers these voices
// decode right, and a miscopied call that flite's voice says clearly enough.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "recognition/CAnswerDecoder.h"
#include "recognition/CResampler.h"
#include "recognition/ExchangeWords.h"
#include "recognition/PhoneDictionary.h"
#include "support/SpokenAnswers.h"

namespace {

// Googletest builds a new fixture for each test, so what a decoder has learnt or adapted to does
// not reach the next test. Within a test the one decoder is used again from answer to answer, and
// several tests depend on that.
class CAnswerDecoderTest : public ::testing::Test {
protected:
    // A failed assertion here ends the test before its body runs, so the tests can take the
    // synthesiser and the decoder as open.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_spoken.Open(error)) << error;
        ASSERT_TRUE(m_decoder.Open({}, error)) << error;
        m_context.myCall = "DL2XYZ";
        m_context.callers = {"K1ABC", "OH2BH", "JA1YAA"};
        // Each known call is one symbol off a caller, K1ABD beside K1ABC and OH2BX beside OH2BH,
        // so the decoder has close rivals to choose between.
        m_context.knownCalls = {"K1ABD", "OH2BX"};
    }

    // Reports a failure with EXPECT, since a googletest ASSERT cannot be used in a function that
    // returns a value; the samples are returned even then.
    std::vector<std::int16_t> Say(const std::string& text, const AnswerVoice& voice) {
        std::vector<std::int16_t> samples;
        std::string error;
        EXPECT_TRUE(m_spoken.Say(text, voice, 7, samples, error)) << error;
        return samples;
    }

    // Runs one whole answer: Begin, Feed block by block, End. The grammar is built from m_context
    // at the moment of the call, so a test that changes the context has to do it first.
    AnswerResult Decode(const std::vector<std::int16_t>& samples, int rate = 16000) {
        std::string error;
        EXPECT_TRUE(m_decoder.Begin(AnswerGrammar(m_context), m_context.myCall, rate, error))
            << error;
        // A block is ten milliseconds at either rate: 160 samples at 16000 Hz, 480 at 48000. The
        // speech thus comes in small pieces and not all at once.
        const std::size_t block = static_cast<std::size_t>(rate / 100);
        for (std::size_t at = 0; at < samples.size(); at += block)
            m_decoder.Feed(samples.data() + at, std::min(block, samples.size() - at));
        return m_decoder.End();
    }

    SpokenAnswers m_spoken;
    CAnswerDecoder m_decoder;
    AnswerContext m_context;
    const AnswerVoice m_kal16{true, "kal16", "", 100, 100};
    const AnswerVoice m_espeak{false, "gmw/en", "m1", 160, 50};
};

// Four answers go through the same decoder in each voice, so End also has to leave it ready for
// another Begin.
TEST_F(CAnswerDecoderTest, RecognisesTheExchangeAndTheMessages) {
    for (const AnswerVoice& voice : {m_kal16, m_espeak}) {
        const AnswerResult r = Decode(Say(ExchangeText("K1ABC", "012"), voice));
        EXPECT_EQ(r.text, "K1ABC 59 012") << voice.Label();
        EXPECT_EQ(r.kind, AnswerKind::kExchange);
        // K1ABC is in the list of callers, and the result has to say so: the same text found as a
        // call of any shape would have another source.
        EXPECT_EQ(r.source, CallSource::kCaller);
        // Said clearly: sure enough to send.
        EXPECT_GE(r.confidence, DecoderSettings{}.minConfidence) << voice.Label();
        // The confidence has a top as well, so it can be held against a limit between 0 and 1.
        EXPECT_LE(r.confidence, 1.0);
        EXPECT_EQ(Decode(Say("again", voice)).text, "AGN") << voice.Label();
        EXPECT_EQ(Decode(Say("thank you", voice)).text, "TU") << voice.Label();
        EXPECT_EQ(Decode(Say("CQ contest delta lima two x-ray yankee zulu", voice)).text, "CQ")
            << voice.Label();
    }
}

// A talk that was no speech (a tone, a hum held into the microphone) is not
// learnt as his microphone's sound: the answer after it is heard as before.
TEST_F(CAnswerDecoderTest, WhatWasNoAnswerLeavesTheNextAnswerAsItWas) {
    // The same samples are decoded before and after each tone, so a different result can only come
    // from what the decoder kept in between.
    const std::vector<std::int16_t> answer = Say(ExchangeText("K1ABC", "012"), m_kal16);
    // If the answer is not recognised to begin with, the comparisons below would mean nothing, so
    // the test stops here.
    ASSERT_EQ(Decode(answer).text, "K1ABC 59 012");
    for (const double hz : {440.0, 120.0}) {
        // Three seconds at 16000 Hz, 48000 samples: long enough to shift a running estimate of the
        // sound if it were taken in.
        std::vector<std::int16_t> tone(3 * 16000);
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * hz * i / 16000.0));
        const AnswerResult none = Decode(tone);
        // The grammar may still fit some words to a tone, so the test asks whether the answer is
        // sure, not whether the text is empty.
        EXPECT_FALSE(IsSureAnswer(none, DecoderSettings{}.minConfidence)) << hz << " " << none.text;
        const AnswerResult r = Decode(answer);
        EXPECT_EQ(r.text, "K1ABC 59 012") << "after " << hz << " Hz";
        EXPECT_GE(r.confidence, DecoderSettings{}.minConfidence) << hz;
    }
}

// The grammar gives callers and near calls more weight, and OH2BQ is one letter off the caller
// OH2BH. What was heard still has to win over that weight, or a wrong copy would be turned into
// the right call unnoticed.
TEST_F(CAnswerDecoderTest, AMiscopiedCallIsNotCreditedToACaller) {
    // He heard OH2BH as OH2BQ: the call said comes through as a call of any shape.
    const AnswerResult r = Decode(Say(ExchangeText("OH2BQ", "345"), m_kal16));
    EXPECT_EQ(r.text, "OH2BQ 59 345");
    EXPECT_EQ(r.source, CallSource::kAny);
}

// Takes the exchange the whole way, from the words in the grammar through the sound to the typed
// text.
TEST_F(CAnswerDecoderTest, AContestsExchangeIsRecognisedInTheWordsItIsSaidIn) {
    Exchange zone, nameState;
    zone.Set(ExchangeField::kCqZone, "14");
    nameState.Set(ExchangeField::kName, "MIKE");
    nameState.Set(ExchangeField::kState, "OH");
    struct Case {
        std::vector<SpokenField> exchange;
        // This goes to the synthesiser as it stands and is not split into words, so commas and
        // capitals are allowed.
        const char* said;
        const char* text;
    } cases[] = {
        {OwnExchangeWords({ExchangeField::kRst, ExchangeField::kCqZone}, zone),
         "kilo one alpha bravo charlie five nine fourteen", "K1ABC 59 14"},
        {OwnExchangeWords({ExchangeField::kRst, ExchangeField::kCqZone}, zone),
         "oscar hotel two bravo hotel five nine one four", "OH2BH 59 14"},
        {OwnExchangeWords({ExchangeField::kName, ExchangeField::kState}, nameState),
         "kilo one alpha bravo charlie, Mike, Ohio", "K1ABC MIKE OH"},
    };
    for (const Case& c : cases) {
        // Decode builds its grammar from the context, so the exchange must be in place before it
        // is called.
        m_context.exchange = c.exchange;
        for (const AnswerVoice& voice : {m_kal16, m_espeak}) {
            const AnswerResult r = Decode(Say(c.said, voice));
            EXPECT_EQ(r.text, c.text) << c.said << " " << voice.Label();
            EXPECT_EQ(r.kind, AnswerKind::kExchange);
        }
    }
}

// Learn returns the words it could not find and takes the others all the same: "connecticut" is
// known afterwards although "qxzvq" failed beside it. A word asked for twice does no harm.
TEST_F(CAnswerDecoderTest, WordsAreLearntFromTheDictionaryAndAMissingOneIsNamed) {
    EXPECT_FALSE(m_decoder.Knows("connecticut"));
    EXPECT_EQ(m_decoder.Learn({"connecticut", "kilo", "qxzvq", "connecticut"}),
              std::vector<std::string>{"qxzvq"});
    EXPECT_TRUE(m_decoder.Knows("connecticut"));
    EXPECT_TRUE(m_decoder.Knows("kilo"));
    EXPECT_FALSE(m_decoder.Knows("qxzvq"));
    // A grammar with a word no dictionary has is refused, and says which.
    m_context.exchange = {{ExchangeField::kName, {{{"qxzvq"}, "QXZVQ", 1.0}}}};
    std::string error;
    EXPECT_FALSE(m_decoder.Begin(AnswerGrammar(m_context), m_context.myCall, 16000, error));
    // The quotation marks are part of what is looked for: the message names the exact word.
    EXPECT_NE(error.find("\"qxzvq\""), std::string::npos) << error;
    // The decoder goes on with the next answer.
    m_context.exchange.clear();
    // The same decoder is used after the refusal, so a failed Begin must not leave a half-started
    // answer behind.
    EXPECT_EQ(Decode(Say(ExchangeText("K1ABC", "012"), m_kal16)).text, "K1ABC 59 012");
}

// The rate is given anew with each Begin: 48000 Hz first and 16000 Hz after it, on the same
// decoder.
TEST_F(CAnswerDecoderTest, SamplesAtAnotherRateAreResampledAsTheyCome) {
    const std::vector<std::int16_t> at16 = Say(ExchangeText("JA1YAA", "120"), m_kal16);
    CResampler up(16000, 48000);
    // Room for what Process can give at most, and more for the tail that Flush adds; three samples
    // come out for each one in.
    std::vector<std::int16_t> at48(up.MaxOut(at16.size()) + up.MaxOut(64));
    std::size_t n = up.Process(at16.data(), at16.size(), at48.data());
    // The resampler holds back its last samples, and Flush writes them behind the n already there.
    // Without it the end of the last digit would be cut.
    n += up.Flush(at48.data() + n);
    at48.resize(n);
    EXPECT_EQ(Decode(at48, 48000).text, "JA1YAA 59 120");
    EXPECT_EQ(Decode(at16).text, "JA1YAA 59 120");
}

TEST_F(CAnswerDecoderTest, EndWithoutBeginAndFeedWithoutBeginGiveNothing) {
    const std::int16_t silence[160] = {};
    // No answer has begun, so these samples must be dropped without harm, and End must still
    // return a result.
    m_decoder.Feed(silence, 160);
    EXPECT_EQ(m_decoder.End().kind, AnswerKind::kNone);
    // Nothing said: nothing to send, however sure.
    std::string error;
    ASSERT_TRUE(m_decoder.Begin(AnswerGrammar(m_context), m_context.myCall, 16000, error));
    m_decoder.Feed(silence, 160);
    const AnswerResult r = m_decoder.End();
    EXPECT_EQ(r.confidence, 0);
    // A limit of 0 is met by a confidence of 0, so comparing the two is not enough: an answer of
    // no kind has to be refused whatever the limit.
    EXPECT_FALSE(IsSureAnswer(r, 0));
}

TEST_F(CAnswerDecoderTest, TheRecogniserPrintsNothingOfItsOwn) {
    // The speech is made before the capture starts, so output of the synthesiser cannot be taken
    // for the recogniser's.
    const std::vector<std::int16_t> samples = Say("q r z", m_kal16);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // A new decoder, because the fixture's was opened before the capture and whatever Open prints
    // would be missed.
    CAnswerDecoder fresh;
    std::string error;
    ASSERT_TRUE(fresh.Open({}, error)) << error;
    ASSERT_TRUE(fresh.Begin(AnswerGrammar(m_context), m_context.myCall, 16000, error)) << error;
    fresh.Feed(samples.data(), samples.size());
    const AnswerResult r = fresh.End();
    // Both captures end before the checks, so that the messages of a failing check reach the
    // test's own output.
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.text, "QRZ");
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
}

// Uses no fixture, since the decoder must not be open yet. The error has to name the path that
// failed, and a failed Open leaves the decoder closed and free to be tried again.
TEST(CAnswerDecoderSetupTest, SaysWhyItCannotOpen) {
    CAnswerDecoder decoder;
    std::string error;
    DecoderSettings noModel;
    noModel.modelDir = "/nonexistent/model";
    EXPECT_FALSE(decoder.Open(noModel, error));
    EXPECT_NE(error.find("/nonexistent/model"), std::string::npos);
    EXPECT_FALSE(decoder.IsOpen());
    DecoderSettings noDictionary;
    noDictionary.dictionary = "/nonexistent/dict";
    EXPECT_FALSE(decoder.Open(noDictionary, error));
    EXPECT_NE(error.find("/nonexistent/dict"), std::string::npos);
    // A closed decoder refuses to begin instead of running without a model.
    EXPECT_FALSE(decoder.Begin(AnswerGrammar(AnswerContext{}), "", 16000, error));
}

// Needs the dictionary installed with PocketSphinx. Further pronunciations of a word stand there
// under the same word with a number in brackets.
TEST(PhoneDictionaryTest, TakesTheWantedWordsWithTheirAlternatesAndNamesAMissingOne) {
    const std::string dict = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict";
    std::vector<Pronunciation> out;
    std::string error;
    ASSERT_TRUE(ReadPronunciations(dict, {"zero", "kilo"}, out, error)) << error;
    // Two words give three entries, as "zero" has two pronunciations; they come in the order the
    // words were asked for.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].word, "zero");
    EXPECT_EQ(out[0].phones, "Z IH R OW");
    EXPECT_EQ(out[1].word, "zero(2)");
    EXPECT_EQ(out[2].word, "kilo");
    EXPECT_EQ(BaseWord("zero(2)"), "zero");
    // A number in brackets with no word before it is left whole, for an empty word would match
    // nothing.
    EXPECT_EQ(BaseWord("(2)"), "(2)");
    EXPECT_FALSE(ReadPronunciations(dict, {"kilo", "qzxqzx"}, out, error));
    EXPECT_NE(error.find("qzxqzx"), std::string::npos);
    // After the failure the list still holds the three entries from before: "kilo" was found, yet
    // it was neither added nor put in their place.
    EXPECT_EQ(out.size(), 3u);
}

}  // namespace
