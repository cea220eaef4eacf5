// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/CWaveFileWriter.h"
#include "support/WaveFiles.h"

namespace {

// Whatever the pieces, the file is the one WAVE file of all their samples; an
// empty piece (an empty vector has no storage at all) writes nothing and is no
// failure, so a recording of no samples saves as a header alone.
TEST(CWaveFileWriter, PiecesIncludingEmptyOnesMakeOneWaveFile) {
    using Samples = std::vector<std::int16_t>;
    const std::vector<std::vector<Samples>> cases = {
        {},
        {Samples{}},
        {Samples{}, Samples{}},
        {Samples{5}},
        {Samples{1, -2, 32767}, Samples{}, Samples{-32768, 0}},
    };
    for (const std::vector<Samples>& pieces : cases) {
        SCOPED_TRACE(testing::PrintToString(pieces));
        CTempFolder folder;
        const std::string path = folder.File("CALL.WAV");
        Samples all;
        CWaveFileWriter writer;
        ASSERT_EQ(writer.Open(path), 1);
        for (const Samples& piece : pieces) {
            EXPECT_EQ(writer.Write(piece.data(), piece.size()), 1);
            all.insert(all.end(), piece.begin(), piece.end());
        }
        EXPECT_EQ(writer.SamplesWritten(), all.size());
        EXPECT_EQ(writer.Close(), 1);
        EXPECT_EQ(ReadFileBytes(path), MakeWaveBytes(all));
    }
}

}  // namespace
