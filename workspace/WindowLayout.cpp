// SPDX-License-Identifier: GPL-3.0-or-later
#include "workspace/WindowLayout.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <tuple>

bool WindowRect::Overlaps(const WindowRect& o) const {
    if (Empty() || o.Empty()) return false;
    return x < o.Right() && o.x < Right() && y < o.Bottom() && o.y < Bottom();
}

bool WindowRect::Inside(const WindowRect& room) const {
    return x >= room.x && y >= room.y && Right() <= room.Right() && Bottom() <= room.Bottom();
}

namespace {

long long OverlapArea(const WindowRect& a, const WindowRect& b) {
    const long long w = std::min(a.Right(), b.Right()) - std::max(a.x, b.x);
    const long long h = std::min(a.Bottom(), b.Bottom()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// Ranks a free place: nearest the main window first; at the same distance
// beside it rather than below or above, right rather than left, level with
// its top.
auto Rank(const WindowRect& r, const WindowRect& main) {
    const int dx = std::max({0, main.x - r.Right(), r.x - main.Right()});
    const int dy = std::max({0, main.y - r.Bottom(), r.y - main.Bottom()});
    const bool besideMain = dy == 0;
    const bool leftOfMain = r.Right() <= main.x;
    return std::make_tuple(dx + dy, !besideMain, leftOfMain, std::abs(r.y - main.y),
                           std::abs(r.x - main.x));
}

std::vector<int> Candidates(int screenFrom, int screenTo, int size, int gap,
                            const std::vector<WindowRect>& others, bool across) {
    std::vector<int> out = {screenFrom, screenTo - size};
    for (const WindowRect& o : others) {
        const int from = across ? o.x : o.y;
        const int to = across ? o.Right() : o.Bottom();
        out.push_back(from);
        out.push_back(to + gap);
        out.push_back(from - gap - size);
        out.push_back(to - size);
    }
    // Candidates beyond the screen are pulled back onto it.
    for (int& v : out) v = std::max(screenFrom, std::min(v, screenTo - size));
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

bool Free(const WindowRect& r, const std::vector<WindowRect>& others, int gap) {
    // The gap is kept by growing each other window by it.
    for (const WindowRect& o : others) {
        const WindowRect grown{o.x - gap, o.y - gap, o.w + 2 * gap, o.h + 2 * gap};
        if (r.Overlaps(grown)) return false;
    }
    return true;
}

// The best free place of a w x h frame; empty when there is none.
WindowRect FreePlace(const PlaceRequest& q, const std::vector<WindowRect>& others, int w, int h) {
    WindowRect best;
    bool found = false;
    decltype(Rank(best, q.main)) bestRank{};
    if (w > q.screen.w || h > q.screen.h) return best;
    for (const int x : Candidates(q.screen.x, q.screen.Right(), w, q.gap, others, true)) {
        for (const int y : Candidates(q.screen.y, q.screen.Bottom(), h, q.gap, others, false)) {
            const WindowRect r{x, y, w, h};
            if (!Free(r, others, q.gap)) continue;
            const auto rank = Rank(r, q.main);
            if (!found || rank < bestRank) {
                best = r;
                bestRank = rank;
                found = true;
            }
        }
    }
    return best;
}

}  // namespace

WindowRect PlaceBeside(const PlaceRequest& q) {
    std::vector<WindowRect> others = q.taken;
    others.push_back(q.main);
    const int minW = std::max(1, std::min(q.minWidth > 0 ? q.minWidth : q.width, q.width));
    const int minH = std::max(1, std::min(q.minHeight > 0 ? q.minHeight : q.height, q.height));
    // The full width with less height first (the screen's height is what runs
    // out beside a main window), then both smaller.
    std::vector<std::pair<int, int>> sizes;
    for (int step = 0; step <= 10; ++step) {
        const int h = q.height - (q.height - minH) * step / 10;
        sizes.emplace_back(q.width, h);
    }
    for (int step = 1; step <= 10; ++step) {
        const int w = q.width - (q.width - minW) * step / 10;
        sizes.emplace_back(w, minH);
    }
    for (const auto& [w, h] : sizes) {
        const WindowRect r = FreePlace(q, others, w, h);
        if (!r.Empty()) return r;
    }
    // Nowhere free: the smallest frame where it covers least, on the screen.
    const int w = std::min(minW, std::max(1, q.screen.w));
    const int h = std::min(minH, std::max(1, q.screen.h));
    WindowRect best{q.screen.x, q.screen.y, w, h};
    long long least = std::numeric_limits<long long>::max();
    for (const int x : Candidates(q.screen.x, q.screen.Right(), w, q.gap, others, true)) {
        for (const int y : Candidates(q.screen.y, q.screen.Bottom(), h, q.gap, others, false)) {
            const WindowRect r{x, y, w, h};
            long long covered = 0;
            for (const WindowRect& o : others) covered += OverlapArea(r, o);
            if (covered < least) {
                least = covered;
                best = r;
            }
        }
    }
    return best;
}

bool PlaceStillFree(const WindowRect& kept, const PlaceRequest& q) {
    if (kept.Empty() || !kept.Inside(q.screen)) return false;
    if (kept.Overlaps(q.main)) return false;
    for (const WindowRect& o : q.taken)
        if (kept.Overlaps(o)) return false;
    return true;
}
