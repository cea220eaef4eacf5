// SPDX-License-Identifier: GPL-3.0-or-later
// The render's output and log pinned to checksums, so that a change to the
// render's loop, schedule or signal path that alters a single bit, for any
// seed or station count, is seen. The checksums were taken from the render
// of commit 5cc6490 (before the contest and band-condition work) with these
// exact calls and options, the two with receiver settings from 221ac59
// (where the nine before them still held); a change that is meant to alter the sound must
// say so and take them again.

#include <gtest/gtest.h>

#include <QProcess>
#include <cstdint>
#include <string>
#include <vector>

#include "support/WaveFiles.h"

namespace {

// Calls made with integer arithmetic only, so that the files are the same on
// any machine and library: a sawtooth and a triangle at pitches of their own
// over a little pseudo-random hiss.
void WritePinnedCalls(const CTempFolder& folder) {
    std::uint32_t lcg = 12345;
    for (int c = 0; c < 11; ++c) {
        std::vector<std::int16_t> call(4000 + 1700 * c);
        const int sawPeriod = 37 + 5 * c;
        const int triPeriod = 211 + 13 * c;
        for (size_t i = 0; i < call.size(); ++i) {
            const int saw = static_cast<int>(i % sawPeriod) * 12000 / sawPeriod - 6000;
            const int phase = static_cast<int>(i % triPeriod);
            const int tri = (phase < triPeriod / 2 ? phase : triPeriod - phase) * 16000 / triPeriod -
                            4000;
            lcg = lcg * 1664525u + 1013904223u;
            const int hiss = static_cast<int>(lcg >> 22) - 512;
            call[i] = static_cast<std::int16_t>(saw + tri + hiss);
        }
        ASSERT_TRUE(WriteWaveFile(folder.File("p" + std::to_string(c) + "xyz.wav"), call));
    }
}

std::uint64_t Fnv1a(const std::vector<unsigned char>& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

std::uint64_t Fnv1a(const std::string& text) {
    return Fnv1a(std::vector<unsigned char>(text.begin(), text.end()));
}

struct PinnedCase {
    const char* options;  // besides --calls, --seconds, --seed and -o
    int seed;
    std::uint64_t output, log;
};

// clang-format off
const PinnedCase kCases[] = {
    {"--stations 1", 1, 0xf31fdf90428e16fbull, 0x7198733f09de85d0ull},
    {"--stations 1", 4242, 0xc5b4314aa7a9985bull, 0xecbbbf434d52abd8ull},
    {"--stations 1 --noise", 20261225, 0xeb403a166b67f7d0ull, 0xae13361d9fce418full},
    {"--stations 1 --no-ssb --no-qsb --no-drift", 4242, 0x3178f1fe70bb5f2eull, 0xecbbbf434d52abd8ull},
    {"--stations 10", 1, 0xfee1957ed57d1407ull, 0xe6a9b0d089a7620aull},
    {"--stations 10", 4242, 0xfc1524411d6f3565ull, 0x5939c59513ffbb61ull},
    {"--stations 10 --noise", 1, 0x2653c37e9142b04full, 0x939bbf059cacd4dcull},
    {"--stations 10 --noise", 20261225, 0x380cf1ff1dc05c44ull, 0xb4b24414f443f94dull},
    {"--stations 4 --noise --no-qsb", 77, 0x91f9bc69ee082319ull, 0xf99280c70bb18e6full},
    {"--stations 3 --noise --rit -200 --gain 4 --hiss -12 --filter 300-2400", 9, 0x629e56432b01d46full, 0x892520eb3d85b691ull},
    {"--stations 10 --noise --gain -6 --filter 200-2800", 31, 0xc2953aa6b1dd3745ull, 0x88a1c4e3d2ceeefeull},
};
// clang-format on

TEST(RenderPinnedOutput, OutputAndLogAreThoseOfTheLandedRender) {
    CTempFolder calls;
    WritePinnedCalls(calls);
    CTempFolder outputs;
    for (const PinnedCase& c : kCases) {
        SCOPED_TRACE(std::string(c.options) + " --seed " + std::to_string(c.seed));
        const std::string out = outputs.File("out.wav");
        QStringList args{"--calls", QString::fromStdString(calls.Path()), "--seconds", "20",
                         "--seed",  QString::number(c.seed),              "-o",
                         QString::fromStdString(out)};
        args += QString(c.options).split(' ', Qt::SkipEmptyParts);
        QProcess process;
        process.start(VOXHIVE_BINARY_DIR "/bin/voxhive-render", args);
        ASSERT_TRUE(process.waitForFinished(120000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        const std::string log = process.readAllStandardOutput().toStdString();
        const std::uint64_t outputHash = Fnv1a(ReadFileBytes(out));
        const std::uint64_t logHash = Fnv1a(log);
        if (std::getenv("VOXHIVE_PRINT_PINNED"))
            std::printf("    {\"%s\", %d, 0x%016llxull, 0x%016llxull},\n", c.options, c.seed,
                        static_cast<unsigned long long>(outputHash),
                        static_cast<unsigned long long>(logHash));
        EXPECT_EQ(outputHash, c.output);
        EXPECT_EQ(logHash, c.log);
    }
}

}  // namespace
