// SPDX-License-Identifier: GPL-3.0-or-later
// The model adapted to one voice: the stock mixture weights recovered from
// their quantised file, the cepstra the training tools read, and a real
// enrolment of a synthesised voice the stock model decodes badly, whose
// fresh answers the adapted model then decodes at least as well.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "recognition/CAnswerDecoder.h"
#include "recognition/CVoiceEnrolment.h"
#include "recognition/FeatureFile.h"
#include "recognition/SendumpWeights.h"
#include "support/SpokenAnswers.h"

namespace fs = std::filesystem;

namespace {

// The stock model installed with PocketSphinx; the tests read its files and write their own
// elsewhere.
const std::string kModel = "/usr/share/pocketsphinx/model/en-us/en-us";

// A folder of its own for each test, removed with its contents when the object goes, also when an
// assertion ends the test early.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the name it chose over the six X, so it needs a string it may change. If
        // it fails, the path stays empty.
        std::string p = (fs::temp_directory_path() / "voxhive-test-XXXXXX").string();
        if (mkdtemp(p.data())) m_path = p;
    }
    ~TempFolder() {
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        if (!m_path.empty()) fs::remove_all(m_path, ec);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

TEST(SendumpWeightsTest, RecoversTheStockWeightsAsProbabilities) {
    MixtureWeights w;
    std::string error;
    ASSERT_TRUE(ReadSendump(kModel + "/sendump", w, error)) << error;
    // The model's mdef has 5126 senones; three streams of 128 densities.
    EXPECT_EQ(w.nSenones, 5126);
    EXPECT_EQ(w.nFeatures, 3);
    EXPECT_EQ(w.nDensities, 128);
    // One weight for each senone, stream and density: 5126 * 3 * 128 = 1968384.
    ASSERT_EQ(w.weights.size(), 5126u * 3u * 128u);
    // The first, second, a middle and the last senone, so that an index wrong at either end shows.
    for (int s : {0, 1, 2500, 5125})
        for (int f = 0; f < 3; ++f) {
            // The 128 weights of one senone in one stream form a distribution. Alike they would be
            // 1/128, about 0.008, each; the greatest has to be above four times that, about 0.031.
            double sum = 0, top = 0;
            for (int d = 0; d < 128; ++d) {
                sum += w.At(s, f, d);
                top = std::max<double>(top, w.At(s, f, d));
            }
            EXPECT_NEAR(sum, 1.0, 1e-4);
            // A trained mixture leans on a few densities, not on all alike.
            EXPECT_GT(top, 4.0 / 128);
        }
    // The file holds one byte per senone, density and stream: a weight
    // read at the wrong place would not follow its byte.
    std::ifstream in(kModel + "/sendump", std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    // The weights are the last 1968384 bytes of the file, so their start is counted from the end
    // and the header need not be read.
    const std::size_t data = bytes.size() - 3u * 128u * 5126u;
    // Senones lie next to each other, then densities, then streams. Senone 7, stream 1, density 2
    // is at (128 + 2) * 5126 + 7 = 666387 from the start of the data.
    const auto byteOf = [&](int s, int f, int d) {
        return bytes[data + (static_cast<std::size_t>(f) * 128 + d) * 5126 + s];
    };
    for (int s : {7, 4000}) {
        // A smaller byte stands for a greater weight, so the density with the smallest byte must
        // have the greatest one.
        int smallest = 0;
        for (int d = 1; d < 128; ++d)
            if (byteOf(s, 1, d) < byteOf(s, 1, smallest)) smallest = d;
        // The margin covers rounding, and densities that share the smallest byte.
        for (int d = 0; d < 128; ++d) EXPECT_LE(w.At(s, 1, d), w.At(s, 1, smallest) * 1.0001);
    }
}

// The length has to fit exactly: one byte too few or too many is refused, as are files with a bad
// header or none. Each refusal has to give a reason.
TEST(SendumpWeightsTest, RefusesDamagedFiles) {
    TempFolder tmp;
    std::ifstream in(kModel + "/sendump", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), {});
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"empty", ""},
        {"text", "this is no sendump file\n"},
        {"header only", whole.substr(0, 700)},
        {"cut short", whole.substr(0, whole.size() - 1)},
        {"too long", whole + "x"},
    };
    for (const auto& c : cases) {
        const std::string path = tmp.Path() + "/sendump";
        // The stream lives for this statement only, so the file is written and closed before
        // ReadSendump opens it. Each case overwrites the one before.
        std::ofstream(path, std::ios::binary) << c.content;
        MixtureWeights w;
        std::string error;
        EXPECT_FALSE(ReadSendump(path, w, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    MixtureWeights w;
    std::string error;
    EXPECT_FALSE(ReadSendump(tmp.Path() + "/none", w, error));
}

// The layout is a text header, a number that shows the byte order, the three sizes, the count of
// weights and then the weights as floats.
TEST(SendumpWeightsTest, WritesTheTrainingToolsLayout) {
    TempFolder tmp;
    // Two senones, one stream and three densities, so the first three weights belong to senone 0
    // and the last three to senone 1. Three different sizes would show if they were written in the
    // wrong order.
    MixtureWeights w{2, 1, 3, {0.5f, 0.25f, 0.25f, 0.1f, 0.2f, 0.7f}};
    std::string error;
    const std::string path = tmp.Path() + "/mixw";
    ASSERT_TRUE(WriteMixtureWeights(path, w, error)) << error;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::string header = "s3\nversion 1.0\nendhdr\n";
    ASSERT_EQ(bytes.compare(0, header.size(), header), 0);
    // After the header come 4 bytes for the byte order, 16 for four integers and 24 for six
    // floats; nothing may follow them.
    ASSERT_EQ(bytes.size(), header.size() + 4 + 16 + 6 * 4);
    std::int32_t v[5];
    // Copied out, not read through a pointer, because the header's 22 characters leave the numbers
    // at an address unfit for that.
    std::memcpy(v, bytes.data() + header.size(), sizeof v);
    // Read in this machine's byte order, the number must come out as it is; with its bytes swapped
    // it would be 0x44332211.
    EXPECT_EQ(static_cast<std::uint32_t>(v[0]), 0x11223344u);
    EXPECT_EQ(v[1], 2);
    EXPECT_EQ(v[2], 1);
    EXPECT_EQ(v[3], 3);
    EXPECT_EQ(v[4], 6);
    float last = 0;
    std::memcpy(&last, bytes.data() + bytes.size() - 4, 4);
    // An exact comparison of floats is right here: the value was written and read, never computed
    // with.
    EXPECT_EQ(last, 0.7f);
}

TEST(FeatureFileTest, WritesOneFrameOfCepstraEachTenMilliseconds) {
    TempFolder tmp;
    SpokenAnswers spoken;
    std::string error;
    ASSERT_TRUE(spoken.Open(error)) << error;
    std::vector<std::int16_t> samples;
    ASSERT_TRUE(spoken.Say("kilo one", {true, "kal16", "", 100, 100}, 3, samples, error)) << error;
    const std::string path = tmp.Path() + "/a.mfc";
    ASSERT_TRUE(WriteFeatureFile(samples, kModel, path, error)) << error;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The file begins with how many floats follow, not how many frames: 100 frames of 13 cepstra
    // give 1300.
    std::int32_t count = 0;
    ASSERT_GE(bytes.size(), 4u);
    std::memcpy(&count, bytes.data(), 4);
    EXPECT_EQ(bytes.size(), 4u + 4u * static_cast<std::size_t>(count));
    EXPECT_EQ(count % 13, 0);
    const double frames = count / 13.0;
    // A frame is 160 samples at 16000 Hz, so one second gives about 100. The three frames of
    // tolerance are for the ends, where an analysis window does not fit evenly.
    EXPECT_NEAR(frames, samples.size() / 160.0, 3);
    // The first cepstrum is the frame's energy: the speech is louder than
    // the noise floor before it.
    const auto c0 = [&](int frame) {
        float v;
        // A frame takes 13 * 4 = 52 bytes after the count of 4, so frame 5 starts at byte 264.
        std::memcpy(&v, bytes.data() + 4 + 4 * 13 * frame, 4);
        return v;
    };
    float loudest = c0(0);
    for (int f = 0; f < static_cast<int>(frames); ++f) loudest = std::max(loudest, c0(f));
    // Frame 5 is taken as the quiet before the speech. The difference would be missing if the
    // frames were read or written out of step.
    EXPECT_GT(loudest, c0(5) + 3);
    // Options and their values alternate. Cepstra computed with other filters than the model was
    // trained on would not fit its means.
    EXPECT_EQ(FrontEndArguments(kModel),
              (std::vector<std::string>{"-lowerf", "130", "-upperf", "6800", "-nfilt", "25",
                                        "-transform", "dct", "-lifter", "22"}));
}

}  // namespace

namespace {

// The enrolment's voice: of the benchmark's measured voices, the one the
// stock model decodes worst.
const AnswerVoice kVoice{false, "gmw/en-GB-x-gbcwmd", "f3", 195, 50};

// Gives each test an open synthesiser and an empty folder. RecordAll supplies what Adapt needs,
// and Right counts what a decoder makes of the same voice, so that two models can be compared.
class CVoiceEnrolmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_spoken.Open(error)) << error;
        // Without the folder, paths built as Path() + "/model" would lie in the root directory.
        ASSERT_FALSE(m_tmp.Path().empty());
    }

    // The voice's recordings of every prompt.
    void RecordAll(CVoiceEnrolment& enrolment) {
        std::string error;
        for (std::size_t i = 0; i < enrolment.Prompts().size(); ++i) {
            std::vector<std::int16_t> s;
            ASSERT_TRUE(m_spoken.Say(enrolment.Prompts()[i].text, kVoice,
                                     100 + static_cast<unsigned>(i), s, error))
                << error;
            // The recording is filed under its prompt's index, so sound and text belong together;
            // the samples are moved, not copied.
            enrolment.Record(i, std::move(s));
        }
    }

    // How many of the answers the decoder gets whole (call and number).
    int Right(CAnswerDecoder& decoder,
              const std::vector<std::pair<std::string, std::string>>& qsos) {
        int right = 0;
        std::string error;
        for (std::size_t i = 0; i < qsos.size(); ++i) {
            std::vector<std::int16_t> s;
            // The arguments depend on the index alone, so the stock and the adapted model are
            // asked for the same speech.
            EXPECT_TRUE(m_spoken.Say(ExchangeText(qsos[i].first, qsos[i].second), kVoice,
                                     700 + static_cast<unsigned>(i), s, error));
            AnswerContext context;
            context.myCall = "DL2XYZ";
            // The right call is always among the callers, beside two others, as it is when a
            // station is answered from the list.
            context.callers = {qsos[i].first, "OH2BH", "JA1YAA"};
            EXPECT_TRUE(decoder.Begin(AnswerGrammar(context), context.myCall, 16000, error));
            decoder.Feed(s.data(), s.size());
            const AnswerResult r = decoder.End();
            // Half an answer counts for nothing: the right call with a wrong number is a miss.
            if (r.call == qsos[i].first && r.number == qsos[i].second) ++right;
        }
        return right;
    }

    SpokenAnswers m_spoken;
    TempFolder m_tmp;
};

// The same seed has to give the same prompts, and another seed others.
TEST_F(CVoiceEnrolmentTest, DrawsItsPromptsFromTheSeed) {
    const CVoiceEnrolment a(1), b(1), c(2);
    ASSERT_EQ(a.Prompts().size(), static_cast<std::size_t>(CVoiceEnrolment::kPrompts));
    bool differs = false;
    for (std::size_t i = 0; i < a.Prompts().size(); ++i) {
        EXPECT_EQ(a.Prompts()[i].text, b.Prompts()[i].text);
        // One prompt that differs is enough, since two seeds may by chance share some.
        differs = differs || a.Prompts()[i].text != c.Prompts()[i].text;
        // What is said is the call and the number, in words.
        EXPECT_EQ(a.Prompts()[i].text, ExchangeText(a.Prompts()[i].call, a.Prompts()[i].serial));
        EXPECT_EQ(a.Prompts()[i].serial.size(), 3u);
    }
    EXPECT_TRUE(differs);
}

// Prompts are counted from 0 in the code and from 1 in messages: with prompt 0 recorded,
// NextPrompt gives 1 and the error speaks of Prompt 2.
TEST_F(CVoiceEnrolmentTest, AdaptsOnlyOnceEveryPromptIsRecorded) {
    CVoiceEnrolment enrolment(1);
    std::string error;
    EXPECT_EQ(enrolment.NextPrompt(), 0u);
    enrolment.Record(0, {1, 2, 3});
    EXPECT_EQ(enrolment.NextPrompt(), 1u);
    EXPECT_FALSE(enrolment.Adapt(error, m_tmp.Path() + "/model"));
    EXPECT_NE(error.find("Prompt 2"), std::string::npos) << error;
    // The check comes before any writing, so a refusal leaves no folder behind that could be taken
    // for a model.
    EXPECT_FALSE(fs::exists(m_tmp.Path() + "/model"));
}

TEST_F(CVoiceEnrolmentTest, KeepsTheFolderInTheUsersData) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the pointer from getenv need not stay valid after setenv.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/data/x", 1);
    EXPECT_EQ(CVoiceEnrolment::AdaptedModelPath(), "/data/x/voxhive/voice/model");
    // A relative path is passed over, as the XDG rules ask, and the folder under HOME is used
    // instead.
    setenv("XDG_DATA_HOME", "relative", 1);
    const char* home = std::getenv("HOME");
    EXPECT_EQ(CVoiceEnrolment::AdaptedModelPath(),
              std::string(home ? home : "") + "/.local/share/voxhive/voice/model");
    // Put back as it was, unset included, since the environment is shared with the tests that run
    // later in this process.
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

// One enrolment serves several checks in turn, as adapting takes real training: the model written,
// its gain, its replacement, and then the damage done to it. The order matters, since the last
// steps spoil the model the first ones need.
TEST_F(CVoiceEnrolmentTest, AdaptedModelDecodesTheVoiceAtLeastAsWell) {
    CVoiceEnrolment enrolment(1);
    RecordAll(enrolment);
    std::string error;
    // The folder "voice" does not exist yet, so Adapt has to make it as well.
    const std::string target = m_tmp.Path() + "/voice/model";
    ASSERT_TRUE(enrolment.Adapt(error, target)) << error;
    // The means are the voice's, not a copy of the stock ones.
    std::ifstream a(target + "/means", std::ios::binary), b(kModel + "/means", std::ios::binary);
    const std::string adaptedMeans((std::istreambuf_iterator<char>(a)), {});
    const std::string stockMeans((std::istreambuf_iterator<char>(b)), {});
    // Adapting changes the values but not the shape of the model, so the size of the file stays.
    EXPECT_EQ(adaptedMeans.size(), stockMeans.size());
    EXPECT_NE(adaptedMeans, stockMeans);

    DecoderSettings ds;
    ds.adaptedModelDir = target;
    CAnswerDecoder adapted, stock;
    ASSERT_TRUE(adapted.Open(ds, error)) << error;
    // Open succeeds with the stock model too, so its result alone would not show which one is in
    // use.
    EXPECT_TRUE(adapted.IsAdapted()) << adapted.AdaptedModelProblem();
    ASSERT_TRUE(stock.Open({}, error)) << error;
    EXPECT_FALSE(stock.IsAdapted());
    const std::vector<std::pair<std::string, std::string>> fresh = {
        {"W7QX", "104"},  {"SP9FZ", "873"},  {"VE3MDN", "260"},
        {"LU1HK", "519"}, {"KB4YTR", "047"}, {"HA6OJ", "931"}};
    const int before = Right(stock, fresh), after = Right(adapted, fresh);
    EXPECT_GE(after, before);
    // A bound of its own: if both models got three of six, the comparison above would hold and the
    // adaptation still be of little use.
    EXPECT_GE(after, 5) << "of " << fresh.size();

    // A second enrolment replaces the model whole, and leaves nothing beside it.
    ASSERT_TRUE(enrolment.Adapt(error, target)) << error;
    // Lists what lies next to the model, where a folder used while replacing it would show.
    std::vector<std::string> beside;
    for (const auto& e : fs::directory_iterator(m_tmp.Path() + "/voice"))
        beside.push_back(e.path().filename().string());
    EXPECT_EQ(beside, std::vector<std::string>{"model"});

    // A damaged model is reported, and the stock one decodes.
    fs::remove(target + "/sendump");
    CAnswerDecoder incomplete;
    // Open has to succeed in spite of the missing file, for the stock model takes over; the reason
    // is kept in AdaptedModelProblem.
    ASSERT_TRUE(incomplete.Open(ds, error)) << error;
    EXPECT_FALSE(incomplete.IsAdapted());
    EXPECT_NE(incomplete.AdaptedModelProblem().find("sendump"), std::string::npos);
    // The header stays readable but no data follows it, so finding the file present is not enough
    // to accept it.
    std::ofstream(target + "/means", std::ios::binary | std::ios::trunc) << "s3\nendhdr\n";
    CAnswerDecoder damaged;
    ASSERT_TRUE(damaged.Open(ds, error)) << error;
    EXPECT_FALSE(damaged.IsAdapted());
    EXPECT_NE(damaged.AdaptedModelProblem().find("damaged"), std::string::npos);
    // The same count as the stock model had before: none of the damaged model takes part in
    // decoding.
    EXPECT_EQ(Right(damaged, fresh), before);
}

// Calls the adapter directly, without the enrolment, whose prompts could not produce these inputs.
// Text of blanks counts as none, and an absolute path is still refused when it climbs with "..".
TEST_F(CVoiceEnrolmentTest, RefusesWhatItCannotAdaptTo) {
    // One second of a constant value. There is no speech in it, and none is needed, as these calls
    // must fail over the text, the list or the folder.
    const std::vector<std::int16_t> second(16000, 100);
    const std::string model = m_tmp.Path() + "/model";
    const struct {
        const char* name;
        std::vector<EnrolmentRecording> recordings;
        std::string target;
        // A part of the message, so that a case refused for some other reason does not pass.
        const char* said;  // in the error
    } cases[] = {
        {"unknown word", {{second, "kilo one hello"}}, model, "hello"},
        {"no text", {{second, "  "}}, model, "no text"},
        {"no recordings", {}, model, "No recordings"},
        {"relative folder", {{second, "kilo one"}}, "voice/model", "absolute"},
        {"folder going up", {{second, "kilo one"}}, m_tmp.Path() + "/../model", "absolute"},
    };
    CModelAdapter adapter;
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(adapter.Adapt(c.recordings, c.target, error)) << c.name;
        EXPECT_NE(error.find(c.said), std::string::npos) << c.name << ": " << error;
    }
    // None of the refusals may have begun to write the model.
    EXPECT_FALSE(fs::exists(model));
}

// An adapted model that was never made is the normal state before an enrolment, so nothing is
// reported, unlike a folder that is there but incomplete.
TEST(CAnswerDecoderModelTest, WithoutAnAdaptedModelTheStockOneOpensQuietly) {
    DecoderSettings ds;
    ds.adaptedModelDir = "/nonexistent/voxhive/voice/model";
    CAnswerDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Open(ds, error)) << error;
    EXPECT_FALSE(decoder.IsAdapted());
    EXPECT_EQ(decoder.AdaptedModelProblem(), "");
}

}  // namespace
