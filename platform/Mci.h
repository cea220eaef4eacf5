// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The media command interface: one device type, "waveaudio", that opens a new
// empty recording or an existing WAVE file, records up to a given time, plays
// from a given time to the end, saves a recording as a RIFF WAVE file and
// closes. Commands come through mciSendCommandA on the dialog's thread; a
// command sent with MCI_NOTIFY posts MM_MCINOTIFY to its callback window when
// it reaches its end (never when it is stopped earlier).
//
// MCI_STOP on a recording, sent without MCI_WAIT, returns at once: the device
// still takes the sound captured before the stop that the server hands over
// late, and with MCI_NOTIFY posts its notice once the recording is complete.
// Any later command on the device waits for that first, but MCI_STATUS, whose
// mode stays MCI_MODE_RECORD until then.
//
// The sound itself goes through a backend: SDL audio (the sound server's
// default input and output), or a test device. Which one is chosen in code,
// never by a user setting.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/WaveOut.h"
#include "platform/WinTypes.h"

using MCIDEVICEID = UINT;
using MCIERROR = DWORD;

// Commands.
constexpr UINT MCI_OPEN = 0x0803;
constexpr UINT MCI_CLOSE = 0x0804;
constexpr UINT MCI_PLAY = 0x0806;
constexpr UINT MCI_STOP = 0x0808;
constexpr UINT MCI_SET = 0x080D;
constexpr UINT MCI_RECORD = 0x080F;
constexpr UINT MCI_SAVE = 0x0813;
constexpr UINT MCI_STATUS = 0x0814;

// Flags of every command.
constexpr DWORD MCI_NOTIFY = 0x00000001;
constexpr DWORD MCI_WAIT = 0x00000002;
constexpr DWORD MCI_FROM = 0x00000004;
constexpr DWORD MCI_TO = 0x00000008;

// MCI_OPEN flags.
constexpr DWORD MCI_OPEN_ELEMENT = 0x00000200;
constexpr DWORD MCI_OPEN_TYPE = 0x00002000;

// MCI_SET flags.
constexpr DWORD MCI_SET_TIME_FORMAT = 0x00000400;
constexpr DWORD MCI_WAVE_SET_FORMATTAG = 0x00010000;
constexpr DWORD MCI_WAVE_SET_CHANNELS = 0x00020000;
constexpr DWORD MCI_WAVE_SET_SAMPLESPERSEC = 0x00040000;
constexpr DWORD MCI_WAVE_SET_AVGBYTESPERSEC = 0x00080000;
constexpr DWORD MCI_WAVE_SET_BLOCKALIGN = 0x00100000;
constexpr DWORD MCI_WAVE_SET_BITSPERSAMPLE = 0x00200000;

// MCI_SAVE flags.
constexpr DWORD MCI_SAVE_FILE = 0x00000100;

// MCI_STATUS: the item asked for, and the modes it answers for MCI_STATUS_MODE.
constexpr DWORD MCI_STATUS_ITEM = 0x00000100;
constexpr DWORD MCI_STATUS_MODE = 0x00000004;
constexpr DWORD MCI_MODE_STOP = 525;
constexpr DWORD MCI_MODE_PLAY = 526;
constexpr DWORD MCI_MODE_RECORD = 527;

constexpr DWORD MCI_FORMAT_MILLISECONDS = 0;

// Notification codes (wParam of MM_MCINOTIFY; lParam is the device id).
constexpr UINT MCI_NOTIFY_SUCCESSFUL = 0x0001;
constexpr UINT MCI_NOTIFY_SUPERSEDED = 0x0002;
constexpr UINT MCI_NOTIFY_ABORTED = 0x0004;
constexpr UINT MCI_NOTIFY_FAILURE = 0x0008;

// Error codes.
constexpr MCIERROR MCIERR_BASE = 256;
constexpr MCIERROR MCIERR_INVALID_DEVICE_ID = MCIERR_BASE + 1;
constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = MCIERR_BASE + 5;
constexpr MCIERROR MCIERR_HARDWARE = MCIERR_BASE + 6;
constexpr MCIERROR MCIERR_INVALID_DEVICE_NAME = MCIERR_BASE + 7;
constexpr MCIERROR MCIERR_OUT_OF_MEMORY = MCIERR_BASE + 8;
constexpr MCIERROR MCIERR_CANNOT_LOAD_DRIVER = MCIERR_BASE + 10;
constexpr MCIERROR MCIERR_UNSUPPORTED_FUNCTION = MCIERR_BASE + 18;
constexpr MCIERROR MCIERR_FILE_NOT_FOUND = MCIERR_BASE + 19;
constexpr MCIERROR MCIERR_DEVICE_NOT_READY = MCIERR_BASE + 20;
constexpr MCIERROR MCIERR_INTERNAL = MCIERR_BASE + 21;
constexpr MCIERROR MCIERR_OUTOFRANGE = MCIERR_BASE + 26;
constexpr MCIERROR MCIERR_FLAGS_NOT_COMPATIBLE = MCIERR_BASE + 28;
constexpr MCIERROR MCIERR_FILE_NOT_SAVED = MCIERR_BASE + 30;
constexpr MCIERROR MCIERR_BAD_TIME_FORMAT = MCIERR_BASE + 37;
constexpr MCIERROR MCIERR_INVALID_FILE = MCIERR_BASE + 40;
constexpr MCIERROR MCIERR_NULL_PARAMETER_BLOCK = MCIERR_BASE + 41;
constexpr MCIERROR MCIERR_NONAPPLICABLE_FUNCTION = MCIERR_BASE + 46;
constexpr MCIERROR MCIERR_FILENAME_REQUIRED = MCIERR_BASE + 48;
constexpr MCIERROR MCIERR_WAVE_OUTPUTSUNSUITABLE = MCIERR_BASE + 70;
constexpr MCIERROR MCIERR_WAVE_INPUTSUNSUITABLE = MCIERR_BASE + 72;
constexpr MCIERROR MCIERR_WAVE_BADFORMAT = MCIERR_BASE + 74;

// Parameter blocks. dwCallback is the window (HWND) that receives notices.
struct MCI_GENERIC_PARMS {
    DWORD_PTR dwCallback;
};

struct MCI_OPEN_PARMS {
    DWORD_PTR dwCallback;
    MCIDEVICEID wDeviceID;
    const char* lpstrDeviceType;
    const char* lpstrElementName;
    const char* lpstrAlias;
};

struct MCI_SET_PARMS {
    DWORD_PTR dwCallback;
    DWORD dwTimeFormat;
    DWORD dwAudio;
};

struct MCI_WAVE_SET_PARMS {
    DWORD_PTR dwCallback;
    DWORD dwTimeFormat;
    DWORD dwAudio;
    UINT wInput;
    UINT wOutput;
    WORD wFormatTag;
    WORD wReserved2;
    WORD nChannels;
    WORD wReserved3;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wReserved4;
    WORD wBitsPerSample;
    WORD wReserved5;
};

struct MCI_PLAY_PARMS {
    DWORD_PTR dwCallback;
    DWORD dwFrom;
    DWORD dwTo;
};

struct MCI_RECORD_PARMS {
    DWORD_PTR dwCallback;
    DWORD dwFrom;
    DWORD dwTo;
};

struct MCI_STATUS_PARMS {
    DWORD_PTR dwCallback;
    DWORD_PTR dwReturn;
    DWORD dwItem;
    DWORD dwTrack;
};

struct MCI_SAVE_PARMS {
    DWORD_PTR dwCallback;
    const char* lpfilename;
};

// Sends one command; 0 on success, else the error code. MCI_OPEN is sent with
// device id 0 and writes the new id into its parameter block.
MCIERROR mciSendCommandA(MCIDEVICEID id, UINT message, DWORD_PTR flags, DWORD_PTR param);

// Copies the text of an error code (cut to size - 1 characters). FALSE, with a
// general text, for a code the layer does not know.
BOOL mciGetErrorStringA(MCIERROR error, char* text, UINT size);

// ---- Backends ---------------------------------------------------------------

// The device side that a backend's thread works with. Samples are 16-bit,
// interleaved by channel, in the format the backend was started with.
class CMciStream {
public:
    virtual ~CMciStream() = default;
    // Takes captured samples; those past the recording's end are dropped.
    virtual void Captured(const std::int16_t* samples, size_t count) = 0;
    // Fills out with the next samples to play and silence after them; returns
    // how many were real samples. A call with nothing left to play ends the
    // playback and posts its notice.
    virtual size_t Render(std::int16_t* out, size_t count) = 0;
};

class CMciBackend {
public:
    virtual ~CMciBackend() = default;
    // Start calling stream->Captured (or stream->Render) until Stop. An error
    // code when the input (output) cannot be opened.
    virtual MCIERROR StartCapture(const WAVEFORMATEX& format, CMciStream* stream) = 0;
    virtual MCIERROR StartPlayback(const WAVEFORMATEX& format, CMciStream* stream) = 0;
    // Returns once the stream is no longer called. Harmless when idle; a
    // capture being finished (below) completes first.
    virtual void Stop() = 0;
    // Ends a capture without waiting for it: the stream still takes the sound
    // heard before this call that is on its way (within the backend's bounds),
    // then done is called, on any thread, once the stream is no longer called.
    // The default stops at once.
    virtual void FinishCapture(std::function<void()> done) {
        Stop();
        done();
    }
    // An error to answer this command with before carrying it out (0: none).
    virtual MCIERROR CommandError(UINT message) {
        (void)message;
        return 0;
    }
};

using MciBackendFactory = std::function<std::unique_ptr<CMciBackend>()>;

// Installs the factory for later opens and returns the previous one. An empty
// factory means SDL audio.
MciBackendFactory SetMciBackendFactory(MciBackendFactory factory);

std::unique_ptr<CMciBackend> MakeSdlMciBackend();
