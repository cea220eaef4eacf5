// SPDX-License-Identifier: GPL-3.0-or-later
// What the regenerator refuses: a sound it cannot make as it was.

#include <gtest/gtest.h>

#include <cmath>

#include "library/WaveReader.h"
#include "review/CSoundRegenerator.h"
#include "support/WaveFiles.h"

namespace {

// Checks when CSoundRegenerator declines to make a call again, using a record of three calls over
// two wave files in a temporary folder. Call() takes the length and hash from the samples given,
// so a record matches its file until the test alters or deletes that file. An intact call is
// regenerated first; then come a gap in a station's sequence, a changed sample and a missing file,
// each with its own error text.
SoundRecord Call(const std::string& file, const std::vector<std::int16_t>& samples, int slot,
                 int sequence) {
    SoundRecord r;
    r.nSlot = slot;
    r.nSequence = sequence;
    r.nSamples = static_cast<int>(samples.size());
    r.strFile = file;
    r.nContentHash = HashSamples(samples.data(), r.nSamples);
    r.dOffset = 300;
    return r;
}

TEST(SoundRegenerator, RefusesACallWhoseFileChangedOrWentOrWhoseStationLostASound) {
    CTempFolder folder;
    std::vector<std::int16_t> a(3000), b(2000);
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = static_cast<std::int16_t>(5000 * std::sin(i * 0.2));
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<std::int16_t>(4000 * std::sin(i * 0.3));
    ASSERT_TRUE(WriteWaveFile(folder.File("aa1a.wav"), a));
    ASSERT_TRUE(WriteWaveFile(folder.File("bb2b.wav"), b));
    CRunRecord run;
    RunSetup setup;
    setup.strCallFolder = folder.Path() + "/";
    run.Start(setup);
    run.AddCall(1, "AA1A", 100, Call("aa1a.wav", a, 1, 0));
    run.AddCall(2, "BB2B", 200, Call("bb2b.wav", b, 2, 0));
    // Station 2's second sound, whose first is missing from the record.
    run.AddCall(4, "AA1A", 300, Call("aa1a.wav", a, 2, 2));
    // Two different negatives: -1 for a station's first sound, which needs nothing before it, and
    // -2 for a sound whose predecessor is not in the record.
    EXPECT_EQ(run.Previous(0), -1);
    EXPECT_EQ(run.Previous(2), -2);

    CSoundRegenerator regenerator(ReadCallSamples);
    std::vector<std::int16_t> out;
    std::string error;
    // Call 0 must succeed while its file is intact, so that its refusal at the end can only come
    // from the deletion.
    ASSERT_TRUE(regenerator.Regenerate(run, 0, out, error)) << error;
    EXPECT_EQ(out.size(), a.size());
    EXPECT_FALSE(regenerator.Regenerate(run, 2, out, error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;

    // The same length, one sample changed.
    b[700] = static_cast<std::int16_t>(b[700] + 1);
    ASSERT_TRUE(WriteWaveFile(folder.File("bb2b.wav"), b));
    // The length is still 2000 samples, so only the content hash can tell that the file is no
    // longer the one recorded.
    EXPECT_FALSE(regenerator.Regenerate(run, 1, out, error));
    EXPECT_NE(error.find("has changed"), std::string::npos) << error;
    std::remove(folder.File("aa1a.wav").c_str());
    // This regenerator made call 0 successfully before, so it must not answer from samples it read
    // then.
    EXPECT_FALSE(regenerator.Regenerate(run, 0, out, error));
    EXPECT_NE(error.find("can no longer be read"), std::string::npos) << error;
}

}  // namespace
