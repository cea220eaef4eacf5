// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/voxhive-calls/CProgress.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

// Reports the progress of a long run on standard error, as a line rewritten in place on a terminal
// or one line for each new tenth elsewhere. The constructor starts the clock and Done derives rate
// and time left from it. A total of 0 turns the display off, which also keeps Done from dividing
// by zero.
CProgress::CProgress(std::size_t total, bool bShow, std::string prefix)
    : m_nTotal(total),
      m_bShow(bShow && total > 0),
      m_bTerminal(isatty(fileno(stderr)) != 0),
      m_strPrefix(std::move(prefix)),
      m_start(std::chrono::steady_clock::now()) {}

std::string CProgress::Duration(double seconds) {
    // Rounded before the split into minutes, so 59.6 gives "1 m 00 s" and not "60 s".
    const long s = std::lround(std::max(0.0, seconds));
    char text[32];
    if (s >= 60) {
        std::snprintf(text, sizeof text, "%ld m %02ld s", s / 60, s % 60);
    } else {
        std::snprintf(text, sizeof text, "%ld s", s);
    }
    return text;
}

void CProgress::Done(std::size_t done) {
    if (!m_bShow) return;
    const int tenth = static_cast<int>(done * 10 / m_nTotal);
    // With 200 calls the tenth changes at 20, 40 and so on; starting from -1 lets the first call
    // through.
    if (!m_bTerminal && tenth == m_nLastTenth) return;
    m_nLastTenth = tenth;
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    const double rate = elapsed > 0.0 ? static_cast<double>(done) / elapsed : 0.0;
    std::string line = std::to_string(done) + "/" + std::to_string(m_nTotal) + " calls";
    if (rate > 0.0) {
        char text[64];
        std::snprintf(text, sizeof text, ", %.1f a second", rate);
        line += text;
        if (done < m_nTotal) {
            line += ", about " + Duration(static_cast<double>(m_nTotal - done) / rate) + " left";
        }
    }
    if (m_bTerminal) {
        // The padding to 60 columns covers what a longer earlier line left behind.
        std::fprintf(stderr, "\r%s: %-60s", m_strPrefix.c_str(), line.c_str());
    } else {
        std::fprintf(stderr, "%s: %s\n", m_strPrefix.c_str(), line.c_str());
    }
    std::fflush(stderr);
}

void CProgress::Break() {
    if (m_bShow && m_bTerminal) std::fputc('\n', stderr);
}

void CProgress::Finish() {
    if (m_bShow && m_bTerminal) std::fputc('\n', stderr);
}
