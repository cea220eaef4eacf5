// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shows on standard error how far a long run of the tool is: count, rate and
// time left. On a terminal one line is kept up to date; elsewhere (a log, a
// pipe) a line is written at every tenth of the way.

#include <chrono>
#include <cstddef>
#include <string>

class CProgress {
public:
    // Shows nothing unless bShow; prefix starts every line ("voxhive-calls").
    CProgress(std::size_t total, bool bShow, std::string prefix);

    // done of the total are finished.
    void Done(std::size_t done);
    // Before a message of the caller's own, so that it starts on a line of
    // its own.
    void Break();
    // After the last Done.
    void Finish();

    // "2 m 05 s" or "12 s".
    static std::string Duration(double seconds);

private:
    std::size_t m_nTotal;
    bool m_bShow;
    bool m_bTerminal;
    std::string m_strPrefix;
    std::chrono::steady_clock::time_point m_start;
    int m_nLastTenth = -1;
};
