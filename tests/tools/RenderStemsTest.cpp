// SPDX-License-Identifier: GPL-3.0-or-later
// voxhive-render --stems: every played call and noise burst on its own, and
// the mix made of them as the mixer makes it.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "support/ToolRun.h"
#include "support/WaveFiles.h"

namespace {

// Runs voxhive-render for a minute of six stations and noise, adds its stem files up again in the
// test and compares the sum with the mix, sample by sample. The tab-separated stems.tsv drives
// this: each row after the headings gives the number and name that make up a stem's file name, and
// the start at which its samples go into the sum. A second test asks for stems at a path already
// taken by a regular file and expects the render to fail.
std::vector<std::vector<std::string>> Table(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream s(line);
        std::string cell;
        while (std::getline(s, cell, '\t')) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// Standard error goes to err, so that a failed check on the exit code can print the tool's own
// message.
int Render(const QStringList& args, std::string& err) {
    const ToolRun run = RunTool("voxhive-render", args);
    err = run.err;
    return run.exitCode;
}

TEST(RenderStems, TheMixIsTheSumOfTheStemsDividedAsTheMixerDivides) {
    CTempFolder calls;
    // Short calls among long ones, so histories reach back over several calls.
    const int lengths[] = {3300, 150, 9300, 12300, 6300, 200, 15300};
    for (int i = 0; i < 7; ++i) {
        std::vector<std::int16_t> call(lengths[i]);
        for (size_t k = 0; k < call.size(); ++k)
            call[k] = static_cast<std::int16_t>(8000 * std::sin(k * (0.05 + 0.031 * i)) +
                                                3000 * std::sin(k * 0.9));
        ASSERT_TRUE(WriteWaveFile(calls.File("k" + std::to_string(i) + "abc.wav"), call));
    }
    CTempFolder out;
    const std::string stems = out.File("stems");
    std::string err;
    ASSERT_EQ(Render({"--calls", QString::fromStdString(calls.Path()), "--stations", "6", "--noise",
                      "--seed", "31", "--seconds", "60", "-o",
                      QString::fromStdString(out.File("mix.wav")), "--stems",
                      QString::fromStdString(stems)},
                     err),
              0)
        << err;

    const std::vector<std::int16_t> mix = ReadWaveSamples(out.File("mix.wav"));
    const auto rows = Table(stems + "/stems.tsv");
    // The heading row counts here, so this asks for at least 40 stems.
    ASSERT_GT(rows.size(), 40u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"number", "name", "start", "samples", "offset_hz",
                                                 "drift", "fading"}));
    const int divisor = 7;  // six stations and the noise
    // Unsigned 16-bit sums wrap without undefined behaviour, and the cast back gives the signed
    // value: -14 is held as 65522, adding 20 wraps to 6.
    std::vector<std::uint16_t> sum(mix.size(), 0);
    int lastCall = 0, firstNoise = 0, bursts = 0;
    std::map<int, bool> numbers;
    for (size_t r = 1; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].size(), 7u);
        const int number = std::stoi(rows[r][0]);
        // Looking up a number not met before inserts false, so only a repeated number fails.
        EXPECT_FALSE(numbers[number]) << "number " << number << " twice";
        numbers[number] = true;
        const std::string& name = rows[r][1];
        char file[64];
        // The number is padded to four digits: number 7 with name K1ABC gives /0007-K1ABC.WAV.
        std::snprintf(file, sizeof file, "/%04d-%s.WAV", number, name.c_str());
        const std::vector<std::int16_t> stem = ReadWaveSamples(stems + file);
        ASSERT_EQ(stem.size(), std::stoul(rows[r][3])) << file;
        const long start = std::stol(rows[r][2]);
        EXPECT_GE(start, 128 * 64) << "after the priming silence";
        if (name == "NOISE") {
            ++bursts;
            // Zero stands for no burst yet, so this keeps the number of the first burst in table
            // order.
            if (!firstNoise) firstNoise = number;
            EXPECT_EQ(rows[r][4], "-1100");
        } else {
            lastCall = std::max(lastCall, number);
        }
        for (size_t i = 0; i < stem.size(); ++i) {
            const size_t at = static_cast<size_t>(start) + i;
            // A stem is saved whole even where the mix ends before it does; the part past the end
            // has nothing to be compared with.
            if (at >= mix.size()) break;
            // Each stem is divided before it is added, and the division drops the fraction. Two
            // samples of 6 give 0 + 0, while dividing their sum of 12 by 7 would give 1.
            sum[at] =
                static_cast<std::uint16_t>(sum[at] + static_cast<std::uint16_t>(stem[i] / divisor));
        }
    }
    EXPECT_GT(bursts, 10);
    EXPECT_GT(firstNoise, lastCall) << "bursts are numbered on from the calls";
    // Differences are counted and reported once with the earliest position, instead of one failure
    // for each sample.
    size_t differ = 0, first = mix.size();
    for (size_t i = 0; i < mix.size(); ++i) {
        if (static_cast<std::int16_t>(sum[i]) != mix[i]) {
            ++differ;
            first = std::min(first, i);
        }
    }
    EXPECT_EQ(differ, 0u) << "first at sample " << first;
}

TEST(RenderStems, AFolderThatCannotBeMadeFails) {
    CTempFolder calls;
    ASSERT_TRUE(WriteWaveFile(calls.File("k1abc.wav"), std::vector<std::int16_t>(2000, 900)));
    CTempFolder out;
    // A regular file stands where the stems folder should go, so the folder cannot be made.
    ASSERT_TRUE(WriteWaveFile(out.File("taken"), std::vector<std::int16_t>(10, 0)));
    std::string err;
    EXPECT_EQ(Render({"--calls", QString::fromStdString(calls.Path()), "--seconds", "2", "-o",
                      QString::fromStdString(out.File("mix.wav")), "--stems",
                      QString::fromStdString(out.File("taken"))},
                     err),
              1);
    EXPECT_NE(err.find("taken"), std::string::npos) << err;
}

}  // namespace
