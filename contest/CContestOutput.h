// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The contest's live sound path: a device of its own with a queue of a few
// short blocks, and a loop on a thread of its own that fills every block the
// device hands back from a source and runs the window's tasks between
// blocks, each at the sample where it takes effect. The device's completions
// clock the loop, as the pileup's ring clocks its mixer, but the queue ahead
// of the ear is a few dozen milliseconds instead of the pileup's 0.74 s, so
// what the operator does is heard at once.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/WaveOut.h"

// What the loop plays. Called on the loop's thread only.
class CContestSource {
public:
    virtual ~CContestSource() = default;
    // Fills out with the next count samples (silence past the end).
    virtual void Generate(std::int16_t* out, std::size_t count) = 0;
};

// Sound added to what the loop plays, after the source: the operator's
// microphone while he talks. Called on the loop's thread only; never waits.
class CContestOverlay {
public:
    virtual ~CContestOverlay() = default;
    // Adds its next count samples to out.
    virtual void AddTo(std::int16_t* out, std::size_t count) = 0;
};

class CContestOutput {
public:
    static constexpr int kRate = 11025;
    static constexpr int kBlockSamples = 64;
    // 384 samples (35 ms) ahead of the device: one device buffer of 256 and
    // two blocks over, so a refill that comes a little late is not heard.
    static constexpr int kDefaultBlocks = 6;
    static constexpr int kMaxBlocks = 32;
    // Silence queued once before the first block: a new stream asks for two
    // device buffers at once, and the queue alone holds less than that.
    static constexpr int kLeadBlocks = 2 * kShortDeviceSamples / kBlockSamples;

    struct Options {
        UINT deviceId = kShortWaveOutDevice;
        int blocks = kDefaultBlocks;
    };

    CContestOutput();
    explicit CContestOutput(Options options);
    ~CContestOutput();
    CContestOutput(const CContestOutput&) = delete;
    CContestOutput& operator=(const CContestOutput&) = delete;

    // Opens the device, fills the queue from source and starts the loop.
    // False with the device's words when it cannot open. The source must
    // outlive the next Stop.
    bool Start(CContestSource& source, std::string& error);
    // Ends the loop, drops what is queued and closes the device. Returns the
    // run's late blocks (also kept in LateBlocks()). Safe to call twice.
    unsigned long Stop();
    bool Running() const { return m_hwo != nullptr; }

    // Runs task on the loop's thread before the next block is made; it gets
    // the first sample of that block, where whatever it changes begins.
    // Tasks run in the order posted. Ignored while not running.
    void Post(std::function<void(std::int64_t sample)> task);

    // Samples made by the source, and samples the device has played.
    std::int64_t SamplesMade() const { return m_made.load(std::memory_order_acquire); }
    std::int64_t SamplesPlayed() const { return m_played.load(std::memory_order_acquire); }
    // Late blocks so far (the device found the queue empty, or the sound
    // reached the server late); after Stop, those of the run.
    unsigned long LateBlocks() const;
    // Called once, from a thread of the audio service, when the device is
    // lost while open; set before Start.
    void SetLostNotify(std::function<void()> notify) { m_lostNotify = std::move(notify); }
    // Mixed into every block from the next on; null for none. It must stay
    // until the output stops or another is set and a block has passed.
    void SetOverlay(CContestOverlay* overlay) {
        m_pOverlay.store(overlay, std::memory_order_release);
    }

private:
    static void OnDone(HWAVEOUT hwo, UINT msg, DWORD_PTR instance, DWORD_PTR param1,
                              DWORD_PTR param2);
    void Loop();
    void Fill(WAVEHDR& block);
    void Wake();

    Options m_options;
    HWAVEOUT m_hwo = nullptr;
    CContestSource* m_pSource = nullptr;
    std::atomic<CContestOverlay*> m_pOverlay{nullptr};
    std::vector<WAVEHDR> m_blocks;  // the queue's, then the lead's
    std::vector<std::vector<std::int16_t>> m_buffers;
    std::function<void()> m_lostNotify;

    // Blocks handed back by the device, one bit each; set by the device's
    // reporter, taken by the loop.
    std::atomic<std::uint32_t> m_freed{0};
    std::atomic<std::uint32_t> m_wakes{0};
    std::atomic<bool> m_bStop{false};
    std::atomic<std::int64_t> m_made{0};
    std::atomic<std::int64_t> m_played{0};
    unsigned long m_nLastLate = 0;

    std::mutex m_taskMutex;
    std::vector<std::function<void(std::int64_t)>> m_tasks;
    std::thread m_thread;
};
