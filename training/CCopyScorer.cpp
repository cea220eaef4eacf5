// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/CCopyScorer.h"

#include <algorithm>
#include <utility>

#include "training/CEditAlignment.h"

namespace {

constexpr int kBustedDistance = 2;
constexpr size_t kFreezeBatch = 4096;
// Buckets read end to end: a few forms each costs little, and saves memory.
constexpr size_t kFormsPerBucket = 3;

std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    return h ^ (h >> 33);
}

std::uint64_t Hash(std::string_view s) {
    std::uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ULL;
    return Mix(h ^ s.size());
}

// s with the characters at the given positions (ascending) left out.
std::uint64_t HashWithout(std::string_view s, const int* gone, int count) {
    std::uint64_t h = 1469598103934665603ULL;
    int k = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (k < count && gone[k] == static_cast<int>(i)) {
            ++k;
            continue;
        }
        h = (h ^ static_cast<unsigned char>(s[i])) * 1099511628211ULL;
    }
    return Mix(h ^ (s.size() - static_cast<size_t>(count)));
}

// Calls f with the hash of every form of s with `count` characters left out.
template <typename F>
void ForEachForm(std::string_view s, int count, F&& f) {
    const int n = static_cast<int>(s.size());
    if (count > n) return;
    int gone[4];
    for (int i = 0; i < count; ++i) gone[i] = i;
    for (;;) {
        f(HashWithout(s, gone, count));
        int i = count - 1;
        while (i >= 0 && gone[i] == n - count + i) --i;
        if (i < 0) return;
        ++gone[i];
        for (int j = i + 1; j < count; ++j) gone[j] = gone[j - 1] + 1;
    }
}

// The hash of a form with one character left out, bound to where it was: two
// calls of one length one substitution apart agree at that place only, and a
// call one character longer than an entry is the entry with one at a place.
std::uint64_t AtPlace(std::uint64_t h, int place) {
    return Mix(h + 0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(place + 1));
}

// Every form a call is filed under: two characters left out (for the calls
// two edits away), then one left out bound to its place (one edit away).
template <typename F>
void ForEachFiledForm(std::string_view s, F&& f) {
    ForEachForm(s, 2, f);
    for (int p = 0; p < static_cast<int>(s.size()); ++p) f(AtPlace(HashWithout(s, &p, 1), p));
}

size_t FiledForms(size_t length) { return length * (length - 1) / 2 + length; }

// A bucket among any number of them, not only powers of two, so the buckets
// fit the forms filed.
size_t BucketOf(std::uint64_t h, size_t buckets) {
    return static_cast<size_t>(((h >> 32) * static_cast<std::uint64_t>(buckets)) >> 32);
}

}  // namespace

std::string CCopyScorer::Normalise(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') continue;
        out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return out;
}

std::string_view CCopyScorer::PlayedCall(int index) const {
    const size_t i = static_cast<size_t>(index);
    const size_t end = i + 1 < m_start.size() ? m_start[i + 1] : m_text.size();
    return std::string_view(m_text).substr(m_start[i], end - m_start[i]);
}

namespace {

// A slot: the call's number in the low half, the top of its hash in the high
// half, so a probe that meets another call rarely needs to read its text.
// The probe starts from the same top half, so growing the table needs no
// call's text either.
constexpr std::uint64_t kEmptySlot = ~0ULL;
std::uint64_t Slot(std::uint64_t hash, int index) {
    return (hash & 0xFFFFFFFF00000000ULL) | static_cast<std::uint32_t>(index);
}
size_t Home(std::uint64_t hash, size_t mask) { return static_cast<size_t>(hash >> 32) & mask; }

}  // namespace

int CCopyScorer::FindExact(std::string_view call) const {
    if (m_exact.empty()) return -1;
    const size_t mask = m_exact.size() - 1;
    const std::uint64_t h = Hash(call);
    const std::uint64_t tag = h & 0xFFFFFFFF00000000ULL;
    for (size_t at = Home(h, mask);; at = (at + 1) & mask) {
        const std::uint64_t slot = m_exact[at];
        if (slot == kEmptySlot) return -1;
        if ((slot & 0xFFFFFFFF00000000ULL) != tag) continue;
        const int i = static_cast<int>(slot & 0xFFFFFFFFULL);
        if (PlayedCall(i) == call) return i;
    }
}

void CCopyScorer::InsertExact(int index) {
    // Kept at most half full.
    if (2 * (m_start.size() + 1) > m_exact.size()) {
        std::vector<std::uint64_t> old = std::move(m_exact);
        m_exact.assign(std::max<size_t>(16, old.size() * 2), kEmptySlot);
        const size_t mask = m_exact.size() - 1;
        for (std::uint64_t slot : old) {
            if (slot == kEmptySlot) continue;
            size_t at = Home(slot, mask);
            while (m_exact[at] != kEmptySlot) at = (at + 1) & mask;
            m_exact[at] = slot;
        }
    }
    const size_t mask = m_exact.size() - 1;
    const std::uint64_t h = Hash(PlayedCall(index));
    size_t at = Home(h, mask);
    while (m_exact[at] != kEmptySlot) at = (at + 1) & mask;
    m_exact[at] = Slot(h, index);
}

void CCopyScorer::IndexPending() {
    if (m_pendingNodes > std::max<size_t>(4096, m_calls.size())) {
        Freeze();
        return;
    }
    for (int i = m_pending; i < PlayedCount(); ++i) IndexNear(i);
    m_pending = PlayedCount();
    m_pendingNodes = 0;
}

void CCopyScorer::IndexNear(int index) {
    const std::string_view call = PlayedCall(index);
    if (call.size() < 2 || call.size() > kLongestCall + kBustedDistance) return;
    const size_t forms = FiledForms(call.size());
    // At most two nodes a bucket on average, so a chain is short.
    if (m_next.size() + forms > 2 * m_heads.size()) GrowTail();
    const size_t mask = m_heads.size() - 1;
    ForEachFiledForm(call, [&](std::uint64_t h) {
        const size_t bucket = h & mask;
        m_next.push_back(m_heads[bucket]);
        m_call.push_back(index);
        m_heads[bucket] = static_cast<std::int32_t>(m_call.size() - 1);
    });
}

void CCopyScorer::GrowTail() {
    // The nodes of each call lie together in the order its forms are made,
    // so making them again relinks every node without keeping its hash.
    m_heads.assign(std::max<size_t>(1024, m_heads.size() * 2), -1);
    const size_t mask = m_heads.size() - 1;
    size_t node = 0;
    while (node < m_call.size()) {
        const std::int32_t index = m_call[node];
        ForEachFiledForm(PlayedCall(index), [&](std::uint64_t h) {
            const size_t bucket = h & mask;
            m_next[node] = m_heads[bucket];
            m_heads[bucket] = static_cast<std::int32_t>(node);
            ++node;
        });
    }
}

void CCopyScorer::Freeze() {
    // Buckets end to end read far faster than chains; rebuilt whenever the
    // chains hold as many nodes as the buckets, so each call is filed a
    // bounded number of times on average.
    auto each = [this](int i, auto&& f) {
        const std::string_view call = PlayedCall(i);
        if (call.size() < 2 || call.size() > kLongestCall + kBustedDistance) return;
        ForEachFiledForm(call, [&](std::uint64_t h) { f(h, i); });
    };
    const size_t nodes = m_calls.size() + m_call.size() + m_pendingNodes;
    const size_t buckets = std::max<size_t>(1024, nodes / kFormsPerBucket);
    m_calls = std::vector<std::int32_t>();
    m_heads.clear();
    m_next = std::vector<std::int32_t>();
    m_call = std::vector<std::int32_t>();
    // Each bucket's end first, then filled from the last call down, so a
    // bucket holds its calls in played order without a second table of ends.
    // The buckets of a few thousand forms at a time are known before any is
    // touched, so each is fetched from memory well before it is needed: the
    // tables are far larger than any cache.
    m_begin.assign(buckets + 1, 0);
    std::vector<std::pair<std::uint32_t, std::int32_t>> batch;
    batch.reserve(kFreezeBatch + FiledForms(kLongestCall + kBustedDistance));
    constexpr size_t kAhead = 16;
    auto pass = [&](int from, int to, int step, auto&& file) {
        for (int i = from; i != to; i += step) {
            each(i, [&](std::uint64_t h, int c) {
                batch.emplace_back(static_cast<std::uint32_t>(BucketOf(h, buckets)), c);
            });
            if (batch.size() < kFreezeBatch && i + step != to) continue;
            for (size_t k = 0; k < batch.size(); ++k) {
                if (k + kAhead < batch.size())
                    __builtin_prefetch(&m_begin[batch[k + kAhead].first], 1);
                file(k);
            }
            batch.clear();
        }
    };
    if (PlayedCount() > 0) {
        pass(0, PlayedCount(), 1, [&](size_t k) { ++m_begin[batch[k].first]; });
        for (size_t b = 1; b < buckets; ++b) m_begin[b] += m_begin[b - 1];
        m_begin[buckets] = m_begin[buckets - 1];
        m_calls.resize(m_begin[buckets]);
        pass(PlayedCount() - 1, -1, -1, [&](size_t k) {
            // The bucket's end was fetched already; now where the call goes.
            if (k + kAhead / 2 < batch.size())
                __builtin_prefetch(&m_calls[m_begin[batch[k + kAhead / 2].first] - 1], 1);
            m_calls[--m_begin[batch[k].first]] = batch[k].second;
        });
    } else {
        m_calls.clear();
    }
    m_frozen = PlayedCount();
    m_pending = PlayedCount();
    m_pendingNodes = 0;
}

int CCopyScorer::FindNear(std::string_view copied, int visible) {
    if (m_pending < PlayedCount()) IndexPending();
    if (m_call.size() > std::max<size_t>(4096, m_calls.size())) Freeze();
    auto newSearch = [this] {
        if (++m_search == 0) {
            std::fill(m_seen.begin(), m_seen.end(), 0);
            m_search = 1;
        }
    };
    newSearch();
    int nearest = -1, best = kBustedDistance + 1;
    // Only calls this near are taken: so the first pass, for the calls one
    // edit away, never stops at one found two away.
    int limit = 1;
    auto consider = [&](int i) {
        std::uint32_t& seen = m_seen[static_cast<size_t>(i)];
        if (i >= visible || seen == m_search || m_matched[static_cast<size_t>(i)]) return;
        seen = m_search;
        // Ties go to the call played last: an earlier call must come nearer
        // to win, a later one as near. Never 0: an equal call was found
        // before any search.
        const int need = std::min(limit, i > nearest ? best : best - 1);
        if (need < 1) return;
        const int d = CEditAlignment::Distance(PlayedCall(i), copied, need);
        if (d <= need) {
            best = d;
            nearest = i;
        }
    };
    const int n = static_cast<int>(copied.size());
    const size_t frozenBuckets = m_begin.empty() ? 0 : m_begin.size() - 1;
    const size_t tailMask = m_heads.empty() ? 0 : m_heads.size() - 1;
    // Reads a bucket from its last call down, as far as the call found so
    // far: every call looked at from there on is at least as far as it.
    auto scan = [&](std::uint64_t h, size_t length) {
        if (!m_begin.empty()) {
            const size_t b = BucketOf(h, frozenBuckets);
            for (std::uint32_t k = m_begin[b + 1]; k > m_begin[b]; --k) {
                const std::int32_t i = m_calls[k - 1];
                if (i <= nearest) break;
                // Forms of calls of other lengths may share a bucket.
                if (m_length[static_cast<size_t>(i)] == length) consider(i);
                if (nearest == i) break;
            }
        }
        if (!m_heads.empty()) {
            // Chains hold the latest node first.
            for (std::int32_t node = m_heads[h & tailMask]; node >= 0;
                 node = m_next[static_cast<size_t>(node)]) {
                const std::int32_t i = m_call[static_cast<size_t>(node)];
                if (i <= nearest) break;
                if (m_length[static_cast<size_t>(i)] == length) consider(i);
                if (nearest == i) break;
            }
        }
    };
    // First the calls one edit away (none is nearer): one shorter is the
    // entry with one character left out, found exactly; one as long or one
    // longer shares a form with one left out at the same place.
    {
        char buffer[kLongestCall + 2];
        for (int r = 0; r < n; ++r) {
            size_t k = 0;
            for (int c = 0; c < n; ++c)
                if (c != r) buffer[k++] = copied[static_cast<size_t>(c)];
            const int i = FindExact(std::string_view(buffer, k));
            if (i >= 0) consider(i);
        }
        if (n <= 2)
            for (std::int32_t i : m_single) consider(i);
        if (n >= 2 && static_cast<size_t>(n) <= kLongestCall + kBustedDistance) {
            for (int p = 0; p < n; ++p) scan(AtPlace(HashWithout(copied, &p, 1), p), copied.size());
        }
        if (n >= 1 && static_cast<size_t>(n) + 1 <= kLongestCall + kBustedDistance) {
            const std::uint64_t whole = HashWithout(copied, nullptr, 0);
            for (int p = 0; p <= n; ++p) scan(AtPlace(whole, p), copied.size() + 1);
        }
        if (best <= 1) return nearest;
    }
    // Calls looked at in the first pass may be two edits away.
    newSearch();
    limit = kBustedDistance;
    // Then two edits away: every call left has at least two, so the call
    // played last wins.
    for (int length = std::max(1, n - kBustedDistance); length <= n + kBustedDistance; ++length) {
        if (length >= static_cast<int>(m_ofLength.size()) ||
            m_ofLength[static_cast<size_t>(length)] == 0)
            continue;
        if (length == 1) {
            for (std::int32_t i : m_single) consider(i);
            continue;
        }
        if (length == n - kBustedDistance) {
            // Two characters shorter: the call is the entry with two left
            // out, found exactly, not through forms of it.
            std::string form(copied.size() - 2, ' ');
            for (int a = 0; a < n; ++a) {
                for (int b = a + 1; b < n; ++b) {
                    size_t k = 0;
                    for (int c = 0; c < n; ++c)
                        if (c != a && c != b) form[k++] = copied[static_cast<size_t>(c)];
                    const int i = FindExact(form);
                    if (i >= 0) consider(i);
                }
            }
            continue;
        }
        // A call of this length loses two characters; the entry loses as
        // many as leave the same length.
        ForEachForm(copied, kBustedDistance + n - length,
                    [&](std::uint64_t h) { scan(h, static_cast<size_t>(length)); });
    }
    return nearest;
}

void CCopyScorer::AddPlayed(std::string_view call) {
    const std::string name = Normalise(call);
    if (name.empty() || FindExact(name) >= 0) return;
    const int index = PlayedCount();
    m_start.push_back(static_cast<std::uint32_t>(m_text.size()));
    m_text += name;
    m_matched.push_back(0);
    // Longer calls are in no bucket.
    m_length.push_back(static_cast<std::uint8_t>(std::min<size_t>(name.size(), 255)));
    m_seen.push_back(0);
    InsertExact(index);
    if (name.size() <= kLongestCall + kBustedDistance) {
        ++m_ofLength[name.size()];
        if (name.size() < 2)
            m_single.push_back(index);
        else
            m_pendingNodes += FiledForms(name.size());
    }
}

CCopyScorer::Judgement CCopyScorer::Judge(std::string_view copied, int visible) {
    Judgement j;
    // Longer than any call: whatever was played, this is no copy of it.
    if (copied.size() > kLongestCall) return j;
    const int n = std::clamp(visible, 0, PlayedCount());
    const int same = FindExact(copied);
    if (same >= 0 && same < n) {
        j.verdict = m_matched[static_cast<size_t>(same)] ? CopyVerdict::Dupe : CopyVerdict::Correct;
        j.played = same;
    } else {
        j.played = FindNear(copied, n);
        if (j.played >= 0) j.verdict = CopyVerdict::Busted;
    }
    if (j.played >= 0) m_matched[static_cast<size_t>(j.played)] = 1;
    return j;
}

bool CCopyScorer::AddEntry(const std::string& text, ScoredEntry* scored) {
    return AddEntry(text, PlayedCount(), scored);
}

ScoredEntry CCopyScorer::Scored(std::string copied, const Judgement& judgement) const {
    ScoredEntry entry;
    entry.copied = std::move(copied);
    entry.verdict = judgement.verdict;
    if (judgement.played >= 0) entry.played = std::string(PlayedCall(judgement.played));
    if (judgement.verdict == CopyVerdict::Busted)
        entry.steps = CEditAlignment::Align(entry.played, entry.copied);
    return entry;
}

std::vector<std::string> CCopyScorer::MissedCalls() const {
    std::vector<std::string> missed;
    for (int i = 0; i < PlayedCount(); ++i) {
        if (!Matched(i)) missed.emplace_back(PlayedCall(i));
    }
    return missed;
}

bool CCopyScorer::AddEntry(const std::string& text, int visible, ScoredEntry* scored) {
    std::string copied = Normalise(text);
    if (copied.empty()) return false;
    const Judgement j = Judge(copied, visible);
    ScoredEntry entry = Scored(std::move(copied), j);
    if (scored) *scored = entry;
    m_entries.push_back(std::move(entry));
    return true;
}

CopyResult CCopyScorer::Result() const {
    CopyResult r;
    r.entries = m_entries;
    CopySummary& s = r.summary;
    s.played = PlayedCount();
    s.copied = static_cast<int>(m_entries.size());
    for (const ScoredEntry& e : m_entries) CountVerdict(e.verdict, s);
    r.missedCalls = MissedCalls();
    FinishSummary(static_cast<int>(r.missedCalls.size()), s);
    AddConfusions(r.entries, r.confusions);
    return r;
}

CopyResult CCopyScorer::Score(const std::vector<std::string>& played,
                              const std::vector<std::string>& copied) {
    CCopyScorer scorer;
    for (const std::string& call : played) scorer.AddPlayed(call);
    for (const std::string& text : copied) scorer.AddEntry(text);
    return scorer.Result();
}
