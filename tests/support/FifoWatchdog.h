// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A named pipe for tests that must refuse it without opening it, and a
// watchdog that opens its other end after two seconds, so that code which
// does open it after all fails its timing check instead of hanging the suite.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class CFifoWatchdog {
public:
    explicit CFifoWatchdog(const std::string& path)
        : m_bMade(mkfifo(path.c_str(), 0600) == 0), m_thread([this, path] {
              const auto start = std::chrono::steady_clock::now();
              while (!m_bDone) {
                  if (std::chrono::steady_clock::now() - start > std::chrono::seconds(2)) {
                      const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
                      if (fd >= 0) ::close(fd);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          }) {}
    ~CFifoWatchdog() { Stop(); }
    CFifoWatchdog(const CFifoWatchdog&) = delete;
    CFifoWatchdog& operator=(const CFifoWatchdog&) = delete;

    bool Made() const { return m_bMade; }
    void Stop() {
        m_bDone = true;
        if (m_thread.joinable()) m_thread.join();
    }

private:
    bool m_bMade;
    std::atomic<bool> m_bDone{false};
    std::thread m_thread;
};
