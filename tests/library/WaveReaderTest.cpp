// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "library/WaveReader.h"
#include "platform/MessageBox.h"
#include "res/Resource.h"
#include "res/StringTable.h"
#include "support/WaveFiles.h"

namespace {

// The ramp starts at -20000, so it holds negative and positive samples, and wraps on narrowing: i
// = 1426 gives 32762, i = 1427 gives 32799, which becomes -32737. The unsigned arithmetic also
// wraps below zero, and the narrowing brings the negative value back.
std::vector<int16_t> Ramp(size_t count) {
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) samples[i] = static_cast<int16_t>(i * 37 - 20000);
    return samples;
}

WaveBytes Fmt() { return WaveChunk("fmt ", WaveFmtBody()); }
WaveBytes Data(const WaveBytes& body) { return WaveChunk("data", body); }
// Takes a size in bytes, not samples, so odd sizes can be built too.
WaveBytes DataOfSize(size_t bytes) { return Data(WaveBytes(bytes, 0x5A)); }
// Joins the parts as they are, with no header or padding of its own, so it serves for chunk bodies
// as well as for whole forms set one after another.
WaveBytes Concat(std::vector<WaveBytes> parts) {
    WaveBytes out;
    for (const WaveBytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
// Works on its own copy, so the caller's bytes stay whole. The count should not exceed the size,
// since resize would then add zeros instead of cutting.
WaveBytes Head(WaveBytes bytes, size_t count) {
    bytes.resize(count);
    return bytes;
}

// One file and its expected outcome, which is the same for both variants of the reader except for
// the message box. In rows that fail, expectedBytes is not looked at.
struct ReaderCase {
    const char* name;
    WaveBytes bytes;
    int expectedId;          // 0: the read succeeds
    unsigned expectedBytes;  // on success
};

// Sizes in the rows count bytes from the form type on: 4 + 24 + 4 covers the type, the whole fmt
// chunk (8 of header, 16 of body) and only the id of the data chunk. In the 14-byte fmt row the
// last two of the 16 bytes read are the letters "da" of the next id, so the bit count becomes
// 0x6164, or 24932, and not 16.
std::vector<ReaderCase> Cases() {
    // A hundred 16-bit samples make the 200 bytes expected below. Rows that cut this file count
    // from its start: 12 bytes of form header, 8 of chunk header and 10 of the 16-byte fmt body,
    // or 10 bytes in all, which ends inside the form header.
    const WaveBytes valid = MakeWaveBytes(Ramp(100));
    return {
        {"valid", valid, 0, 200},
        {"ten seconds read whole", RiffBytes({Fmt(), DataOfSize(220500)}), 0, 220500},
        {"longer data cut without a message", RiffBytes({Fmt(), DataOfSize(220501)}), 0, 220500},
        {"far longer data cut", RiffBytes({Fmt(), DataOfSize(300000)}), 0, 220500},
        {"three bytes of data", RiffBytes({Fmt(), DataOfSize(3)}), 0, 3},
        {"one byte of data", RiffBytes({Fmt(), DataOfSize(1)}), 0, 1},
        {"data size past the end of file",
         RiffBytes({Fmt(), WaveChunk("data", WaveBytes(10, 1), 1000)}), IDS_CANNOT_READ_DATA, 0},
        {"data size 0xFFFFFFFF",
         RiffBytes({Fmt(), WaveChunk("data", WaveBytes(10, 1), 0xFFFFFFFF)}), IDS_CANNOT_READ_DATA,
         0},
        {"stereo", MakeWaveBytes(Ramp(10), 11025, 2), IDS_WRONG_FORMAT, 0},
        {"8-bit", MakeWaveBytes(Ramp(10), 11025, 1, 8), IDS_WRONG_FORMAT, 0},
        {"22050 Hz", MakeWaveBytes(Ramp(10), 22050), IDS_WRONG_FORMAT, 0},
        {"non-PCM", MakeWaveBytes(Ramp(10), 11025, 1, 16, 3), IDS_WRONG_FORMAT, 0},
        {"wrong average bytes and block align accepted",
         RiffBytes({WaveChunk("fmt ", WaveFmtBody(11025, 1, 16, 1, 12345, 7)), DataOfSize(8)}), 0,
         8},
        {"LIST and fact skipped",
         RiffBytes({Fmt(), WaveChunk("LIST", WaveBytes(21, 'x')),
                    WaveChunk("fact", WaveBytes(4, 0)), DataOfSize(6)}),
         0, 6},
        {"chunk before fmt skipped",
         RiffBytes({WaveChunk("JUNK", WaveBytes(7, 0)), Fmt(), DataOfSize(4)}), 0, 4},
        {"18-byte fmt with extension",
         RiffBytes({WaveChunk("fmt ", Concat({WaveFmtBody(), WaveBytes(2, 0)})), DataOfSize(4)}), 0,
         4},
        {"odd fmt size ascends past its pad",
         RiffBytes({WaveChunk("fmt ", Concat({WaveFmtBody(), WaveBytes(1, 0)})), DataOfSize(4)}), 0,
         4},
        {"data before fmt", RiffBytes({DataOfSize(4), Fmt()}), IDS_CORRUPTED, 0},
        {"no fmt", RiffBytes({DataOfSize(4)}), IDS_CORRUPTED, 0},
        {"no data", RiffBytes({Fmt()}), IDS_CORRUPTED, 0},
        {"file ends inside the fmt body", Head(valid, 12 + 8 + 10), IDS_CANNOT_READ_FMT, 0},
        {"14-byte fmt lends the data id as bits",
         RiffBytes({WaveChunk("fmt ", Head(WaveFmtBody(), 14)), DataOfSize(4)}), IDS_WRONG_FORMAT,
         0},
        {"other RIFF form type", RiffBytes({Fmt(), DataOfSize(4)}, "AVI "), IDS_NOT_WAVE, 0},
        {"other form, then a WAVE form",
         Concat({RiffBytes({DataOfSize(5)}, "AVI "), MakeWaveBytes(Ramp(3))}), 0, 6},
        {"top-level chunk before the form", Concat({WaveChunk("JUNK", WaveBytes(3, 0)), valid}), 0,
         200},
        {"huge top-level chunk", Concat({WaveChunk("JUNK", {}, 0xFFFFFFFF), valid}), IDS_NOT_WAVE,
         0},
        {"empty file", {}, IDS_NOT_WAVE, 0},
        {"header cut short", Head(valid, 10), IDS_NOT_WAVE, 0},
        {"empty data", RiffBytes({Fmt(), DataOfSize(0)}), IDS_NO_DATA, 0},
        // Untrusted sizes: searches stop at the form's or the file's end.
        {"form size larger than the file", RiffBytes({Fmt(), DataOfSize(4)}, "WAVE", 0xFFFFFFFF), 0,
         4},
        {"form size holding only its type", RiffBytes({Fmt(), DataOfSize(4)}, "WAVE", 4),
         IDS_CORRUPTED, 0},
        {"form ends inside the data header", RiffBytes({Fmt(), DataOfSize(4)}, "WAVE", 4 + 24 + 4),
         IDS_CORRUPTED, 0},
        {"huge chunk between fmt and data",
         RiffBytes({Fmt(), WaveChunk("LIST", {}, 0xFFFFFFFF), DataOfSize(4)}), IDS_CORRUPTED, 0},
        {"fmt size past the form's end",
         RiffBytes({WaveChunk("fmt ", WaveFmtBody(), 5000), DataOfSize(4)}), IDS_CORRUPTED, 0},
    };
}

// Each test gets its own folder and its own recorder, so neither files nor recorded messages carry
// over from one test to the next.
class WaveReaderTest : public ::testing::Test {
protected:
    CTempFolder m_folder;
    CMessageBoxRecorder m_boxes;
};

TEST_F(WaveReaderTest, TableOfFiles) {
    // The caption is the same for each failure; only the text depends on the row.
    const std::string caption = LoadStringText(IDS_MMIO_ERROR);
    for (const ReaderCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::string path = m_folder.File("call.wav");
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        // Both variants read the same file, so a difference in result can only come from the
        // variant. The boxes are cleared before each read, or the loud one's message would be
        // counted against the next row.
        for (int loud = 0; loud < 2; ++loud) {
            SCOPED_TRACE(loud ? "ReadWaveFile" : "ReadWaveFileQuiet");
            m_boxes.Clear();
            // The address of a local and the number 4242 are values the reader would not produce
            // here, so any write to the outputs on failure shows up.
            short sentinel = 0;
            short* samples = &sentinel;
            unsigned bytes = 4242;
            const int ok = loud ? ReadWaveFile(nullptr, path.c_str(), &samples, &bytes)
                                : ReadWaveFileQuiet(nullptr, path.c_str(), &samples, &bytes);
            if (c.expectedId == 0) {
                EXPECT_EQ(ok, 1);
                // The samples are not the caller's to free: the pointer leads into one shared
                // buffer, which the next successful read fills again.
                EXPECT_EQ(samples, g_readBuffer);
                EXPECT_EQ(bytes, c.expectedBytes);
                EXPECT_TRUE(m_boxes.Boxes().empty());
            } else {
                EXPECT_EQ(ok, 0);
                EXPECT_EQ(samples, &sentinel);
                EXPECT_EQ(bytes, 4242u);
                if (loud) {
                    // Comparing the whole list also checks the count: one box, with the row's
                    // text, the common caption and these flags.
                    const std::vector<MessageBoxRecord> expected = {
                        {LoadStringText(c.expectedId), caption, MB_OK | MB_ICONEXCLAMATION}};
                    EXPECT_EQ(m_boxes.Boxes(), expected);
                } else {
                    EXPECT_TRUE(m_boxes.Boxes().empty());
                }
            }
        }
    }
}

TEST_F(WaveReaderTest, SamplesLandInTheReadBuffer) {
    const std::vector<int16_t> samples = Ramp(1000);
    const std::string path = m_folder.File("k1a.wav");
    ASSERT_TRUE(WriteWaveFile(path, samples));
    short* got = nullptr;
    unsigned bytes = 0;
    ASSERT_EQ(ReadWaveFileQuiet(nullptr, path.c_str(), &got, &bytes), 1);
    ASSERT_EQ(bytes, 2000u);
    // The samples are copied out and compared before the next read, which reuses the same buffer.
    EXPECT_EQ(std::vector<int16_t>(got, got + 1000), samples);

    // Beyond ten seconds only the first 110250 samples come in.
    const std::vector<int16_t> longCall = Ramp(120000);
    ASSERT_TRUE(WriteWaveFile(path, longCall));
    ASSERT_EQ(ReadWaveFileQuiet(nullptr, path.c_str(), &got, &bytes), 1);
    ASSERT_EQ(bytes, kMaxWaveBytes);
    EXPECT_EQ(std::vector<int16_t>(got, got + 110250),
              std::vector<int16_t>(longCall.begin(), longCall.begin() + 110250));
}

TEST_F(WaveReaderTest, WhatCannotBeOpened) {
    ASSERT_EQ(mkdir(m_folder.File("folder.wav").c_str(), 0700), 0);
    // Opening a pipe for reading normally blocks until something opens it for writing, and nothing
    // here does.
    ASSERT_EQ(mkfifo(m_folder.File("pipe.wav").c_str(), 0600), 0);
    // A pipe nobody writes to must not hang the reader, nor a folder fool it.
    for (const char* name : {"missing.wav", "folder.wav", "pipe.wav"}) {
        SCOPED_TRACE(name);
        m_boxes.Clear();
        short* samples = nullptr;
        unsigned bytes = 7;
        // On failure both outputs must keep the values set just above, as callers may rely on them
        // being untouched.
        EXPECT_EQ(ReadWaveFile(nullptr, m_folder.File(name).c_str(), &samples, &bytes), 0);
        EXPECT_EQ(samples, nullptr);
        EXPECT_EQ(bytes, 7u);
        // All three end in the same single message, so a folder or a pipe counts as a file that
        // cannot be opened, not as one with bad contents.
        EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{LoadStringText(IDS_CANNOT_OPEN)});
    }
}

}  // namespace
