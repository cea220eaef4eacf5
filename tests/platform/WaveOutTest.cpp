// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/WaveOut.h"
#include "support/AllocationCounter.h"

namespace {

// A clock with a thread of its own, as a sound card's: the test runs it on a
// thread it starts, under the lock a reset takes.
class CThreadClockBackend : public CWaveOutBackend {
public:
    MMRESULT Open(const WAVEFORMATEX&, CWaveOutStream* stream, std::string&) override {
        m_pStream = stream;
        return MMSYSERR_NOERROR;
    }
    void Close() override {
        std::lock_guard lock(m_mutex);
        m_pStream = nullptr;
    }
    void Lock() override { m_mutex.lock(); }
    void Unlock() override { m_mutex.unlock(); }
    bool ClockHasItsOwnThread() const override { return true; }

    // Plays blocks of 64 samples on a new thread; returns what that thread
    // allocated while it did.
    std::uint64_t PlayOnClockThread(int blocks, std::thread::id& clockId) {
        std::uint64_t allocations = 0;
        std::thread clock([&] {
            clockId = std::this_thread::get_id();
            std::array<std::int16_t, 64> out{};
            const std::uint64_t before = AllocationsOnThisThread();
            for (int i = 0; i < blocks; ++i) {
                std::lock_guard lock(m_mutex);
                if (m_pStream) m_pStream->Render(out.data(), out.size());
            }
            allocations = AllocationsOnThisThread() - before;
        });
        clock.join();
        return allocations;
    }

private:
    std::mutex m_mutex;
    CWaveOutStream* m_pStream = nullptr;
};

struct Report {
    UINT message;
    WAVEHDR* hdr;
    std::thread::id thread;
};

std::mutex g_reportsMutex;
std::vector<Report> g_reports;

// Allocates as a posting callback does.
void RecordReport(HWAVEOUT, UINT message, DWORD_PTR, DWORD_PTR param, DWORD_PTR) {
    std::lock_guard lock(g_reportsMutex);
    g_reports.push_back({message, reinterpret_cast<WAVEHDR*>(param), std::this_thread::get_id()});
    g_reports.shrink_to_fit();
}

class WaveOutTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_reports.clear();
        m_previous = SetWaveOutBackendFactory([this](UINT) -> std::unique_ptr<CWaveOutBackend> {
            auto backend = std::make_unique<CThreadClockBackend>();
            m_pBackend = backend.get();
            return backend;
        });
        WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 11025, 22050, 2, 16, 0};
        ASSERT_EQ(waveOutOpen(&m_hwo, 0, &format, reinterpret_cast<DWORD_PTR>(&RecordReport), 0,
                              CALLBACK_FUNCTION),
                  MMSYSERR_NOERROR);
        for (size_t i = 0; i < m_blocks.size(); ++i) {
            m_blocks[i] = WAVEHDR{};
            m_blocks[i].lpData = reinterpret_cast<char*>(m_buffers[i].data());
            m_blocks[i].dwBufferLength = sizeof m_buffers[i];
            ASSERT_EQ(waveOutPrepareHeader(m_hwo, &m_blocks[i], sizeof(WAVEHDR)), MMSYSERR_NOERROR);
            ASSERT_EQ(waveOutWrite(m_hwo, &m_blocks[i], sizeof(WAVEHDR)), MMSYSERR_NOERROR);
        }
        waveOutRestart(m_hwo);
        std::lock_guard lock(g_reportsMutex);
        g_reports.clear();  // the open's own report
    }
    void TearDown() override {
        if (m_hwo) {
            waveOutReset(m_hwo);
            waveOutClose(m_hwo);
        }
        SetWaveOutBackendFactory(std::move(m_previous));
    }
    // The blocks reported done so far, in the order they were reported.
    std::vector<Report> Reports() {
        std::lock_guard lock(g_reportsMutex);
        return g_reports;
    }

    WaveOutBackendFactory m_previous;
    CThreadClockBackend* m_pBackend = nullptr;
    HWAVEOUT m_hwo = nullptr;
    std::array<std::array<std::int16_t, 64>, 128> m_buffers{};
    std::array<WAVEHDR, 128> m_blocks{};
};

// The clock hands each played block on and goes back to its sound: the
// callback, which may allocate and lock, runs on another thread.
TEST_F(WaveOutTest, AClockOfItsOwnReportsPlayedBlocksFromAnotherThreadAndAllocatesNothing) {
    std::thread::id clockId;
    EXPECT_EQ(m_pBackend->PlayOnClockThread(100, clockId), 0u);
    ASSERT_EQ(waveOutReset(m_hwo), MMSYSERR_NOERROR);
    ASSERT_EQ(waveOutClose(m_hwo), MMSYSERR_NOERROR);
    m_hwo = nullptr;

    // Closed only once every block, played or handed back by the reset, was
    // reported, in the order they left the queue.
    const std::vector<Report> reports = Reports();
    ASSERT_EQ(reports.size(), m_blocks.size() + 1);
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        EXPECT_EQ(reports[i].message, static_cast<UINT>(WOM_DONE)) << i;
        EXPECT_EQ(reports[i].hdr, &m_blocks[i]) << i;
        EXPECT_NE(reports[i].thread, clockId) << i;
        EXPECT_NE(reports[i].thread, std::this_thread::get_id()) << i;
    }
    EXPECT_EQ(reports.back().message, static_cast<UINT>(WOM_CLOSE));
}

}  // namespace
