// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/CEditAlignment.h"

#include <algorithm>

namespace {

// The full table: calls are short, and the alignment needs every cell.
std::vector<int> Table(const std::string& a, const std::string& b) {
    const size_t m = a.size(), n = b.size(), w = n + 1;
    std::vector<int> d((m + 1) * w);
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

int CEditAlignment::Distance(const std::string& played, const std::string& copied) {
    return Table(played, copied).back();
}

std::vector<EditStep> CEditAlignment::Align(const std::string& played, const std::string& copied) {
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
            steps.push_back({played[i - 1], 0});
            --i;
        } else {
            steps.push_back({0, copied[j - 1]});
            --j;
        }
    }
    std::reverse(steps.begin(), steps.end());
    return steps;
}
