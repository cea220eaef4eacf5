// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/CEditAlignment.h"

#include <algorithm>
#include <array>

namespace {

// The full table, for Align.
std::vector<int> Table(std::string_view a, std::string_view b) {
    // Cell d[i * w + j] holds the distance between the first i characters of a and the first j of
    // b.
    const size_t m = a.size(), n = b.size(), w = n + 1;
    std::vector<int> d((m + 1) * w);
    // Against an empty prefix the distance is the other prefix's length.
    for (size_t i = 0; i <= m; ++i) d[i * w] = static_cast<int>(i);
    for (size_t j = 0; j <= n; ++j) d[j] = static_cast<int>(j);
    for (size_t i = 1; i <= m; ++i) {
        for (size_t j = 1; j <= n; ++j) {
            const int sub = d[(i - 1) * w + j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            d[i * w + j] = std::min({sub, d[(i - 1) * w + j] + 1, d[i * w + j - 1] + 1});
        }
    }
    return d;
}

}  // namespace

int CEditAlignment::Distance(std::string_view a, std::string_view b, int limit) {
    // The clamp keeps the band inside the fixed arrays: 2 * limit + 3 is at most 19 cells.
    limit = std::clamp(limit, 0, kMaxLimit);
    const int over = limit + 1;
    const long long m = static_cast<long long>(a.size()), n = static_cast<long long>(b.size());
    // The length difference is a lower bound on the distance, and passing this test keeps the
    // final index inside the band.
    if (m - n > limit || n - m > limit) return over;
    // Row i keeps the cells j = i - limit .. i + limit at j - i + limit + 1;
    // the cells either side of the band stay at over.
    std::array<int, 2 * kMaxLimit + 3> prev, cur;
    const size_t width = static_cast<size_t>(2 * limit + 3);
    std::fill_n(prev.begin(), width, over);
    std::fill_n(cur.begin(), width, over);
    for (int j = 0; j <= limit && j <= n; ++j) prev[static_cast<size_t>(j + limit + 1)] = j;
    for (long long i = 1; i <= m; ++i) {
        int best = over;
        for (int k = 0; k <= 2 * limit; ++k) {
            const long long j = i - limit + k;
            const size_t at = static_cast<size_t>(k + 1);
            if (j < 0 || j > n) {
                cur[at] = over;
                continue;
            }
            int d = over;
            if (j == 0) {
                d = static_cast<int>(std::min<long long>(i, over));
            } else {
                // The band moves one column right with each row, so prev[at] is the diagonal cell,
                // prev[at + 1] the one above and cur[at - 1] the one to the left.
                const int sub = prev[at] + (a[static_cast<size_t>(i - 1)] == b[static_cast<size_t>(j - 1)] ? 0 : 1);
                d = std::min({sub, prev[at + 1] + 1, cur[at - 1] + 1, over});
            }
            cur[at] = d;
            best = std::min(best, d);
        }
        // A row's minimum never falls from one row to the next, so the limit can no longer be met.
        if (best >= over) return over;
        std::swap(prev, cur);
    }
    // The swap left the last row in prev. With m = 4, n = 5 and limit = 2 the answer is at index
    // 4.
    return prev[static_cast<size_t>(n - m + limit + 1)];
}

std::vector<EditStep> CEditAlignment::Align(std::string_view played, std::string_view copied) {
    const std::vector<int> d = Table(played, copied);
    const size_t w = copied.size() + 1;
    std::vector<EditStep> steps;
    size_t i = played.size(), j = copied.size();
    while (i > 0 || j > 0) {
        const int here = d[i * w + j];
        if (i > 0 && j > 0 &&
            here == d[(i - 1) * w + j - 1] + (played[i - 1] == copied[j - 1] ? 0 : 1)) {
            steps.push_back({played[i - 1], copied[j - 1]});
            --i;
            --j;
        } else if (i > 0 && here == d[(i - 1) * w + j] + 1) {
            // A 0 marks the side that has no character in this step.
            steps.push_back({played[i - 1], 0});
            --i;
        } else {
            // Here j is above 0: in column 0 every cell is one more than the cell above, so the
            // deletion branch took it.
            steps.push_back({0, copied[j - 1]});
            --j;
        }
    }
    std::reverse(steps.begin(), steps.end());
    return steps;
}
