// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CPieceHelper.h"

#include <chrono>

CPieceHelper::CPieceHelper() : m_thread([this] { Help(); }) {}

CPieceHelper::~CPieceHelper() {
    m_bQuit.store(true);
    m_nJob.fetch_add(1, std::memory_order_release);
    m_nJob.notify_one();
    m_thread.join();
}

void CPieceHelper::Run(int chunks, ChunkFn fn, void* context) {
    if (chunks <= 0) return;
    Job job;
    {
        std::lock_guard<std::mutex> lock(m_jobMutex);
        job = {fn, context, chunks, m_job.id + 1};
        m_job = job;
        m_nDone.store(0, std::memory_order_relaxed);
        m_next.store(static_cast<std::uint64_t>(job.id) << 32, std::memory_order_release);
    }
    // Paired with the helper's raising of its flag and reading of the job
    // (both sequentially consistent): one of the two sees the other.
    m_nJob.store(job.id, std::memory_order_seq_cst);
    if (m_bSleeping.load(std::memory_order_seq_cst)) m_nJob.notify_one();
    Take(job, 0);
    // Only chunks the helper has begun are left: they end soon.
    while (m_nDone.load(std::memory_order_acquire) < chunks) std::this_thread::yield();
}

void CPieceHelper::Take(const Job& job, int lane) {
    const std::uint64_t tag = static_cast<std::uint64_t>(job.id) << 32;
    std::uint64_t next = m_next.load(std::memory_order_acquire);
    for (;;) {
        if ((next & ~0xFFFFFFFFull) != tag) return;
        const auto chunk = static_cast<int>(next & 0xFFFFFFFFull);
        if (chunk >= job.chunks) return;
        if (!m_next.compare_exchange_weak(next, next + 1, std::memory_order_acq_rel)) continue;
        job.fn(job.context, chunk, lane);
        m_nDone.fetch_add(1, std::memory_order_release);
        next = m_next.load(std::memory_order_acquire);
    }
}

void CPieceHelper::Help() {
    std::uint32_t seen = 0;
    for (;;) {
        // Jobs come in quick runs (each stage of a piece, piece after piece):
        // a helper that has just finished one waits a little awake, so the
        // next does not wait for it to be woken.
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
        while (m_nJob.load(std::memory_order_acquire) == seen &&
               std::chrono::steady_clock::now() < until) {
        }
        if (m_nJob.load(std::memory_order_seq_cst) == seen) {
            m_bSleeping.store(true, std::memory_order_seq_cst);
            m_nJob.wait(seen, std::memory_order_seq_cst);
            m_bSleeping.store(false, std::memory_order_relaxed);
        }
        // The count that woke us is the one seen: read after the quit check it
        // could be the destructor's own step, and the helper would sleep
        // through it while the destructor waits for it to end.
        seen = m_nJob.load(std::memory_order_acquire);
        if (m_bQuit.load()) return;
        Job job;
        {
            std::lock_guard<std::mutex> lock(m_jobMutex);
            job = m_job;
        }
        Take(job, 1);
    }
}
