// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scores what the operator copied against what was played, one entry at a
// time. Played calls are the distinct calls in the order they were first
// played; an entry is judged against the calls played before it was made, and
// its verdict never changes afterwards.
//
// Judging stays linear in the number of calls and entries: an exact copy is
// found through a hash table; the calls one edit away through an index of each
// call with one character left out, bound to its place; the calls within two
// edits through the same index's forms with two left out (two strings are
// within two edits only when such forms of both agree), so an entry is
// compared only with calls that may be near it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "training/CopyScore.h"

class CCopyScorer {
public:
    // No call is longer: a longer entry matches nothing.
    static constexpr size_t kLongestCall = 20;

    // Upper-cased ("C" locale) with every blank taken out.
    static std::string Normalise(std::string_view text);

    // A call played again later is the same station calling again: ignored.
    void AddPlayed(std::string_view call);
    int PlayedCount() const { return static_cast<int>(m_start.size()); }
    std::string_view PlayedCall(int index) const;
    bool Matched(int index) const { return m_matched[static_cast<size_t>(index)] != 0; }

    // Judges an entry against the calls played so far; false (and nothing
    // kept) when it is empty once normalised.
    bool AddEntry(const std::string& text, ScoredEntry* scored = nullptr);
    // The same against the first `visible` played calls only.
    bool AddEntry(const std::string& text, int visible, ScoredEntry* scored = nullptr);

    struct Judgement {
        CopyVerdict verdict = CopyVerdict::Phantom;
        int played = -1;  // the matched call; -1 for a phantom
    };
    // Judges a normalised, non-empty entry against the first `visible` played
    // calls without keeping it: for lists too long to keep whole entries of.
    Judgement Judge(std::string_view copied, int visible);
    // A judged entry in full: the call it matched and, when busted, how the
    // copy differs from it.
    ScoredEntry Scored(std::string copied, const Judgement& judgement) const;
    // The played calls no entry matched, in played order.
    std::vector<std::string> MissedCalls() const;

    const std::vector<ScoredEntry>& Entries() const { return m_entries; }
    CopyResult Result() const;

    // Every played call and every entry at once, each entry seeing them all.
    static CopyResult Score(const std::vector<std::string>& played,
                            const std::vector<std::string>& copied);

private:
    int FindExact(std::string_view call) const;
    void InsertExact(int index);
    void IndexNear(int index);
    void IndexPending();
    void GrowTail();
    void Freeze();
    int FindNear(std::string_view copied, int visible);

    // The calls, end to end in one buffer.
    std::string m_text;
    std::vector<std::uint32_t> m_start;
    std::vector<std::uint8_t> m_matched;
    // Each call's length, read without its text when a bucket is searched.
    std::vector<std::uint8_t> m_length;
    std::vector<ScoredEntry> m_entries;

    // Open addressing over call numbers.
    std::vector<std::uint64_t> m_exact;
    // The near index. The calls before m_frozen lie in buckets end to end
    // (m_begin, m_calls); the calls after them in chains of (next node,
    // call) per bucket, folded into the others once there are as many.
    int m_frozen = 0;
    // Calls from here on are in neither yet: filed at the next search, so a
    // long list added at once goes straight into the buckets.
    int m_pending = 0;
    size_t m_pendingNodes = 0;
    // The search each call was last looked at in, so a call reached through
    // several of its forms is compared once.
    std::vector<std::uint32_t> m_seen;
    std::uint32_t m_search = 0;
    std::vector<std::uint32_t> m_begin;
    std::vector<std::int32_t> m_calls;
    std::vector<std::int32_t> m_heads;
    std::vector<std::int32_t> m_next;
    std::vector<std::int32_t> m_call;
    // Calls of one character, which have no two characters to leave out.
    std::vector<std::int32_t> m_single;
    // How many calls there are of each length up to kLongestCall + 2.
    std::vector<std::int32_t> m_ofLength = std::vector<std::int32_t>(kLongestCall + 3, 0);
};
