// SPDX-License-Identifier: GPL-3.0-or-later
// The recorder's media commands on the test device: the call format, and one
// "MultiMedia I/O Error" box for every failing command.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "library/WaveReader.h"
#include "platform/CMciTestDevice.h"
#include "platform/MessageBox.h"
#include "recorder/MciCommands.h"
#include "support/WaveFiles.h"

namespace {

// Drives the recorder's media commands against a test device that can feed a known signal, move
// time forward and fail a chosen command. A recorder of message boxes catches what the user would
// see. One test follows a recording from open to save and reads the file back; the other runs a
// table of operations, each with one command failing. The fixture's device identifier is nonzero
// while a device is open, so a test that closes it must also zero it.
std::string ErrorText(MCIERROR error) {
    char text[256];
    mciGetErrorStringA(error, text, sizeof text);
    return text;
}

class MciCommandsTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Closes what a test left open, for instance when an assertion ended it early; the count
        // below then finds a device that leaked.
        if (m_id != 0) mciSendCommandA(m_id, MCI_CLOSE, MCI_WAIT, 0);
        EXPECT_EQ(m_device.OpenDevices(), 0);
    }

    CMessageBoxRecorder m_boxes;
    CMciTestDevice m_device;
    CTempFolder m_folder;
    MCIDEVICEID m_id = 0;
};

TEST_F(MciCommandsTest, TenSecondRecordingInTheCallFormatIsReadAsACallFile) {
    m_device.SetSignal({100, -100, 300});
    ASSERT_EQ(MciOpenWave(nullptr, g_szEmpty, &m_id), 1);
    ASSERT_NE(m_id, 0u);
    ASSERT_EQ(MciRecordTo(nullptr, m_id, 10000), 1);
    const WAVEFORMATEX& format = m_device.CaptureFormat();
    EXPECT_EQ(format.wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(format.nChannels, 1);
    EXPECT_EQ(format.nSamplesPerSec, 11025u);
    EXPECT_EQ(format.wBitsPerSample, 16);
    // One second past the 10000 asked for: the file must still end at ten seconds.
    m_device.Advance(11000);
    MciStop(nullptr, m_id);
    const std::string path = m_folder.File("tempwav.tmp");
    ASSERT_EQ(MciSaveFile(nullptr, m_id, path.c_str()), 1);
    MciClose(nullptr, m_id);
    m_id = 0;
    EXPECT_TRUE(m_boxes.Boxes().empty());

    short* samples = nullptr;
    unsigned bytes = 0;
    ASSERT_EQ(ReadWaveFileQuiet(nullptr, path.c_str(), &samples, &bytes), 1);
    EXPECT_EQ(bytes, kMaxWaveBytes);
    EXPECT_EQ(samples[0], 100);
    // The last sample of ten seconds, 11025 * 10 - 1 = 110249. The signal repeats every three
    // samples and 110249 % 3 is 2, so its third value, 300, is due.
    EXPECT_EQ(samples[110249], 300);
}

// Each operation, with its command failing: one box, the answer 0, and for the
// open the identifier left as it was.
TEST_F(MciCommandsTest, EveryFailingCommandShowsOneWarningBox) {
    struct Case {
        const char* name;
        UINT failing;
        // The identifier goes by reference so that a failed open which overwrote it would show.
        std::function<int(MCIDEVICEID&)> run;  // 1/0, or -1 for the operations without an answer
    };
    const std::string saved = m_folder.File("x.tmp");
    const Case cases[] = {
        {"open", MCI_OPEN, [](MCIDEVICEID& id) { return MciOpenWave(nullptr, g_szEmpty, &id); }},
        {"time format", MCI_SET, [](MCIDEVICEID& id) { return MciSetTimeFormat(nullptr, id); }},
        {"record format", MCI_SET, [](MCIDEVICEID& id) { return MciSetRecordFormat(nullptr, id); }},
        {"play", MCI_PLAY, [](MCIDEVICEID& id) { return MciPlayFrom(nullptr, id, 0); }},
        {"play's set", MCI_SET, [](MCIDEVICEID& id) { return MciPlayFrom(nullptr, id, 0); }},
        {"record", MCI_RECORD, [](MCIDEVICEID& id) { return MciRecordTo(nullptr, id, 10000); }},
        {"record's set", MCI_SET, [](MCIDEVICEID& id) { return MciRecordTo(nullptr, id, 10000); }},
        {"save", MCI_SAVE,
         [&](MCIDEVICEID& id) { return MciSaveFile(nullptr, id, saved.c_str()); }},
        {"stop", MCI_STOP,
         [](MCIDEVICEID& id) {
             MciStop(nullptr, id);
             return -1;
         }},
        {"close", MCI_CLOSE,
         [](MCIDEVICEID& id) {
             MciClose(nullptr, id);
             return -1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(MciOpenWave(nullptr, g_szEmpty, &m_id), 1);
        const int playsBefore = m_device.PlayCount();
        m_boxes.Clear();
        // Armed only after the open above, which must succeed even in the row that fails MCI_OPEN.
        m_device.FailCommand(c.failing, MCIERR_HARDWARE);
        // A copy is handed to the operation, so m_id still names the open device whatever the
        // operation does to it.
        MCIDEVICEID id = m_id;
        const int result = c.run(id);
        // Disarmed before the checks, so the closing at the end of the round, or in TearDown after
        // a failed assertion, is not refused too.
        m_device.FailCommand(c.failing, 0);

        // Accepts both 0 and the -1 of stop and close.
        EXPECT_NE(result, 1);
        EXPECT_EQ(id, m_id);
        const std::vector<MessageBoxRecord> boxes = m_boxes.Boxes();
        // Fatal, because the lines below index the first box.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "MultiMedia I/O Error");
        EXPECT_EQ(boxes[0].text, ErrorText(MCIERR_HARDWARE));
        EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONWARNING);
        // A failed set sends no play or record command after it.
        EXPECT_EQ(m_device.PlayCount(), playsBefore);
        EXPECT_FALSE(m_device.IsCapturing());
        EXPECT_FALSE(std::filesystem::exists(saved));
        MciClose(nullptr, m_id);
        m_id = 0;
    }
}

}  // namespace
