// SPDX-License-Identifier: GPL-3.0-or-later
// The operator's recordings as the talk folder holds them: any rate, mono or
// stereo, and files whose sizes lie.

#include <gtest/gtest.h>

#include "support/WaveFiles.h"
#include "talk/RecordingFile.h"

namespace {

// Built from the iterator range, so zero bytes inside the file do not cut the string short.
std::string Text(const WaveBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// One Recording is used for all three parses, so each success must replace the samples of the one
// before.
TEST(RecordingFile, TakesAnyRateAndMixesStereo) {
    Recording r;
    std::string error;
    ASSERT_TRUE(ParseRecording(Text(MakeWaveBytes({100, -200, 300}, 16000)), r, error)) << error;
    EXPECT_EQ(r.rate, 16000);
    EXPECT_EQ(r.samples, (std::vector<std::int16_t>{100, -200, 300}));
    // Left and right of each frame, mixed.
    ASSERT_TRUE(
        ParseRecording(Text(MakeWaveBytes({1000, 3000, -32768, -32768}, 48000, 2)), r, error))
        << error;
    EXPECT_EQ(r.rate, 48000);
    // The mix is the mean: 1000 and 3000 give 2000. Two samples of -32768 sum to -65536, which
    // does not fit 16 bits, so the sum needs a wider type.
    EXPECT_EQ(r.samples, (std::vector<std::int16_t>{2000, -32768}));
    // The extensible header with PCM as its sub-format, as some recorders write.
    WaveBytes fmt = WaveFmtBody(44100, 1, 16, 0xFFFE);
    // Low byte first: 22 for the extension's size, 16 valid bits, a four-byte channel mask of 0,
    // then 1 for PCM. The sub-format's remaining bytes are left out, and the parse must still
    // succeed.
    for (int b : {22, 0, 16, 0, 0, 0, 0, 0, 1, 0}) fmt.push_back(static_cast<std::uint8_t>(b));
    ASSERT_TRUE(ParseRecording(
        Text(RiffBytes({WaveChunk("fmt ", fmt), WaveChunk("data", WaveSampleBytes({7, 8}))})), r,
        error))
        << error;
    EXPECT_EQ(r.samples.size(), 2u);
}

TEST(RecordingFile, ReadsNoFurtherThanTheFileOrThirtySeconds) {
    Recording r;
    std::string error;
    // The data chunk says more than the file holds.
    WaveBytes cut = RiffBytes({WaveChunk("fmt ", WaveFmtBody(8000)),
                               WaveChunk("data", WaveSampleBytes({1, 2, 3, 4}), 1 << 30)});
    // The chunk claims 1 << 30 bytes but 8 follow, so the four samples there are taken and the
    // file is not refused.
    ASSERT_TRUE(ParseRecording(Text(cut), r, error)) << error;
    EXPECT_EQ(r.samples.size(), 4u);
    // One second over the limit: the 8000 surplus samples are cut and the parse still succeeds.
    const std::vector<std::int16_t> longer(8000 * (kMaxRecordingSeconds + 1), 5);
    ASSERT_TRUE(ParseRecording(Text(MakeWaveBytes(longer, 8000)), r, error)) << error;
    EXPECT_EQ(r.samples.size(), 8000u * kMaxRecordingSeconds);
}

TEST(RecordingFile, RefusesWhatIsNoRecordingOfOursAndSaysWhy) {
    // Chunk order counts: sound ahead of its format is refused although both are there, with the
    // same reason as a format chunk of just 8 bytes.
    const struct {
        WaveBytes bytes;
        const char* error;
    } cases[] = {
        {WaveBytes{'R', 'I', 'F', 'F'}, "not a WAVE file"},
        {RiffBytes({WaveChunk("data", WaveSampleBytes({1}))}, "AVI "), "not a WAVE file"},
        {MakeWaveBytes({1, 2}, 16000, 1, 8), "not 16-bit PCM, mono or stereo"},
        {MakeWaveBytes({1, 2, 3}, 16000, 3), "not 16-bit PCM, mono or stereo"},
        {MakeWaveBytes({1, 2}, 16000, 1, 16, 3), "not 16-bit PCM, mono or stereo"},
        {MakeWaveBytes({1, 2}, 4000), "its rate of 4000 Hz is not 8000 to 192000 Hz"},
        {RiffBytes({WaveChunk("fmt ", WaveFmtBody(16000))}), "no sound in it"},
        {RiffBytes({WaveChunk("data", WaveSampleBytes({1})), WaveChunk("fmt ", WaveFmtBody())}),
         "no format in it"},
        {RiffBytes({WaveChunk("fmt ", WaveBytes(8, 0))}), "no format in it"},
    };
    for (const auto& c : cases) {
        Recording r;
        // A rate no successful parse can give, being under the 8000 Hz floor, so finding it
        // afterwards shows a refusal wrote nothing to the result.
        r.rate = 1;
        std::string error;
        EXPECT_FALSE(ParseRecording(Text(c.bytes), r, error)) << c.error;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(r.rate, 1) << "left untouched";
    }
}

TEST(RecordingFile, AFileNotThereOrAFolderIsNamed) {
    CTempFolder folder;
    Recording r;
    std::string error;
    EXPECT_FALSE(ReadRecording(folder.File("none.wav"), r, error));
    EXPECT_NE(error.find(folder.File("none.wav")), std::string::npos) << error;
    // A folder's path exists but holds no bytes to read, so it has to fail like a missing file,
    // with the path in the message.
    EXPECT_FALSE(ReadRecording(folder.Path(), r, error));
    EXPECT_NE(error.find(folder.Path()), std::string::npos) << error;
    ASSERT_TRUE(WriteWaveFile(folder.File("bad.wav"), {1, 2}, 16000, 1, 8));
    EXPECT_FALSE(ReadRecording(folder.File("bad.wav"), r, error));
    // The parser's reason follows the path, so the operator can tell which recording is meant.
    EXPECT_EQ(error, folder.File("bad.wav") + ": not 16-bit PCM, mono or stereo");
    ASSERT_TRUE(WriteWaveFile(folder.File("good.wav"), {1, 2}, 16000));
    EXPECT_TRUE(ReadRecording(folder.File("good.wav"), r, error)) << error;
}

}  // namespace
