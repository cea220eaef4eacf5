// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CRunWatch.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

// Carries what the mixer's run does to its observers. CallTaken puts each call's number and name
// into a ring, and CallShaped and BurstShaped keep the drawn sound per slot. Flush then empties
// the ring, matches the sounds begun in the mix to their calls and tells the observers. StartRun
// must come first, as it resets the counters and fixes who is told; StopRun flushes once more
// before it lets the observers go. An observer set here is told from the next StartRun on, while
// null also silences the current run.
void CRunWatch::SetObserver(RunObserver* observer) {
    m_pObserver = observer;
    if (!observer) {
        m_pRunObserver = nullptr;
        m_runObservers[0] = nullptr;
    }
}

// Takes the first free place; when none is left the observer is not added. StartRun copies the
// places, so one added during a run hears nothing until the next.
void CRunWatch::AddObserver(RunObserver* observer) {
    for (RunObserver*& o : m_extra) {
        if (o == observer) return;
        if (!o) {
            o = observer;
            return;
        }
    }
}

void CRunWatch::RemoveObserver(RunObserver* observer) {
    for (RunObserver*& o : m_extra)
        if (o == observer) o = nullptr;
    // Place 0 belongs to SetObserver, so the extras start at 1. Clearing them here as well
    // silences the observer within the current run.
    for (int i = 1; i <= kMaxObservers; ++i)
        if (m_runObservers[i] == observer) m_runObservers[i] = nullptr;
}

void CRunWatch::StartRun(const RunStartInfo& info) {
    // No producer runs now: the hand-over starts empty.
    m_nWrite.store(0);
    m_nRead.store(0);
    m_nTaken = 0;
    for (auto& call : m_slotCall) call.store(0);
    // Without this, a sound shaped in the last run could be attached to a call of this one.
    for (SlotShape& shape : m_shape) shape.bValid = false;
    m_nBegun = 0;
    m_nBlocks = 0;
    m_nMixed = 0;
    m_calls.clear();
    m_pRunObserver = m_pObserver;
    m_runObservers[0] = m_pObserver;
    bool any = m_pObserver != nullptr;
    for (int i = 0; i < kMaxObservers; ++i) {
        m_runObservers[i + 1] = m_extra[i];
        any = any || m_extra[i];
    }
    m_bWatching.store(any);
    if (any) Tell([&](RunObserver* o) { o->OnRunStart(info); });
}

void CRunWatch::StopRun() {
    if (!m_bWatching.load()) return;
    // Must come before the flag is lowered, since Flush does nothing once it is down.
    Flush();
    m_bWatching.store(false);
    RunObserver* observers[kMaxObservers + 1];
    // Told from a copy, so the members are already empty when OnRunStop runs.
    std::copy(std::begin(m_runObservers), std::end(m_runObservers), observers);
    m_pRunObserver = nullptr;
    std::fill(std::begin(m_runObservers), std::end(m_runObservers), nullptr);
    for (RunObserver* o : observers)
        if (o) o->OnRunStop();
}

void CRunWatch::CallShaped(int slot, const Shape& shape) {
    if (!m_bWatching.load(std::memory_order_relaxed)) return;
    SlotShape& s = m_shape[slot];
    s.bValid = true;
    s.bNoise = false;
    s.shape = shape;
    // Keeps the hops of an earlier burst in this slot out of the call's record. The file name
    // stays, as CallTaken wrote it.
    s.nHops = 0;
}

void CRunWatch::BurstShaped(int slot, const Shape& shape, const int* hops, int hopCount) {
    if (!m_bWatching.load(std::memory_order_relaxed)) return;
    SlotShape& s = m_shape[slot];
    s.bValid = true;
    s.bNoise = true;
    s.shape = shape;
    s.nHops = std::min(hopCount, kMaxHops);
    for (int i = 0; i < s.nHops; ++i) s.hops[i] = static_cast<std::uint16_t>(hops[i]);
    s.szFile[0] = '\0';
}

SoundRecord CRunWatch::RecordOf(int slot, const SlotShape& s) {
    SoundRecord r;
    r.bNoise = s.bNoise;
    r.nSlot = slot;
    r.nSequence = s.shape.nSequence;
    r.nSamples = s.shape.nSamples;
    r.nClock = s.shape.nClock;
    r.dOffset = s.shape.dOffset;
    r.dDrift = s.shape.dDrift;
    r.dFadeDepth = s.shape.dFadeDepth;
    r.dFadePhase = s.shape.dFadePhase;
    r.dFadeRate = s.shape.dFadeRate;
    r.strFile = s.szFile;
    r.nContentHash = s.shape.nContentHash;
    r.hops.assign(s.hops, s.hops + s.nHops);
    return r;
}

void CRunWatch::CallTaken(int slot, const char* fileName) {
    if (!m_bWatching.load(std::memory_order_relaxed)) return;
    const unsigned w = m_nWrite.load(std::memory_order_relaxed);
    // Counted even when the ring turns out full: numbers may then skip, but they still ascend, as
    // FindCall needs.
    const int number = ++m_nTaken;
    m_slotCall[slot].store(number);
    // The file's name for the sound's shape, told once its character is drawn.
    std::snprintf(m_shape[slot].szFile, sizeof m_shape[slot].szFile, "%s", fileName);
    // A full ring would mean the dialog's thread has not run for hundreds of
    // calls; the call is then not told rather than waited for.
    if (w - m_nRead.load(std::memory_order_acquire) >= kRingSize) return;
    TakenCall& t = m_ring[w % kRingSize];
    t.nNumber = number;
    t.nSlot = slot;
    // The name as the log shows it: the last four characters go, a to z in capitals.
    size_t length = std::strlen(fileName);
    // "ab1.wav" becomes "AB1"; a name shorter than four characters is kept whole.
    if (length >= 4) length -= 4;
    length = std::min(length, static_cast<size_t>(kNameSize - 1));
    for (size_t i = 0; i < length; ++i) {
        const char c = fileName[i];
        t.szName[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    t.szName[length] = '\0';
    // Published last: the release pairs with the acquire in Flush, which so sees the entry
    // complete.
    m_nWrite.store(w + 1, std::memory_order_release);
}

// The binary search relies on m_calls being in ascending number order, which the ring's order
// gives. Null for a call that found the ring full.
PlayedCall* CRunWatch::FindCall(int number) {
    auto it = std::lower_bound(m_calls.begin(), m_calls.end(), number,
                               [](const PlayedCall& c, int n) { return c.nNumber < n; });
    return (it != m_calls.end() && it->nNumber == number) ? &*it : nullptr;
}

void CRunWatch::Flush() {
    if (!m_bWatching.load()) return;
    unsigned r = m_nRead.load(std::memory_order_relaxed);
    const unsigned w = m_nWrite.load(std::memory_order_acquire);
    // Calls are logged before the begun sounds are handled, so a call taken and begun since the
    // last flush is already found below.
    for (; r != w; ++r) {
        const TakenCall& t = m_ring[r % kRingSize];
        PlayedCall call;
        call.nNumber = t.nNumber;
        call.nSlot = t.nSlot;
        call.strName = t.szName;
        m_calls.push_back(std::move(call));
        // Gives the place back to CallTaken, so it must follow the copying of the entry.
        m_nRead.store(r + 1, std::memory_order_release);
        Tell([&](RunObserver* o) { o->OnCallLogged(m_calls.back()); });
    }
    const int begun = m_nBegun;
    m_nBegun = 0;
    for (int i = 0; i < begun; ++i) {
        const Begun& b = m_begun[i];
        if (b.shape.bValid && b.shape.bNoise) {
            // A burst is not kept in m_calls; observers get a local that lasts only for the
            // callback.
            PlayedCall burst;
            burst.nSlot = b.nSlot;
            burst.strName = "NOISE";
            burst.bBegun = true;
            burst.nStartSample = b.nSample;
            burst.sound = RecordOf(b.nSlot, b.shape);
            Tell([&](RunObserver* o) { o->OnBurstBegun(burst); });
            continue;
        }
        PlayedCall* call = FindCall(b.nNumber);
        // A call is told as begun once only, and its first start sample stands.
        if (!call || call->bBegun) continue;
        call->bBegun = true;
        call->nStartSample = b.nSample;
        if (b.shape.bValid) call->sound = RecordOf(b.nSlot, b.shape);
        Tell([&](RunObserver* o) { o->OnCallBegun(*call); });
    }
    if (m_nMixed > 0) {
        const int mixed = m_nMixed;
        m_nMixed = 0;
        Tell([&](RunObserver* o) { o->OnBlockMixed(m_mixed, mixed); });
    }
}
