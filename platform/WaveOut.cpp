// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WaveOut.h"

#include <array>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace {

// Single producer (the thread that writes blocks), single consumer (the
// backend's clock). The clock never waits on it.
class CBlockQueue {
public:
    // The indices only count up and are reduced to a slot on access, so tail - head is the number
    // of blocks waiting. With head 5 and tail 1029 the difference is 1024: the queue is full and
    // the block is refused.
    bool Push(WAVEHDR* hdr) {
        const size_t tail = m_tail.load(std::memory_order_relaxed);
        const size_t head = m_head.load(std::memory_order_acquire);
        if (tail - head == m_slots.size()) return false;
        m_slots[tail % m_slots.size()] = hdr;
        // Released after the slot is filled, so a consumer that sees the new tail also sees the
        // pointer and the header behind it.
        m_tail.store(tail + 1, std::memory_order_release);
        return true;
    }
    WAVEHDR* Pop() {
        const size_t head = m_head.load(std::memory_order_relaxed);
        if (head == m_tail.load(std::memory_order_acquire)) return nullptr;
        WAVEHDR* hdr = m_slots[head % m_slots.size()];
        // Gives the slot back only after it has been read; Push acquires this index before it
        // reuses the slot.
        m_head.store(head + 1, std::memory_order_release);
        return hdr;
    }
    int Size() const {
        return static_cast<int>(m_tail.load(std::memory_order_acquire) -
                                m_head.load(std::memory_order_acquire));
    }

private:
    // A power of two, so index % size stays continuous even when the counters overflow.
    std::array<WAVEHDR*, 1024> m_slots{};
    std::atomic<size_t> m_head{0};
    std::atomic<size_t> m_tail{0};
};

// The output stage. A clock counts itself in before it loads the pointer, so
// a setter that has swapped it waits for that count to fall to zero. Only one
// clock at a time runs it (it keeps state from block to block); a block that
// meets it busy on another device goes out as it is.
std::atomic<CWaveOutBlockProcessor*> g_blockProcessor{nullptr};
// The default sequentially consistent order matters here: the clock counts itself in and then
// loads the pointer, the setter swaps the pointer and then reads the count. With weaker ordering
// each could miss the other.
std::atomic<int> g_blockProcessorUsers{0};

}  // namespace

// One open device, shared by three parties: the caller pushes into queue and sets the atomic
// flags, the clock owns current and position, and the reporter thread, where there is one, drains
// played.
struct HWAVEOUT__ : public CWaveOutStream {
    WaveOutProc callback = nullptr;
    DWORD_PTR instance = 0;
    std::unique_ptr<CWaveOutBackend> backend;
    CBlockQueue queue;
    WAVEHDR* current = nullptr;  // owned by the clock while it plays
    DWORD position = 0;          // bytes of current already played
    std::atomic<bool> paused{false};
    std::atomic<int> queued{0};  // written and not yet reported played
    // Playing: restarted and not paused or reset since. Only then does an
    // empty queue mean a late block.
    std::atomic<bool> running{false};
    std::atomic<DWORD> lateBlocks{0};
    // Guards lostNotify, lostText and lost, which are set and read from different threads.
    std::mutex lostMutex;
    WaveOutLostNotify lostNotify;
    std::string lostText;
    bool lost = false;
    // The output stage this device's clock ran last (touched by it alone).
    CWaveOutBlockProcessor* lastProcessor = nullptr;

    // Where the clock has a thread of its own, played blocks go through this
    // queue to the reporter thread, which calls the callback: the clock's
    // part is a store and a wake-up. Written by the clock, or by a reset
    // while the backend holds the clock out.
    bool reportsOnOwnThread = false;
    CBlockQueue played;
    // A change signal for the reporter to wait on, not a number of blocks: StopReporter raises it
    // too.
    std::atomic<unsigned> playedCount{0};
    std::atomic<bool> reporterStop{false};
    std::thread reporter;

    void StartReporter() {
        reporter = std::thread([this] {
            for (;;) {
                // Read before the queue is drained: a block finished after the drain changes the
                // count, so the wait below returns at once instead of sleeping through it.
                const unsigned seen = playedCount.load(std::memory_order_acquire);
                while (WAVEHDR* hdr = played.Pop()) Report(hdr);
                // Blocks may have arrived between the drain above and the stop flag, so the queue
                // is emptied once more before the thread ends.
                if (reporterStop.load(std::memory_order_acquire)) {
                    while (WAVEHDR* hdr = played.Pop()) Report(hdr);
                    return;
                }
                playedCount.wait(seen, std::memory_order_acquire);
            }
        });
    }
    // Returns once every block played so far has been reported.
    void StopReporter() {
        // A device that reports on its clock's thread has no reporter, and there is nothing to
        // wait for.
        if (!reporter.joinable()) return;
        // Set before the count is raised, so the thread woken by the count finds the flag.
        reporterStop.store(true, std::memory_order_release);
        playedCount.fetch_add(1, std::memory_order_release);
        playedCount.notify_one();
        reporter.join();
    }
    void Report(WAVEHDR* hdr) {
        if (callback) callback(this, WOM_DONE, instance, reinterpret_cast<DWORD_PTR>(hdr), 0);
    }

    // The output stage runs after the queue has filled the buffer, so it also gets the silence of
    // a pause or an empty queue.
    void Render(std::int16_t* out, size_t samples) override {
        RenderQueue(out, samples);
        // fetch_add returns the count before it, so 0 means no other clock is inside. A second
        // clock gets 1, skips the stage and still counts itself out below.
        if (g_blockProcessorUsers.fetch_add(1) == 0) {
            CWaveOutBlockProcessor* processor = g_blockProcessor.load();
            if (processor) {
                if (processor != lastProcessor) processor->StreamStarted();
                processor->Process(out, samples);
            }
            // A null is remembered too, so a stage that is removed for a block and then installed
            // again gets StreamStarted again.
            lastProcessor = processor;
        }
        g_blockProcessorUsers.fetch_sub(1);
    }

    // Flags and count are updated before the report, so the callback may unprepare the header or
    // write it again. A prepared, queued header goes from 0x12 to 0x03. With a reporter thread,
    // queued can therefore be 0 while reports are still waiting.
    void Finish(WAVEHDR* hdr) {
        hdr->dwFlags = (hdr->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
        queued.fetch_sub(1, std::memory_order_acq_rel);
        if (!reportsOnOwnThread) {
            Report(hdr);
            return;
        }
        // Never full: it holds more than the blocks a caller can own.
        played.Push(hdr);
        playedCount.fetch_add(1, std::memory_order_release);
        playedCount.notify_one();
    }

    // Blocks and buffers need not match in size. For a 512-byte buffer and 300-byte blocks, the
    // first block is copied whole and finished, then 212 bytes of the second, and position 212 is
    // kept for the next call.
    void RenderQueue(std::int16_t* out, size_t samples) {
        char* dst = reinterpret_cast<char*>(out);
        size_t bytes = samples * sizeof(std::int16_t);
        // current and position are left alone, so play resumes at the very byte where it paused.
        if (paused.load(std::memory_order_acquire)) {
            std::memset(dst, 0, bytes);
            return;
        }
        while (bytes > 0) {
            if (!current) {
                current = queue.Pop();
                position = 0;
                if (!current) {
                    if (running.load(std::memory_order_acquire)) {
                        const size_t blockBytes = 64 * sizeof(std::int16_t);
                        // The missing part is counted in units of 64 samples, rounded up: 256
                        // samples are 512 bytes, and (512 + 127) / 128 gives 4; a single missing
                        // sample gives 1.
                        AddLateBlocks(static_cast<int>((bytes + blockBytes - 1) / blockBytes));
                    }
                    std::memset(dst, 0, bytes);
                    return;
                }
            }
            const size_t left = current->dwBufferLength - position;
            const size_t n = left < bytes ? left : bytes;
            std::memcpy(dst, current->lpData + position, n);
            dst += n;
            bytes -= n;
            position += static_cast<DWORD>(n);
            // A block of length 0 also ends here, finished without having put out a sample.
            if (position >= current->dwBufferLength) {
                WAVEHDR* done = current;
                // Cleared before Finish, which may run the callback right here: the callback must
                // not find a block still in play that is already handed back.
                current = nullptr;
                Finish(done);
            }
        }
    }

    int QueuedBlocks() const override { return queued.load(std::memory_order_acquire); }
    bool IsPaused() const override { return paused.load(std::memory_order_acquire); }

    void AddLateBlocks(int blocks) override {
        // A zero or negative number is dropped; cast to DWORD, a negative one would become a huge
        // count.
        if (blocks > 0) lateBlocks.fetch_add(static_cast<DWORD>(blocks), std::memory_order_relaxed);
    }

    void DeviceLost(const std::string& text) override {
        WaveOutLostNotify notify;
        {
            std::lock_guard lock(lostMutex);
            // Only the first loss counts; its text is kept and later calls change nothing.
            if (lost) return;
            lost = true;
            lostText = text;
            notify = lostNotify;
        }
        // Called on a copy with the mutex released, because the listener may ask for the lost
        // text, which takes the same mutex.
        if (notify) notify();
    }
};

namespace {

// Guards the set of open devices, both factories and the error texts.
std::mutex g_registryMutex;
std::set<HWAVEOUT> g_openDevices;
// What the caller installed, and the default beneath it.
struct WaveOutFactories {
    WaveOutBackendFactory installed;
    WaveOutBackendFactory fallback;
};
WaveOutFactories g_factories;
std::map<MMRESULT, std::string> g_deviceErrorText;  // the device's words for its last failure

// Looks up the pointer's value without following it, so a null handle is simply not found.
bool IsOpen(HWAVEOUT hwo) {
    std::lock_guard lock(g_registryMutex);
    return g_openDevices.count(hwo) != 0;
}

const char* GenericErrorText(MMRESULT error) {
    switch (error) {
        case MMSYSERR_NOERROR:
            return "The command completed successfully.";
        case MMSYSERR_ERROR:
            return "Undefined external error.";
        case MMSYSERR_BADDEVICEID:
            return "A device ID has been used that is out of range for your system.";
        case MMSYSERR_ALLOCATED:
            return "The specified device is already in use.";
        case MMSYSERR_INVALHANDLE:
            return "The device handle is invalid.";
        case MMSYSERR_NODRIVER:
            return "There is no driver installed on your system.";
        case MMSYSERR_NOMEM:
            return "There is not enough memory available for this task.";
        case MMSYSERR_INVALPARAM:
            return "An invalid parameter was passed to a system function.";
        case WAVERR_BADFORMAT:
            return "The specified format is not supported.";
        case WAVERR_STILLPLAYING:
            return "This function cannot be performed while the device is still playing.";
        case WAVERR_UNPREPARED:
            return "The wave header was not prepared.";
        default:
            return "Unknown wave output error.";
    }
}

}  // namespace

// The swap comes first: clocks that enter later load the new pointer, and only those already
// counted can hold the old one. Must not be called from within the processor itself, as it would
// wait for its own count for ever.
CWaveOutBlockProcessor* SetWaveOutBlockProcessor(CWaveOutBlockProcessor* processor) {
    CWaveOutBlockProcessor* previous = g_blockProcessor.exchange(processor);
    while (g_blockProcessorUsers.load() != 0) std::this_thread::yield();
    return previous;
}

WaveOutBackendFactory SetWaveOutBackendFactory(WaveOutBackendFactory factory) {
    std::lock_guard lock(g_registryMutex);
    WaveOutBackendFactory previous = std::move(g_factories.installed);
    g_factories.installed = std::move(factory);
    return previous;
}

void SetDefaultWaveOutBackendFactory(WaveOutBackendFactory factory) {
    std::lock_guard lock(g_registryMutex);
    g_factories.fallback = std::move(factory);
}

MMRESULT waveOutOpen(HWAVEOUT* phwo, UINT deviceId, const WAVEFORMATEX* format, DWORD_PTR callback,
                     DWORD_PTR instance, DWORD flags) {
    if (!phwo || !format) return MMSYSERR_INVALPARAM;
    // RenderQueue copies the block's bytes straight into 16-bit mono samples, so no other format
    // can be played.
    if (format->wFormatTag != WAVE_FORMAT_PCM || format->nChannels != 1 ||
        format->wBitsPerSample != 16 || format->nSamplesPerSec == 0) {
        return WAVERR_BADFORMAT;
    }
    WaveOutBackendFactory factory;
    {
        // The factory is copied out and run without the lock, so it may take its time or use the
        // functions that need this mutex.
        std::lock_guard lock(g_registryMutex);
        factory = g_factories.installed ? g_factories.installed : g_factories.fallback;
    }
    std::unique_ptr<CWaveOutBackend> backend;
    if (factory) backend = factory(deviceId);
    if (!backend) return MMSYSERR_BADDEVICEID;

    auto device = std::make_unique<HWAVEOUT__>();
    if ((flags & CALLBACK_FUNCTION) == CALLBACK_FUNCTION) {
        device->callback = reinterpret_cast<WaveOutProc>(callback);
        device->instance = instance;
    }
    // Done before the backend opens, since its clock may start during Open and reads
    // reportsOnOwnThread without any lock.
    if (backend->ClockHasItsOwnThread()) {
        device->reportsOnOwnThread = true;
        device->StartReporter();
    }
    std::string errorText;
    MMRESULT result = backend->Open(*format, device.get(), errorText);
    if (result != MMSYSERR_NOERROR) {
        // The thread must be joined before device goes out of scope: destroying a joinable
        // std::thread ends the program.
        device->StopReporter();
        std::lock_guard lock(g_registryMutex);
        if (!errorText.empty()) g_deviceErrorText[result] = errorText;
        return result;
    }
    device->backend = std::move(backend);
    HWAVEOUT hwo = device.release();
    {
        // Registered before WOM_OPEN is sent, so the callback can already use the handle it is
        // given; the caller's *phwo is set only afterwards.
        std::lock_guard lock(g_registryMutex);
        g_openDevices.insert(hwo);
    }
    if (hwo->callback) hwo->callback(hwo, WOM_OPEN, hwo->instance, 0, 0);
    *phwo = hwo;
    return MMSYSERR_NOERROR;
}

// Refused while blocks are queued; waveOutReset hands them back first. Must not be called from a
// callback on the reporter thread, which would have to join itself.
MMRESULT waveOutClose(HWAVEOUT hwo) {
    if (!IsOpen(hwo)) return MMSYSERR_INVALHANDLE;
    if (hwo->QueuedBlocks() > 0) return WAVERR_STILLPLAYING;
    {
        std::lock_guard lock(g_registryMutex);
        // From here on other calls with this handle get MMSYSERR_INVALHANDLE, also those made by
        // the callback during the last reports.
        g_openDevices.erase(hwo);
    }
    // The clock is stopped before the reporter, so nothing is added to played after its last
    // drain.
    hwo->backend->Close();
    // Every block played is reported before the close is.
    hwo->StopReporter();
    if (hwo->callback) hwo->callback(hwo, WOM_CLOSE, hwo->instance, 0, 0);
    delete hwo;
    return MMSYSERR_NOERROR;
}

// Only marks the header. The buffer is not copied, so the caller must keep it and the header alive
// until the block is reported.
MMRESULT waveOutPrepareHeader(HWAVEOUT hwo, WAVEHDR* hdr, UINT) {
    if (!IsOpen(hwo)) return MMSYSERR_INVALHANDLE;
    if (!hdr || !hdr->lpData) return MMSYSERR_INVALPARAM;
    hdr->dwFlags |= WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutUnprepareHeader(HWAVEOUT hwo, WAVEHDR* hdr, UINT) {
    if (!IsOpen(hwo)) return MMSYSERR_INVALHANDLE;
    if (!hdr) return MMSYSERR_INVALPARAM;
    if (hdr->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
    hdr->dwFlags &= ~WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutWrite(HWAVEOUT hwo, WAVEHDR* hdr, UINT) {
    if (!IsOpen(hwo)) return MMSYSERR_INVALHANDLE;
    // A block without a buffer is never queued.
    if (!hdr || !hdr->lpData) return MMSYSERR_INVALPARAM;
    if (!(hdr->dwFlags & WHDR_PREPARED)) return WAVERR_UNPREPARED;
    if (hdr->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
    // Set before the push, because the clock may finish the block, and change these flags, as soon
    // as it is in the queue.
    hdr->dwFlags = (hdr->dwFlags & ~WHDR_DONE) | WHDR_INQUEUE;
    // Counted before the push as well; otherwise a fast clock could take the count below zero.
    hwo->queued.fetch_add(1, std::memory_order_acq_rel);
    // With 1024 blocks waiting, not counting the one in play, the write is refused and both the
    // count and the queued flag are taken back.
    if (!hwo->queue.Push(hdr)) {
        hwo->queued.fetch_sub(1, std::memory_order_acq_rel);
        hdr->dwFlags &= ~WHDR_INQUEUE;
        return MMSYSERR_NOMEM;
    }
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutPause(HWAVEOUT hwo) {
    if (!IsOpen(hwo)) return MMSYSERR_INVALHANDLE;
    hwo->running.store(false, std::memory_order_release);
    hwo->paused.store(true, std::memory_order_release);
    return MMSYSERR_NOERROR;
}

// A new device is not paused and plays without this call, but an empty queue counts as late only
// once running is set here.
MMRESULT waveOutRestart(HWAVEOUT hwo) {
    if (!IsOpen(hwo)) return MMSYSERR_INVALHANDLE;
    hwo->paused.store(false, std::memory_order_release);
    hwo->running.store(true, std::memory_order_release);
    return MMSYSERR_NOERROR;
}

// The paused state is left as it is. position needs no clearing, as the next block popped sets it
// to 0. Where the device has no reporter thread, the callbacks run here, before the backend is
// unlocked.
MMRESULT waveOutReset(HWAVEOUT hwo) {
    if (!IsOpen(hwo)) return MMSYSERR_INVALHANDLE;
    hwo->running.store(false, std::memory_order_release);
    hwo->backend->Lock();
    // The clock is held out: hand back the block in play, then the queue, in order.
    if (hwo->current) {
        WAVEHDR* hdr = hwo->current;
        hwo->current = nullptr;
        hwo->Finish(hdr);
    }
    while (WAVEHDR* hdr = hwo->queue.Pop()) hwo->Finish(hdr);
    hwo->backend->Unlock();
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutGetErrorTextA(MMRESULT error, char* text, UINT size) {
    if (!text || size == 0) return MMSYSERR_INVALPARAM;
    std::string message;
    {
        std::lock_guard lock(g_registryMutex);
        auto it = g_deviceErrorText.find(error);
        message = it != g_deviceErrorText.end() ? it->second : GenericErrorText(error);
    }
    // Text that is too long is cut: a size of 8 leaves seven characters and the terminator, a size
    // of 1 an empty string.
    std::strncpy(text, message.c_str(), size - 1);
    text[size - 1] = '\0';
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutGetLateBlocks(HWAVEOUT hwo, DWORD* count) {
    if (!IsOpen(hwo)) return MMSYSERR_INVALHANDLE;
    if (!count) return MMSYSERR_INVALPARAM;
    *count = hwo->lateBlocks.load(std::memory_order_relaxed);
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutSetLostNotify(HWAVEOUT hwo, WaveOutLostNotify notify) {
    if (!IsOpen(hwo)) return MMSYSERR_INVALHANDLE;
    bool lostAlready = false;
    {
        // Storing the listener and reading lost under one lock means a loss cannot slip between
        // them: either DeviceLost sees the new listener or this call sees the loss.
        std::lock_guard lock(hwo->lostMutex);
        hwo->lostNotify = notify;
        lostAlready = hwo->lost;
    }
    // Lost before anyone listened: tell the new listener at once.
    if (lostAlready && notify) notify();
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutGetLostText(HWAVEOUT hwo, std::string& text) {
    if (!IsOpen(hwo)) return MMSYSERR_INVALHANDLE;
    std::lock_guard lock(hwo->lostMutex);
    // While the device is not lost, text is left untouched.
    if (!hwo->lost) return MMSYSERR_ERROR;
    text = hwo->lostText;
    return MMSYSERR_NOERROR;
}
