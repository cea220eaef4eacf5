// SPDX-License-Identifier: GPL-3.0-or-later
// The "waveaudio" media device on the test double: recording, saving, playing
// files of every PCM kind, notices and errors.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/CMciTestDevice.h"
#include "platform/CWnd.h"
#include "platform/Mci.h"
#include "support/FifoWatchdog.h"
#include "support/WaveFiles.h"

namespace {

// Drives the media commands through mciSendCommandA against a test device whose clock the tests
// move by hand. A recording takes its samples from SetSignal as Advance delivers milliseconds,
// while a playback has handed over its samples by the time the play command returns. Notices are
// posted to a window that collects them, and they show up once Delivered has flushed the Qt event
// queue. The fixture keeps the ids of opened devices and closes them at the end, so a test that
// closes one itself has to take it off that list.
struct Notice {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class CNoticeWindow : public QWidget, public CWnd {
public:
    QWidget* Widget() override { return this; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        notices.push_back({message, wParam, lParam});
        return 0;
    }
    // Posted messages arrive as Qt events; those that DispatchPostedMessage does not take go on to
    // the widget, which needs them for its normal work.
    bool event(QEvent* event) override {
        return DispatchPostedMessage(this, event) || QWidget::event(event);
    }
    // Flushes the queue first, since a posted notice is not in the list before that. The list is
    // not emptied here, so the result holds everything since the start or the last clear.
    std::vector<Notice> Delivered() {
        QCoreApplication::sendPostedEvents();
        return notices;
    }
    std::vector<Notice> notices;
};

// Gives -10000, -9963, -9926 and so on, staying within -10000 to 9999. The values repeat only
// after 20000 samples, so a shifted or shortened copy of a smaller piece does not compare equal.
std::vector<std::int16_t> Ramp(size_t n) {
    std::vector<std::int16_t> s(n);
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<std::int16_t>((i * 37) % 20000 - 10000);
    return s;
}

// Reads the little-endian order of a WAVE file. The top byte is made unsigned before its shift,
// because a byte of 0x80 or more moved up by 24 bits does not fit a signed int.
uint32_t U32(const WaveBytes& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const WaveBytes& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

class MciTest : public ::testing::Test {
protected:
    // Runs while the test device still exists, as members are destroyed later. The final count
    // catches a device that a test opened and nobody closed.
    void TearDown() override {
        for (MCIDEVICEID id : m_opened) mciSendCommandA(id, MCI_CLOSE, MCI_WAIT, 0);
        EXPECT_EQ(m_device.OpenDevices(), 0);
    }

    // Writes the id and lists it for TearDown on success alone; after an error the caller's id is
    // as it was, which the error test relies on.
    MCIERROR Open(const char* element, MCIDEVICEID& id, const char* type = "waveaudio") {
        MCI_OPEN_PARMS open{};
        open.lpstrDeviceType = type;
        open.lpstrElementName = element;
        const MCIERROR error = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT,
                                               reinterpret_cast<DWORD_PTR>(&open));
        if (error == 0) {
            id = open.wDeviceID;
            m_opened.push_back(id);
        }
        return error;
    }

    // Derives the block size and byte rate from the other values, so they agree: mono, 16 bits at
    // 11025 Hz gives 2 and 22050. The time format stays zero from the initializer, which means
    // milliseconds, the unit of the record and play positions here.
    MCIERROR SetFormat(MCIDEVICEID id, WORD tag, WORD channels, DWORD rate, WORD bits) {
        MCI_WAVE_SET_PARMS set{};
        set.wFormatTag = tag;
        set.nChannels = channels;
        set.nSamplesPerSec = rate;
        set.wBitsPerSample = bits;
        set.nBlockAlign = static_cast<WORD>(channels * bits / 8);
        set.nAvgBytesPerSec = rate * set.nBlockAlign;
        const DWORD flags = MCI_SET_TIME_FORMAT | MCI_WAVE_SET_FORMATTAG | MCI_WAVE_SET_CHANNELS |
                            MCI_WAVE_SET_SAMPLESPERSEC | MCI_WAVE_SET_AVGBYTESPERSEC |
                            MCI_WAVE_SET_BLOCKALIGN | MCI_WAVE_SET_BITSPERSAMPLE;
        return mciSendCommandA(id, MCI_SET, flags, reinterpret_cast<DWORD_PTR>(&set));
    }

    MCIERROR RecordTo(MCIDEVICEID id, DWORD to) {
        MCI_RECORD_PARMS record{};
        // The cast to CWnd* has to come first. The window has two base classes, and the plain
        // address of the object need not be that of its CWnd part, which the receiver of this
        // number expects.
        record.dwCallback = reinterpret_cast<DWORD_PTR>(static_cast<CWnd*>(&m_window));
        record.dwTo = to;
        return mciSendCommandA(id, MCI_RECORD, MCI_NOTIFY | MCI_TO,
                               reinterpret_cast<DWORD_PTR>(&record));
    }

    MCIERROR PlayFrom(MCIDEVICEID id, DWORD from) {
        MCI_PLAY_PARMS play{};
        play.dwCallback = reinterpret_cast<DWORD_PTR>(static_cast<CWnd*>(&m_window));
        // A position in milliseconds. No end is given, so the playback runs on to the end of the
        // sound.
        play.dwFrom = from;
        return mciSendCommandA(id, MCI_PLAY, MCI_NOTIFY | MCI_FROM,
                               reinterpret_cast<DWORD_PTR>(&play));
    }

    // Waits for completion, so a test may read the file as soon as this returns 0.
    MCIERROR Save(MCIDEVICEID id, const std::string& path) {
        MCI_SAVE_PARMS save{};
        save.lpfilename = path.c_str();
        return mciSendCommandA(id, MCI_SAVE, MCI_SAVE_FILE | MCI_WAIT,
                               reinterpret_cast<DWORD_PTR>(&save));
    }

    CMciTestDevice m_device;
    CNoticeWindow m_window;
    CTempFolder m_folder;
    // Ids still to be closed by TearDown, in the order of opening.
    std::vector<MCIDEVICEID> m_opened;
};

TEST_F(MciTest, RecordingEndsAtItsTimeWithOneNoticeAndSavesAsCallFormatWave) {
    const std::vector<std::int16_t> signal = Ramp(3000);
    m_device.SetSignal(signal);
    MCIDEVICEID id = 0;
    ASSERT_EQ(Open("", id), 0u);
    EXPECT_NE(id, 0u);
    ASSERT_EQ(SetFormat(id, WAVE_FORMAT_PCM, 1, 11025, 16), 0u);
    ASSERT_EQ(RecordTo(id, 1000), 0u);
    ASSERT_TRUE(m_device.IsCapturing());
    EXPECT_EQ(m_device.CaptureFormat().nSamplesPerSec, 11025u);
    EXPECT_EQ(m_device.CaptureFormat().nChannels, 1);

    // 400 of the 1000 ms: the recording is still running and must not have sent its notice.
    m_device.Advance(400);
    EXPECT_TRUE(m_window.Delivered().empty());
    m_device.Advance(2000);  // past the end: the rest is dropped
    const std::vector<Notice> notices = m_window.Delivered();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].message, MM_MCINOTIFY);
    EXPECT_EQ(notices[0].wParam, MCI_NOTIFY_SUCCESSFUL);
    EXPECT_EQ(notices[0].lParam, static_cast<LPARAM>(id));

    ASSERT_EQ(mciSendCommandA(id, MCI_STOP, MCI_WAIT, 0), 0u);
    const std::string path = m_folder.File("rec.tmp");
    ASSERT_EQ(Save(id, path), 0u);
    const WaveBytes bytes = ReadFileBytes(path);
    // 1000 ms at 11025 Hz are 11025 samples of 2 bytes after a header of 44 bytes, although 2400
    // ms were delivered.
    ASSERT_EQ(bytes.size(), 44u + 2 * 11025);
    EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
    EXPECT_EQ(U32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(U16(bytes, 20), 1);       // PCM
    EXPECT_EQ(U16(bytes, 22), 1);       // mono
    EXPECT_EQ(U32(bytes, 24), 11025u);  // rate
    EXPECT_EQ(U32(bytes, 28), 22050u);
    EXPECT_EQ(U16(bytes, 32), 2);
    EXPECT_EQ(U16(bytes, 34), 16);
    EXPECT_EQ(std::memcmp(bytes.data() + 36, "data", 4), 0);
    EXPECT_EQ(U32(bytes, 40), 2u * 11025);
    // The signal of 3000 samples starts over when it is used up, so sample 3988 of the file is
    // number 988 of the signal. The step of 997 looks at spots spread over the whole recording.
    for (size_t i = 0; i < 11025; i += 997) {
        EXPECT_EQ(static_cast<std::int16_t>(U16(bytes, 44 + 2 * i)), signal[i % signal.size()])
            << i;
    }
}

TEST_F(MciTest, StoppedCommandsPostNoNoticeAndASaveReplacesTheEarlierFile) {
    m_device.SetSignal({1000});
    MCIDEVICEID id = 0;
    ASSERT_EQ(Open("", id), 0u);
    ASSERT_EQ(RecordTo(id, 10000), 0u);
    m_device.Advance(250);
    ASSERT_EQ(mciSendCommandA(id, MCI_STOP, MCI_WAIT, 0), 0u);
    EXPECT_FALSE(m_device.IsCapturing());
    m_device.Advance(1000);  // nothing runs any more

    const std::string path = m_folder.File("tempwav.tmp");
    // The earlier file is much longer than the recording, so a save that only wrote over its
    // beginning would show in the size.
    ASSERT_TRUE(WriteWaveFile(path, Ramp(50000)));
    ASSERT_EQ(Save(id, path), 0u);
    // 250 ms at 11025 Hz are 2756.25 samples, cut to 2756. No format was set, so this also checks
    // what a new recording uses by default.
    EXPECT_EQ(ReadFileBytes(path).size(), 44u + 2 * 2756);
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    EXPECT_TRUE(m_window.Delivered().empty());
}

// Each kind of PCM file plays at its own rate and channel count, as 16-bit
// samples, to its end, with one notice.
TEST_F(MciTest, PlaysEveryPcmKindConvertedToSixteenBits) {
    struct Case {
        int rate, channels, bits;
    };
    const Case cases[] = {{11025, 1, 16}, {22050, 2, 8}, {44100, 2, 16}, {8000, 1, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.rate << " Hz " << c.channels << " ch " << c.bits << " bits");
        // A quarter of a second, rounded down: 2756 frames at 11025 Hz.
        const size_t frames = static_cast<size_t>(c.rate) / 4;
        WaveBytes data;
        std::vector<std::int16_t> expected;
        for (size_t f = 0; f < frames; ++f) {
            for (int ch = 0; ch < c.channels; ++ch) {
                // The second channel is 50 steps away from the first, so swapped or merged
                // channels are noticed. The first frame holds -100 and -50.
                const int v = static_cast<int>((f * 7 + ch * 50) % 200) - 100;  // -100..99
                if (c.bits == 8) {
                    // WAVE files store 8-bit samples unsigned around 128: -100 becomes byte 28 and
                    // is expected back as -25600.
                    data.push_back(static_cast<unsigned char>(128 + v));
                    expected.push_back(static_cast<std::int16_t>(v * 256));
                } else {
                    // Low byte first. The factor 300 keeps the values between -30000 and 29700,
                    // inside the 16-bit range.
                    data.push_back(static_cast<unsigned char>((v * 300) & 0xFF));
                    data.push_back(static_cast<unsigned char>(((v * 300) >> 8) & 0xFF));
                    expected.push_back(static_cast<std::int16_t>(v * 300));
                }
            }
        }
        const std::string path = m_folder.File("kind.wav");
        ASSERT_TRUE(WriteFileBytes(
            path, RiffBytes({WaveChunk("fmt ", WaveFmtBody(c.rate, c.channels, c.bits)),
                             WaveChunk("data", data)})));
        // Neither list is emptied between the kinds, so each round looks only at what was added
        // after these counts.
        const size_t playedBefore = m_device.Played().size();
        const size_t noticesBefore = m_window.Delivered().size();
        MCIDEVICEID id = 0;
        ASSERT_EQ(Open(path.c_str(), id), 0u);
        ASSERT_EQ(PlayFrom(id, 0), 0u);
        EXPECT_EQ(m_device.PlayFormat().nSamplesPerSec, static_cast<DWORD>(c.rate));
        EXPECT_EQ(m_device.PlayFormat().nChannels, c.channels);
        EXPECT_EQ(m_device.PlayFormat().wBitsPerSample, 16);
        const std::vector<std::int16_t> played(
            m_device.Played().begin() + static_cast<long>(playedBefore), m_device.Played().end());
        // SDL widens 8-bit samples through floating point: off by one at most.
        ASSERT_EQ(played.size(), expected.size());
        size_t wrong = 0;
        // Each comparison adds 1 or 0, which gives one count at the end instead of thousands of
        // failure messages.
        for (size_t i = 0; i < played.size(); ++i) wrong += std::abs(played[i] - expected[i]) > 1;
        EXPECT_EQ(wrong, 0u);
        EXPECT_EQ(m_window.Delivered().size(), noticesBefore + 1);
        ASSERT_EQ(mciSendCommandA(id, MCI_CLOSE, MCI_WAIT, 0), 0u);
        // This device is closed already, so its id, the last one added, must not be closed again
        // by TearDown.
        m_opened.pop_back();
    }
}

TEST_F(MciTest, PlayFromATimeStartsThereAndARecordingPlaysBack) {
    const std::vector<std::int16_t> samples = Ramp(11025);
    const std::string path = m_folder.File("one.wav");
    ASSERT_TRUE(WriteWaveFile(path, samples));
    MCIDEVICEID id = 0;
    ASSERT_EQ(Open(path.c_str(), id), 0u);
    ASSERT_EQ(PlayFrom(id, 500), 0u);
    // 500 ms at 11025 Hz are 5512.5 samples, so playing starts at sample 5512.
    EXPECT_EQ(m_device.Played(), std::vector<std::int16_t>(samples.begin() + 5512, samples.end()));
    // The file lasts 1000 ms, so a start at 1001 ms is past its end.
    EXPECT_EQ(PlayFrom(id, 1001), MCIERR_OUTOFRANGE);

    MCIDEVICEID rec = 0;
    m_device.SetSignal({5, -5, 7});
    ASSERT_EQ(Open("", rec), 0u);
    ASSERT_EQ(RecordTo(rec, 2), 0u);  // 22 samples
    m_device.Advance(100);
    ASSERT_EQ(PlayFrom(rec, 0), 0u);
    // The last 22 samples are the recording; those before them come from the file. The signal of
    // three repeats, so sample 21 is its first value again, 5.
    const std::vector<std::int16_t> tail(m_device.Played().end() - 22, m_device.Played().end());
    EXPECT_EQ(tail[0], 5);
    EXPECT_EQ(tail[1], -5);
    EXPECT_EQ(tail[2], 7);
    EXPECT_EQ(tail[21], 5);
}

TEST_F(MciTest, ErrorsAreCodesWithTextsAndLeaveTheOpenIdUntouched) {
    const std::string garbage = m_folder.File("garbage.wav");
    ASSERT_TRUE(WriteFileBytes(garbage, WaveBytes(100, 'x')));
    const std::string missing = m_folder.File("missing.wav");

    // A value that shows whether a failed open writes to the id.
    MCIDEVICEID id = 77;
    EXPECT_EQ(Open(missing.c_str(), id), MCIERR_FILE_NOT_FOUND);
    EXPECT_EQ(Open(garbage.c_str(), id), MCIERR_INVALID_FILE);
    EXPECT_EQ(Open("", id, "cdaudio"), MCIERR_INVALID_DEVICE_NAME);
    EXPECT_EQ(id, 77u);
    EXPECT_EQ(m_device.OpenDevices(), 0);
    EXPECT_EQ(mciSendCommandA(12345, MCI_STOP, MCI_WAIT, 0), MCIERR_INVALID_DEVICE_ID);

    ASSERT_EQ(Open("", id), 0u);
    MCI_SET_PARMS bytesFormat{0, 8, 0};
    EXPECT_EQ(mciSendCommandA(id, MCI_SET, MCI_SET_TIME_FORMAT,
                              reinterpret_cast<DWORD_PTR>(&bytesFormat)),
              MCIERR_BAD_TIME_FORMAT);
    // Only one value differs from the accepted format here, the sample size, and in the next call
    // only the format tag.
    EXPECT_EQ(SetFormat(id, WAVE_FORMAT_PCM, 1, 11025, 8), MCIERR_WAVE_BADFORMAT);
    EXPECT_EQ(SetFormat(id, 2, 1, 11025, 16), MCIERR_WAVE_BADFORMAT);
    EXPECT_EQ(Save(id, ""), MCIERR_FILENAME_REQUIRED);
    EXPECT_EQ(Save(id, m_folder.File("no/such/folder.wav")), MCIERR_FILE_NOT_SAVED);
    // The parameter block is null, while the helper Save passes one in every call.
    EXPECT_EQ(mciSendCommandA(id, MCI_SAVE, MCI_SAVE_FILE, 0), MCIERR_NULL_PARAMETER_BLOCK);
    // Once it holds sound, a recording keeps its format.
    m_device.SetSignal({1});
    ASSERT_EQ(RecordTo(id, 100), 0u);
    m_device.Advance(100);
    EXPECT_EQ(SetFormat(id, WAVE_FORMAT_PCM, 2, 22050, 16), MCIERR_NONAPPLICABLE_FUNCTION);
    // Asking again for the format the recording already has is no change and still succeeds.
    EXPECT_EQ(SetFormat(id, WAVE_FORMAT_PCM, 1, 11025, 16), 0u);

    // The test device fails a command on request, and succeeds again after.
    m_device.FailCommand(MCI_RECORD, MCIERR_WAVE_INPUTSUNSUITABLE);
    EXPECT_EQ(RecordTo(id, 5000), MCIERR_WAVE_INPUTSUNSUITABLE);
    m_device.FailCommand(MCI_RECORD, 0);
    EXPECT_EQ(RecordTo(id, 5000), 0u);
}

TEST(MciErrorText, EveryCodeHasATextCutToTheBuffer) {
    const MCIERROR codes[] = {
        MCIERR_INVALID_DEVICE_ID,      MCIERR_INVALID_DEVICE_NAME,    MCIERR_FILE_NOT_FOUND,
        MCIERR_INVALID_FILE,           MCIERR_FILE_NOT_SAVED,         MCIERR_OUTOFRANGE,
        MCIERR_BAD_TIME_FORMAT,        MCIERR_WAVE_BADFORMAT,         MCIERR_FILENAME_REQUIRED,
        MCIERR_NULL_PARAMETER_BLOCK,   MCIERR_NONAPPLICABLE_FUNCTION, MCIERR_WAVE_INPUTSUNSUITABLE,
        MCIERR_WAVE_OUTPUTSUNSUITABLE, MCIERR_OUT_OF_MEMORY,          MCIERR_CANNOT_LOAD_DRIVER,
        MCIERR_UNRECOGNIZED_COMMAND};
    for (MCIERROR code : codes) {
        char text[256] = "";
        EXPECT_EQ(mciGetErrorStringA(code, text, sizeof text), TRUE) << code;
        EXPECT_GT(std::strlen(text), 10u) << code;
    }
    char text[256] = "";
    // An unknown code returns FALSE but still leaves a text in the buffer, so a caller that
    // ignores the result has something to show.
    EXPECT_EQ(mciGetErrorStringA(99999, text, sizeof text), FALSE);
    EXPECT_GT(std::strlen(text), 0u);
    char small[8];
    // Without a terminator from the call, the filler would run on; a length of 7 shows that the
    // eighth byte ends the text.
    std::memset(small, '#', sizeof small);
    mciGetErrorStringA(MCIERR_FILE_NOT_FOUND, small, sizeof small);
    EXPECT_EQ(std::strlen(small), 7u);
}

// A stop without MCI_WAIT returns at once; the recording still takes what is
// on its way and its notice comes once it is complete. Anything else sent to
// the device meanwhile waits for the whole recording.
TEST_F(MciTest, AStopWithoutWaitFinishesTheRecordingAndNotifiesOnce) {
    m_device.SetSignal({1000});
    // Keeps a stopped recording in its finishing state until ReleaseFinish or a command that waits
    // for it, so the test can look at the time in between.
    m_device.HoldFinish(true);
    MCI_GENERIC_PARMS stop{};
    stop.dwCallback = reinterpret_cast<DWORD_PTR>(static_cast<CWnd*>(&m_window));
    auto mode = [](MCIDEVICEID id) {
        MCI_STATUS_PARMS status{};
        status.dwItem = MCI_STATUS_MODE;
        EXPECT_EQ(
            mciSendCommandA(id, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status)),
            0u);
        return status.dwReturn;
    };
    const std::string path = m_folder.File("rec.tmp");

    struct Case {
        const char* name;
        DWORD recordTo;
        // Both are delivered by Advance; the stop is sent between them.
        DWORD before, after;  // ms delivered before and after the stop
        bool saveEarly;       // saved before the finish is released
        size_t samples;
        size_t notices;
    };
    // Each delivery is rounded down by itself: 300 ms give 3307 samples and 100 ms give 1102,
    // together one less than 400 ms in one go. In the last row 700 ms are delivered, but the
    // recording ends at its 500 ms, 5512 samples.
    const Case cases[] = {
        {"finished by the backend", 10000, 300, 100, false, 3307 + 1102, 1},
        {"saved before it finished", 10000, 200, 100, true, 2205 + 1102, 0},
        {"reaches its end while finishing", 500, 400, 300, false, 5512, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window is shared by the rows, and the count below must not include notices of an
        // earlier one.
        m_window.notices.clear();
        MCIDEVICEID id = 0;
        ASSERT_EQ(Open("", id), 0u);
        ASSERT_EQ(RecordTo(id, c.recordTo), 0u);
        m_device.Advance(c.before);
        // The record command and this stop both ask for a notice to the same window, yet at most
        // one may come.
        ASSERT_EQ(mciSendCommandA(id, MCI_STOP, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&stop)),
                  0u);
        // The stop has returned, but the device still counts as recording, as it goes on taking
        // samples.
        EXPECT_EQ(mode(id), MCI_MODE_RECORD);
        m_device.Advance(c.after);
        if (c.saveEarly) {
            // The save itself has to bring the recording to its end, samples delivered after the
            // stop included. No ReleaseFinish is needed, and no notice follows.
            ASSERT_EQ(Save(id, path), 0u);
            EXPECT_FALSE(m_device.IsFinishing());
        } else {
            m_device.ReleaseFinish();
            ASSERT_EQ(Save(id, path), 0u);
        }
        EXPECT_EQ(mode(id), MCI_MODE_STOP);
        EXPECT_EQ(ReadFileBytes(path).size(), 44u + 2 * c.samples);
        const std::vector<Notice> notices = m_window.Delivered();
        ASSERT_EQ(notices.size(), c.notices);
        if (c.notices) {
            EXPECT_EQ(notices[0].wParam, MCI_NOTIFY_SUCCESSFUL);
            EXPECT_EQ(notices[0].lParam, static_cast<LPARAM>(id));
        }
    }
}

// A named pipe is no WAVE file: the open refuses it without opening it (the
// watchdog opens the other end should it wait after all).
TEST_F(MciTest, ANamedPipeIsRefusedWithoutBeingOpened) {
    const std::string pipe = m_folder.File("FIFO.WAV");
    CFifoWatchdog watchdog(pipe);
    ASSERT_TRUE(watchdog.Made());
    // Opening a pipe to read normally blocks until somebody opens the other end, so the time taken
    // shows whether the open waited.
    const auto start = std::chrono::steady_clock::now();
    MCIDEVICEID id = 0;
    const MCIERROR error = Open(pipe.c_str(), id);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Stopped before the checks, so the watchdog is done with the pipe whatever they find.
    watchdog.Stop();
    EXPECT_EQ(error, MCIERR_INVALID_FILE);
    EXPECT_LT(elapsed, std::chrono::seconds(1));
}

TEST_F(MciTest, PlayTakesAtMostTenSecondsWhateverTheHeaderClaims) {
    // 25 s of samples at 8000 Hz, stereo, behind a data chunk that claims
    // 2 GB, after a chunk the reader must step over.
    const int rate = 8000, channels = 2;
    // 8000 frames of 2 channels and 2 bytes for 25 seconds make 800000 bytes.
    WaveBytes data(static_cast<size_t>(rate) * channels * 2 * 25);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 13);
    const std::string path = m_folder.File("LONG.WAV");
    // The chunk in between has an odd length of 9, which RIFF fills up to an even one with a pad
    // byte.
    ASSERT_TRUE(WriteFileBytes(
        path, RiffBytes({WaveChunk("fmt ", WaveFmtBody(rate, channels, 16)),
                         WaveChunk("LIST", WaveBytes(9, 'i')),
                         WaveChunk("data", data, 0x7FFFFFF0, false)})));
    const size_t playedBefore = m_device.Played().size();
    MCIDEVICEID id = 0;
    ASSERT_EQ(Open(path.c_str(), id), 0u);
    ASSERT_EQ(PlayFrom(id, 0), 0u);
    const std::vector<std::int16_t> played(
        m_device.Played().begin() + static_cast<long>(playedBefore), m_device.Played().end());
    // Ten seconds are 160000 samples, counted over both channels.
    ASSERT_EQ(played.size(), static_cast<size_t>(rate) * channels * 10);
    // The samples are the file's first ten seconds.
    for (size_t i = 0; i < played.size(); i += 997) {
        // Sample i sits in bytes 2i and 2i + 1, low byte first. Both sides are made unsigned, as
        // the joined bytes reach 65535 while a played sample may be negative.
        EXPECT_EQ(static_cast<std::uint16_t>(played[i]),
                  static_cast<std::uint16_t>(data[2 * i] | data[2 * i + 1] << 8))
            << i;
    }
}

}  // namespace
