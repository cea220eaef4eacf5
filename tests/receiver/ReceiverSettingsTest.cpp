// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "receiver/ReceiverSettings.h"
#include "receiver/ReceiverSettingsFile.h"
#include "support/WaveFiles.h"

namespace {

// Checks the receiver settings as text and as a file. Parsing, loading and saving return 1 on
// success, or 0 with the reason in the error string. The two ways of reading differ on failure: a
// refused text leaves the caller's settings as they were, while a refused file resets them to the
// defaults. The file tests first point XDG_CONFIG_HOME at a temporary folder, so the user's own
// settings are neither read nor overwritten.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ReceiverSettings, TextFormRoundTrips) {
    ReceiverSettings s;
    s.ritHz = -300;
    s.gainDb = -6.5;
    s.hissOn = true;
    s.hissDb = -25;
    s.filterOn = true;
    s.filterLowHz = 250;
    s.filterHighHz = 2900;
    s.agcOn = true;
    s.agcReleaseMs = 1200;
    ReceiverSettings back;
    std::string error;
    ASSERT_EQ(ParseReceiverSettings(FormatReceiverSettings(s), back, error), 1) << error;
    EXPECT_EQ(back, s);
    EXPECT_TRUE(ReceiverSettings{}.IsNeutral());
    EXPECT_FALSE(back.IsNeutral());

    // A level typed with more digits than six keeps them all when written again.
    s.gainDb = 6.511111111111111;
    // The next double beyond -20, which takes 17 significant digits to tell apart: written with 16
    // it would read back as plain -20 and the comparison would fail.
    s.hissDb = -20.000000000000004;
    ASSERT_EQ(ParseReceiverSettings(FormatReceiverSettings(s), back, error), 1) << error;
    EXPECT_EQ(back, s);
    // The newline in the searched text lets nothing follow the typed digits, so the level must be
    // written in full but without extra digits.
    EXPECT_NE(FormatReceiverSettings(s).find("gain=6.511111111111111\n"), std::string::npos);
}

// Covers text that is no setting at all, unknown keys, values that do not parse and values outside
// their limits. The gain of nan needs its own row: a NaN compares false with both limits, so a
// plain test for below -30 or above 12 would let it through.
TEST(ReceiverSettings, DamagedTextIsRefusedWithItsReason) {
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"rit=abc\n", "bad value for rit"},   {"rit=2000\n", "-1500 to 1500"},
        {"rit=305\n", "steps of 10"},         {"gain=13\n", "-30 to 12"},
        {"gain=nan\n", "bad value for gain"}, {"hiss=maybe\n", "bad value for hiss"},
        {"filter_low=50\n", "low edge"},      {"filter_high=4000\n", "high edge"},
        {"colour=red\n", "unknown key"},      {"\x01\x02garbage", "no key=value"},
        {"agc=fast\n", "bad value for agc"},  {"agc_release=100\n", "200 to 2000 ms"},
        {"agc_release=2500\n", "200 to 2000 ms"},
    };
    for (const Case& c : cases) {
        ReceiverSettings s;
        s.ritHz = 40;
        std::string error;
        EXPECT_EQ(ParseReceiverSettings(c.text, s, error), 0) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
        // The rows rit=2000 and rit=305 would show here if a value were stored before it was
        // checked.
        EXPECT_EQ(s.ritHz, 40) << "left untouched";
    }
    // Comments, blank lines and keys left out are fine.
    ReceiverSettings s;
    std::string error;
    // Spaces around the key and the value are dropped, and so is the carriage return of a file
    // with Windows line ends.
    ASSERT_EQ(ParseReceiverSettings("# note\n\n  rit = 20 \r\n", s, error), 1) << error;
    EXPECT_EQ(s.ritHz, 20);
    EXPECT_FALSE(s.filterOn);
}

TEST(ReceiverSettings, FilterBandFromTheCommandLine) {
    int lo = 0, hi = 0;
    EXPECT_EQ(ParseFilterBand("300-2700", lo, hi), 1);
    EXPECT_EQ(lo, 300);
    EXPECT_EQ(hi, 2700);
    // Both edges must be there and the whole text must be used up: -2700 is a band without its low
    // edge, not a negative number, and the trailing x spoils an otherwise good band.
    for (const char* bad : {"300", "300-", "-2700", "a-b", "300-2700x"})
        EXPECT_EQ(ParseFilterBand(bad, lo, hi), 0) << bad;
}

class ReceiverSettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        // Copies the value at once, since the setenv below may invalidate the pointer getenv
        // returned.
        if (old) m_old = old;
        // Kept apart from m_old because an unset variable and an empty one both leave that string
        // empty, and TearDown must put back the right one of the two.
        m_hadOld = old != nullptr;
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    }
    void TearDown() override {
        if (m_hadOld) {
            setenv("XDG_CONFIG_HOME", m_old.c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
    }
    CTempFolder folder;
    std::string m_old;
    bool m_hadOld = false;
};

TEST_F(ReceiverSettingsFileTest, SavedInTheConfigFolderAndReadBack) {
    const std::string path = ReceiverSettingsPath();
    EXPECT_EQ(path, folder.Path() + "/voxhive/receiver.conf");
    ReceiverSettings s, loaded;
    std::string error;
    // No file yet: the defaults, and no complaint.
    ASSERT_EQ(LoadReceiverSettings(path, loaded, error), 1);
    EXPECT_EQ(loaded, ReceiverSettings{});

    s.ritHz = 150;
    s.filterOn = true;
    // This test does not create the voxhive folder itself, unlike those below that write their
    // file by hand.
    ASSERT_EQ(SaveReceiverSettings(path, s, error), 1) << error;
    ASSERT_EQ(LoadReceiverSettings(path, loaded, error), 1) << error;
    EXPECT_EQ(loaded, s);
    // Nothing is left beside it.
    int files = 0;
    // Counts the folder's entries: should saving go through a temporary file, that file must be
    // gone by now.
    for (const auto& e : std::filesystem::directory_iterator(folder.Path() + "/voxhive")) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

// An editor that marks UTF-8 puts a BOM first: it is no part of the settings.
TEST_F(ReceiverSettingsFileTest, AFileWithABomIsRead) {
    const std::string path = ReceiverSettingsPath();
    std::filesystem::create_directories(folder.Path() + "/voxhive");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load. The hex escape ends at the r; a key starting with a letter from a to f would be
    // swallowed by it.
    std::ofstream(path) << "\xEF\xBB\xBFrit=-300\n";
    ReceiverSettings loaded;
    std::string error;
    ASSERT_EQ(LoadReceiverSettings(path, loaded, error), 1) << error;
    EXPECT_EQ(loaded.ritHz, -300);
}

TEST_F(ReceiverSettingsFileTest, DamagedFileGivesTheDefaultsAndIsKept) {
    const std::string path = ReceiverSettingsPath();
    std::filesystem::create_directories(folder.Path() + "/voxhive");
    {
        // The inner block closes the stream, which flushes it, before the file is loaded.
        std::ofstream out(path);
        out << "rit=-300\ngain=loud\n";
    }
    ReceiverSettings loaded;
    // A mark that must be gone afterwards: a load that left its target alone would keep 70, and
    // one that kept the lines before the bad one would give -300.
    loaded.ritHz = 70;
    std::string error;
    EXPECT_EQ(LoadReceiverSettings(path, loaded, error), 0);
    EXPECT_EQ(loaded, ReceiverSettings{});
    EXPECT_NE(error.find(path), std::string::npos);
    EXPECT_NE(error.find("line 2"), std::string::npos);
    EXPECT_EQ(ReadText(path), "rit=-300\ngain=loud\n");
}

// Each row puts something else at the settings path, and the load must refuse it without reading
// it through: /dev/zero never ends, so a reader that waited for the end of the file would hang.
TEST_F(ReceiverSettingsFileTest, WhatIsNoSettingsFileGivesTheDefaultsAndSaysWhy) {
    const std::string path = ReceiverSettingsPath();
    std::filesystem::create_directories(folder.Path() + "/voxhive");
    const struct {
        const char* what;
        std::function<void()> make;
        const char* why;
    } cases[] = {
        {"a folder", [&] { std::filesystem::create_directory(path); }, "it is a folder"},
        {"a link to an endless device",
         [&] { std::filesystem::create_symlink("/dev/zero", path); }, "it is a device"},
        {"too large",
         [&] {
             std::ofstream(path) << "rit=10\n";
             // Stretches the file to 2 GiB, as a rule without using that much disk. It still
             // begins with a valid setting, so its size is the reason to refuse it.
             std::filesystem::resize_file(path, 2ull << 30);
         },
         "larger than the 64 KB"},
    };
    for (const auto& c : cases) {
        // Clears what the previous row made. For the link this removes the link itself, not the
        // device it points to.
        std::filesystem::remove_all(path);
        c.make();
        ReceiverSettings loaded;
        loaded.ritHz = 70;
        std::string error;
        EXPECT_EQ(LoadReceiverSettings(path, loaded, error), 0) << c.what;
        EXPECT_EQ(loaded, ReceiverSettings{}) << c.what;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with the path.
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    std::filesystem::remove_all(path);
}

TEST_F(ReceiverSettingsFileTest, UnwritableFolderIsAnErrorNotACrash) {
    ReceiverSettings s;
    std::string error;
    // Linux lets nobody create folders in /proc, not even root, so this save fails whichever user
    // runs the tests.
    EXPECT_EQ(SaveReceiverSettings("/proc/voxhive-none/receiver.conf", s, error), 0);
    EXPECT_FALSE(error.empty());
}

}  // namespace
