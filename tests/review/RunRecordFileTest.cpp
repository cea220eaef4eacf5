// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>

#include "review/ReviewFiles.h"
#include "review/RunRecordFile.h"

namespace {

// Checks that a run's record and its mix survive being written out and read back, and that damaged
// input is refused. Sample() builds a record of one call and one noise burst. Start comes first
// and NumberBursts last, since bursts are numbered on from the highest call number noted, here 7,
// which makes the burst 8. RecordText turns the record into text and ParseRecord reads it back,
// either as it is or with a part spoilt. The mix goes from WaveBytes through a file to
// ReadMixFile.
CRunRecord Sample() {
    CRunRecord run;
    RunSetup setup;
    setup.strCallFolder = "/calls/";
    setup.nStations = 3;
    setup.bNoise = 1;
    setup.dNoiseLevel = 12345.678901234567;
    setup.nDivisor = 4;
    run.Start(setup);
    SoundRecord call;
    call.nSlot = 2;
    call.nSequence = 1;
    call.nSamples = 9000;
    call.nClock = 77;
    call.dOffset = -123.456789012345678;
    // One third has no finite decimal form, so it comes back equal only if the text keeps its full
    // precision.
    call.dDrift = 1.0 / 3.0;
    call.dFadeDepth = 0.3;
    call.dFadePhase = 2.718281828459045;
    call.dFadeRate = 1.1;
    call.strFile = "DL2ABC.WAV";
    // Above the largest signed 64-bit number and too long for a double to hold exactly, so reading
    // it as either would change it.
    call.nContentHash = 18446744073709551557ull;
    run.AddCall(5, "DL2ABC", 44100, call);
    SoundRecord burst;
    burst.bNoise = true;
    burst.nSlot = 10;
    burst.nSamples = 50;
    burst.hops = {0, 999, 65535};
    run.AddBurst(50000, burst);
    run.NoteCallNumber(7);
    run.NumberBursts();
    return run;
}

TEST(RunRecordFileTest, ARecordReadsBackExactly) {
    const CRunRecord run = Sample();
    CRunRecord back;
    std::string error;
    ASSERT_TRUE(ParseRecord(RecordText(run), back, error)) << error;
    EXPECT_EQ(back.Setup().strCallFolder, "/calls/");
    EXPECT_EQ(back.Setup().dNoiseLevel, run.Setup().dNoiseLevel);
    EXPECT_EQ(back.Setup().nDivisor, 4);
    ASSERT_EQ(back.Sounds().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const ReviewedSound& a = run.Sounds()[i];
        const ReviewedSound& b = back.Sounds()[i];
        EXPECT_EQ(b.nNumber, a.nNumber);
        EXPECT_EQ(b.strName, a.strName);
        EXPECT_EQ(b.nStartSample, a.nStartSample);
        EXPECT_EQ(b.sound.bNoise, a.sound.bNoise);
        EXPECT_EQ(b.sound.nSequence, a.sound.nSequence);
        EXPECT_EQ(b.sound.nClock, a.sound.nClock);
        // Bit for bit: the sound is made again from these.
        EXPECT_EQ(b.sound.dOffset, a.sound.dOffset);
        EXPECT_EQ(b.sound.dDrift, a.sound.dDrift);
        EXPECT_EQ(b.sound.dFadePhase, a.sound.dFadePhase);
        EXPECT_EQ(b.sound.nContentHash, a.sound.nContentHash);
        EXPECT_EQ(b.sound.hops, a.sound.hops);
    }
    EXPECT_EQ(back.Sounds()[1].nNumber, 8) << "the burst numbered on from the last call";
}

TEST(RunRecordFileTest, DamageIsRefusedAndLeavesTheRecordAlone) {
    const std::string good = RecordText(Sample());
    const std::vector<std::string> damaged = {
        "",
        "# voxhive run record 9\n",
        good.substr(0, good.find("\nsetup")) + "\nsound\t1\n",
        [&] {
            std::string t = good;
            // The 12 characters replaced are the name, a tab and the 44100 given to AddCall, so a
            // word stands where a number must.
            t.replace(t.find("DL2ABC\t44100"), 12, "DL2ABC\tsoon");
            return t;
        }(),
        [&] {
            std::string t = good;
            // 70000 is past 65535, the most that 16 bits hold, so it must be refused rather than
            // wrapped round to 4464.
            t.replace(t.rfind("65535"), 5, "70000");
            return t;
        }(),
    };
    for (const std::string& text : damaged) {
        CRunRecord run = Sample();
        std::string error;
        EXPECT_FALSE(ParseRecord(text, run, error)) << text;
        EXPECT_FALSE(error.empty());
        // Two sounds still there means the failed parse neither cleared nor half filled the record
        // it was given.
        EXPECT_EQ(run.Sounds().size(), 2u);
    }
}

TEST(RunRecordFileTest, TheMixReadsBackAsWritten) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("mix.wav").toStdString();
    const std::vector<std::int16_t> mix = {0, 1, -1, 32767, -32768, 1234};
    std::ofstream(path, std::ios::binary) << WaveBytes(mix.data(), mix.size());
    std::vector<std::int16_t> back;
    std::string error;
    ASSERT_TRUE(ReadMixFile(path, back, error)) << error;
    EXPECT_EQ(back, mix);
    std::ofstream(path, std::ios::binary) << "RIFF....WAVEjunk";
    EXPECT_FALSE(ReadMixFile(path, back, error));
    EXPECT_FALSE(ReadMixFile(dir.filePath("none.wav").toStdString(), back, error));
    // 1 GB of mix is refused before it is read.
    std::filesystem::resize_file(path, 1u << 30);
    EXPECT_FALSE(ReadMixFile(path, back, error));
    EXPECT_NE(error.find("larger than the 128 MB"), std::string::npos) << error;
}

}  // namespace
