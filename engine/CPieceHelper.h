// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A second thread for one producer's long pieces: the caller and the helper
// take chunks in turn from a shared count, so a helper that is not scheduled
// in time costs nothing but the chunks it did not take. One job at a time.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

#include "dsp/ChunkRunner.h"

class CPieceHelper : public CChunkRunner {
public:
    CPieceHelper();
    ~CPieceHelper() override;
    CPieceHelper(const CPieceHelper&) = delete;
    CPieceHelper& operator=(const CPieceHelper&) = delete;

    void Run(int chunks, ChunkFn fn, void* context) override;

private:
    struct Job {
        ChunkFn fn = nullptr;
        void* context = nullptr;
        int chunks = 0;
        std::uint32_t id = 0;
    };
    void Help();
    // Takes the job's chunks until none is left; a chunk is taken only while
    // the count is still the job's, so a late helper never runs another's.
    void Take(const Job& job, int lane);

    std::mutex m_jobMutex;
    Job m_job;
    // The job's id above, its next chunk below.
    std::atomic<std::uint64_t> m_next{0};
    std::atomic<int> m_nDone{0};
    std::atomic<std::uint32_t> m_nJob{0};
    std::atomic<bool> m_bQuit{false};
    std::atomic<bool> m_bSleeping{false};  // the helper waits to be woken
    std::thread m_thread;
};
