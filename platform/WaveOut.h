// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Wave output: a queue of blocks played in the order written, a completion
// callback for every block fully played, pause and restart, and a reset that
// hands every queued block back. The clock behind a device is a backend:
// SDL audio (the sound server), a manual clock that tests step, or a WAV-file
// writer for offline rendering. Which one is chosen in code, never by a user
// setting.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/WinTypes.h"

struct HWAVEOUT__;
using HWAVEOUT = HWAVEOUT__*;

struct WAVEHDR {
    char* lpData;
    DWORD dwBufferLength;
    DWORD dwBytesRecorded;
    DWORD_PTR dwUser;
    DWORD dwFlags;
    DWORD dwLoops;
    WAVEHDR* lpNext;
    DWORD_PTR reserved;
};

struct WAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};

constexpr WORD WAVE_FORMAT_PCM = 1;
constexpr DWORD CALLBACK_FUNCTION = 0x00030000;

constexpr DWORD WHDR_DONE = 0x00000001;
constexpr DWORD WHDR_PREPARED = 0x00000002;
constexpr DWORD WHDR_INQUEUE = 0x00000010;

constexpr UINT WOM_OPEN = 0x3BB;
constexpr UINT WOM_CLOSE = 0x3BC;
constexpr UINT WOM_DONE = 0x3BD;

constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_ERROR = 1;
constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
constexpr MMRESULT MMSYSERR_ALLOCATED = 4;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMSYSERR_NODRIVER = 6;
constexpr MMRESULT MMSYSERR_NOMEM = 7;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
constexpr MMRESULT WAVERR_BADFORMAT = 32;
constexpr MMRESULT WAVERR_STILLPLAYING = 33;
constexpr MMRESULT WAVERR_UNPREPARED = 34;

using WaveOutProc = void (*)(HWAVEOUT hwo, UINT uMsg, DWORD_PTR dwInstance, DWORD_PTR dwParam1,
                             DWORD_PTR dwParam2);

// Device 0 is the sound card with the pileup's buffer; this one is the same
// card with a short buffer, for output that must answer a key at once.
constexpr UINT kShortWaveOutDevice = 1;
constexpr int kShortDeviceSamples = 256;

// 16-bit PCM at the rate, mono unless told.
WAVEFORMATEX PcmFormat(DWORD samplesPerSecond, WORD channels = 1);

MMRESULT waveOutOpen(HWAVEOUT* phwo, UINT deviceId, const WAVEFORMATEX* format, DWORD_PTR callback,
                     DWORD_PTR instance, DWORD flags);
MMRESULT waveOutClose(HWAVEOUT hwo);
MMRESULT waveOutPrepareHeader(HWAVEOUT hwo, WAVEHDR* hdr, UINT size);
MMRESULT waveOutUnprepareHeader(HWAVEOUT hwo, WAVEHDR* hdr, UINT size);
MMRESULT waveOutWrite(HWAVEOUT hwo, WAVEHDR* hdr, UINT size);
MMRESULT waveOutPause(HWAVEOUT hwo);
MMRESULT waveOutRestart(HWAVEOUT hwo);
MMRESULT waveOutReset(HWAVEOUT hwo);
// The text of an error code; for a failed open, the device's own words.
MMRESULT waveOutGetErrorTextA(MMRESULT error, char* text, UINT size);

// Late blocks since the open: every block the device wanted while it was
// playing and no block was queued, and every gap its backend saw.
MMRESULT waveOutGetLateBlocks(HWAVEOUT hwo, DWORD* count);
// Called at most once, on a thread of the audio service, when the device is
// lost while open (the sound server went away, the card was unplugged); it
// must return at once. The text says what was lost.
using WaveOutLostNotify = std::function<void()>;
MMRESULT waveOutSetLostNotify(HWAVEOUT hwo, WaveOutLostNotify notify);
MMRESULT waveOutGetLostText(HWAVEOUT hwo, std::string& text);

// ---- Backends ---------------------------------------------------------------

class CWaveOutStream;

// A clock that pulls samples from an open stream. Render may be called from the
// backend's own thread; Lock/Unlock keep it out while the queue is reset.
class CWaveOutBackend {
public:
    virtual ~CWaveOutBackend() = default;
    // Starts pulling from stream. On failure returns an error code and the
    // device's own error text.
    virtual MMRESULT Open(const WAVEFORMATEX& format, CWaveOutStream* stream,
                          std::string& errorText) = 0;
    virtual void Close() = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // True when Render runs on a real-time thread of the backend's own: the
    // device then reports played blocks from a thread of its own, so that
    // the clock neither allocates nor shares a lock with the receiver of the
    // reports. A backend whose clock is driven by the caller reports them at
    // once, on the caller's thread.
    virtual bool ClockHasItsOwnThread() const { return false; }
};

using WaveOutBackendFactory = std::function<std::unique_ptr<CWaveOutBackend>(UINT deviceId)>;

// Installs the factory for later opens and returns the previous one. An empty
// factory means the default's devices.
WaveOutBackendFactory SetWaveOutBackendFactory(WaveOutBackendFactory factory);

// The default under any installed factory; without one no device opens.
// The program and its sound tests take SDL's (UseSdlWaveOut), so that what
// only writes files links no sound library.
void SetDefaultWaveOutBackendFactory(WaveOutBackendFactory factory);
// Makes SDL audio with its default driver the default: device 0 with the
// buffer chosen for live use, kShortWaveOutDevice with kShortDeviceSamples.
void UseSdlWaveOut();

// SDL audio. driver "" lets SDL pick (PulseAudio, PipeWire, ALSA); "dummy" is
// SDL's real-time clock without a sound server. deviceSamples is the size of
// the device's own buffer; 0 takes the one chosen for live use.
std::unique_ptr<CWaveOutBackend> MakeSdlWaveOutBackend(const std::string& driver = "",
                                                       int deviceSamples = 0);
// SDL output devices stay open a few seconds after their last use, so that a
// quick Stop and Start need not wait for the sound server. This closes the
// idle ones now and returns when they are closed.
void CloseIdleSdlWaveOut();

// A stage applied to the samples of every open device as they leave for it,
// on the thread of the backend's clock. Process must not wait, lock or
// allocate.
class CWaveOutBlockProcessor {
public:
    virtual ~CWaveOutBlockProcessor() = default;
    // A device was opened: what is still held from an earlier one is dropped.
    virtual void StreamStarted() {}
    virtual void Process(std::int16_t* samples, size_t count) = 0;
};

// Installs processor (nullptr: none) for every device, open or opened later,
// and returns the previous one. It returns only when the previous one is no
// longer in use, so the caller may destroy it then.
CWaveOutBlockProcessor* SetWaveOutBlockProcessor(CWaveOutBlockProcessor* processor);

// The queue side of an open device, which a backend renders from.
class CWaveOutStream {
public:
    virtual ~CWaveOutStream() = default;
    // Fills out with the next samples (16-bit mono); silence while paused or
    // when the queue is empty. Reports each block fully played.
    virtual void Render(std::int16_t* out, size_t samples) = 0;
    // Number of blocks written and not yet reported played.
    virtual int QueuedBlocks() const = 0;
    virtual bool IsPaused() const = 0;
    // Gaps the backend saw in what reached the listener, in blocks.
    virtual void AddLateBlocks(int blocks) = 0;
    // The device stopped for good; called once, from any thread.
    virtual void DeviceLost(const std::string& text) = 0;
};
