#include "engine/CRunWatch.h"

#include <algorithm>
#include <cstring>

void CRunWatch::SetObserver(RunObserver* observer) {
    m_pObserver = observer;
    if (!observer) m_pRunObserver = nullptr;
}

void CRunWatch::StartRun(const RunStartInfo& info) {
    // No producer runs now: the hand-over starts empty.
    m_nWrite.store(0);
    m_nRead.store(0);
    m_nTaken = 0;
    for (auto& call : m_slotCall) call.store(0);
    m_nBegun = 0;
    m_nBlocks = 0;
    m_calls.clear();
    m_pRunObserver = m_pObserver;
    m_bWatching.store(m_pRunObserver != nullptr);
    if (m_pRunObserver) m_pRunObserver->OnRunStart(info);
}

void CRunWatch::StopRun() {
    if (!m_bWatching.load()) return;
    Flush();
    m_bWatching.store(false);
    RunObserver* observer = m_pRunObserver;
    m_pRunObserver = nullptr;
    if (observer) observer->OnRunStop();
}

void CRunWatch::CallTaken(int slot, const char* fileName) {
    if (!m_bWatching.load(std::memory_order_relaxed)) return;
    const unsigned w = m_nWrite.load(std::memory_order_relaxed);
    const int number = ++m_nTaken;
    m_slotCall[slot].store(number);
    // A full ring would mean the dialog's thread has not run for hundreds of
    // calls; the call is then not told rather than waited for.
    if (w - m_nRead.load(std::memory_order_acquire) >= kRingSize) return;
    TakenCall& t = m_ring[w % kRingSize];
    t.nNumber = number;
    t.nSlot = slot;
    // The name as the log shows it: the last four characters go, a to z in capitals.
    size_t length = std::strlen(fileName);
    if (length >= 4) length -= 4;
    length = std::min(length, static_cast<size_t>(kNameSize - 1));
    for (size_t i = 0; i < length; ++i) {
        const char c = fileName[i];
        t.szName[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    t.szName[length] = '\0';
    m_nWrite.store(w + 1, std::memory_order_release);
}

PlayedCall* CRunWatch::FindCall(int number) {
    auto it = std::lower_bound(m_calls.begin(), m_calls.end(), number,
                               [](const PlayedCall& c, int n) { return c.nNumber < n; });
    return (it != m_calls.end() && it->nNumber == number) ? &*it : nullptr;
}

void CRunWatch::Flush() {
    if (!m_bWatching.load()) return;
    unsigned r = m_nRead.load(std::memory_order_relaxed);
    const unsigned w = m_nWrite.load(std::memory_order_acquire);
    for (; r != w; ++r) {
        const TakenCall& t = m_ring[r % kRingSize];
        PlayedCall call;
        call.nNumber = t.nNumber;
        call.nSlot = t.nSlot;
        call.strName = t.szName;
        m_calls.push_back(std::move(call));
        m_nRead.store(r + 1, std::memory_order_release);
        if (m_pRunObserver) m_pRunObserver->OnCallLogged(m_calls.back());
    }
    const int begun = m_nBegun;
    m_nBegun = 0;
    for (int i = 0; i < begun; ++i) {
        PlayedCall* call = FindCall(m_begun[i].nNumber);
        if (!call || call->bBegun) continue;
        call->bBegun = true;
        call->nStartSample = m_begun[i].nSample;
        if (m_pRunObserver) m_pRunObserver->OnCallBegun(*call);
    }
}
