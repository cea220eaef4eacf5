// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps cores busy with spinning threads for its lifetime, as another program
// hogging the machine would.

#include <atomic>
#include <thread>
#include <vector>

class CBusyLoad {
public:
    explicit CBusyLoad(unsigned threads = std::thread::hardware_concurrency()) {
        if (threads == 0) threads = 2;
        for (unsigned i = 0; i < threads; ++i) {
            m_threads.emplace_back([this] {
                volatile unsigned long spin = 0;
                while (!m_bStop.load(std::memory_order_relaxed)) spin = spin + 1;
            });
        }
    }
    ~CBusyLoad() {
        m_bStop.store(true);
        for (std::thread& t : m_threads) t.join();
    }
    CBusyLoad(const CBusyLoad&) = delete;
    CBusyLoad& operator=(const CBusyLoad&) = delete;

private:
    std::atomic<bool> m_bStop{false};
    std::vector<std::thread> m_threads;
};
