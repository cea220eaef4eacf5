// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CContestOutput.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Plays what a source generates through a waveOut device, keeping a few short blocks queued ahead.
// Start opens the device paused, queues the lead's silence and the first filled blocks, then lets
// it run and starts the loop's thread. From then on OnDone marks each queue block handed back in
// m_freed and wakes the loop, which runs the posted tasks and refills the marked blocks. m_wakes
// is the counter the loop sleeps on, so whatever it should notice must be stored before Wake is
// called.
CContestOutput::CContestOutput() : CContestOutput(Options{}) {}

CContestOutput::CContestOutput(Options options) : m_options(options) {
    // At most 32, as m_freed holds one bit for each queue block; the lead's blocks come after
    // these and have no bit.
    m_options.blocks = std::clamp(m_options.blocks, 2, kMaxBlocks);
    m_blocks.resize(static_cast<size_t>(m_options.blocks + kLeadBlocks));
    m_buffers.resize(m_blocks.size(), std::vector<std::int16_t>(kBlockSamples));
}

CContestOutput::~CContestOutput() { Stop(); }

void CContestOutput::OnDone(HWAVEOUT, UINT msg, DWORD_PTR instance, DWORD_PTR param1,
                                   DWORD_PTR) {
    if (msg != WOM_DONE) return;
    auto* self = reinterpret_cast<CContestOutput*>(instance);
    const auto* block = reinterpret_cast<const WAVEHDR*>(param1);
    // The lead's silence plays once and is not the session's.
    if (block->dwUser >= static_cast<DWORD_PTR>(self->m_options.blocks)) return;
    // A reset hands back blocks that were never heard.
    if (!self->m_bStop.load(std::memory_order_acquire))
        self->m_played.fetch_add(kBlockSamples, std::memory_order_acq_rel);
    // The bit goes in before Wake, so the loop finds it once the counter has moved.
    self->m_freed.fetch_or(1u << block->dwUser, std::memory_order_acq_rel);
    self->Wake();
}

void CContestOutput::Wake() {
    m_wakes.fetch_add(1, std::memory_order_release);
    m_wakes.notify_one();
}

bool CContestOutput::Start(CContestSource& source, std::string& error) {
    if (m_hwo) Stop();
    const WAVEFORMATEX format = PcmFormat(kRate);
    HWAVEOUT hwo = nullptr;
    const MMRESULT result =
        waveOutOpen(&hwo, m_options.deviceId, &format, reinterpret_cast<DWORD_PTR>(&OnDone),
                    reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION);
    if (result != MMSYSERR_NOERROR) {
        char text[256] = {};
        waveOutGetErrorTextA(result, text, sizeof text);
        error = text;
        return false;
    }
    waveOutPause(hwo);
    if (m_lostNotify) waveOutSetLostNotify(hwo, m_lostNotify);
    m_hwo = hwo;
    m_pSource = &source;
    // Reset before a block is written, since the device may report blocks done as soon as it runs.
    m_bStop.store(false, std::memory_order_release);
    m_freed.store(0, std::memory_order_release);
    m_made.store(0, std::memory_order_release);
    m_played.store(0, std::memory_order_release);
    {
        std::lock_guard lock(m_taskMutex);
        m_tasks.clear();
    }
    const size_t queueBlocks = static_cast<size_t>(m_options.blocks);
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        WAVEHDR& block = m_blocks[i];
        block = WAVEHDR{};
        block.lpData = reinterpret_cast<char*>(m_buffers[i].data());
        block.dwBufferLength = kBlockSamples * sizeof(std::int16_t);
        block.dwUser = i;
        waveOutPrepareHeader(hwo, &block, sizeof(WAVEHDR));
    }
    for (size_t i = queueBlocks; i < m_blocks.size(); ++i) {
        std::fill(m_buffers[i].begin(), m_buffers[i].end(), std::int16_t{0});
        waveOutWrite(hwo, &m_blocks[i], sizeof(WAVEHDR));
    }
    // The first blocks are made on the caller's thread, before the loop exists: with 6 blocks the
    // loop starts with m_made at 384.
    for (size_t i = 0; i < queueBlocks; ++i) Fill(m_blocks[i]);
    waveOutRestart(hwo);
    m_thread = std::thread([this] { Loop(); });
    return true;
}

unsigned long CContestOutput::Stop() {
    if (!m_hwo) return m_nLastLate;
    // The flag is set before the wake so that the loop sees it and returns. The join comes before
    // the reset, so no refill is written to a device being closed, and the late count is read
    // while the handle is still open.
    m_bStop.store(true, std::memory_order_release);
    Wake();
    if (m_thread.joinable()) m_thread.join();
    DWORD late = 0;
    waveOutGetLateBlocks(m_hwo, &late);
    m_nLastLate = late;
    waveOutReset(m_hwo);
    for (WAVEHDR& block : m_blocks) waveOutUnprepareHeader(m_hwo, &block, sizeof(WAVEHDR));
    waveOutClose(m_hwo);
    m_hwo = nullptr;
    m_pSource = nullptr;
    if (late > 0)
        std::fprintf(stderr, "%lu contest blocks came late\n", static_cast<unsigned long>(late));
    return m_nLastLate;
}

unsigned long CContestOutput::LateBlocks() const {
    if (!m_hwo) return m_nLastLate;
    DWORD late = 0;
    waveOutGetLateBlocks(m_hwo, &late);
    return late;
}

void CContestOutput::Post(std::function<void(std::int64_t)> task) {
    if (!m_hwo) return;
    {
        std::lock_guard lock(m_taskMutex);
        m_tasks.push_back(std::move(task));
    }
    Wake();
}

void CContestOutput::Fill(WAVEHDR& block) {
    auto* out = reinterpret_cast<std::int16_t*>(block.lpData);
    m_pSource->Generate(out, kBlockSamples);
    // After Generate, which fills the block: the overlay adds to the samples already there.
    if (CContestOverlay* overlay = m_pOverlay.load(std::memory_order_acquire))
        overlay->AddTo(out, kBlockSamples);
    m_made.fetch_add(kBlockSamples, std::memory_order_acq_rel);
    waveOutWrite(m_hwo, &block, sizeof(WAVEHDR));
}

void CContestOutput::Loop() {
    std::vector<std::function<void(std::int64_t)>> tasks;
    for (;;) {
        // Read before the tasks and bits are taken: a Wake after this moves the counter past seen,
        // and the wait below returns at once instead of sleeping through it.
        const std::uint32_t seen = m_wakes.load(std::memory_order_acquire);
        if (m_bStop.load(std::memory_order_acquire)) return;
        {
            std::lock_guard lock(m_taskMutex);
            // Swapped out so that tasks run without the lock; one that posts another leaves it for
            // the next pass.
            tasks.swap(m_tasks);
        }
        // Before the blocks: a key pressed while blocks were waiting to be
        // refilled is heard in the first of them.
        for (auto& task : tasks) task(m_made.load(std::memory_order_acquire));
        tasks.clear();
        std::uint32_t freed = m_freed.exchange(0, std::memory_order_acq_rel);
        while (freed) {
            const int i = __builtin_ctz(freed);
            // Clears the lowest set bit: 0b1010 gives block 1, then block 3.
            freed &= freed - 1;
            Fill(m_blocks[static_cast<size_t>(i)]);
        }
        m_wakes.wait(seen, std::memory_order_acquire);
    }
}
