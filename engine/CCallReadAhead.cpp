// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CCallReadAhead.h"

#include <utility>

// Two sides share one map of read calls under one mutex: the thread started here fills it from the
// followed list, and Take serves turns from it, reading a file itself on a miss. Both run the
// reader with the mutex released, so a slow file does not hold up the other side, and the reader
// must bear two calls at once.
CCallReadAhead::CCallReadAhead(Reader reader, int ahead, std::size_t budgetSamples)
    : m_reader(std::move(reader)), m_nAhead(ahead), m_nBudget(budgetSamples) {
    m_thread = std::thread([this] { Run(); });
}

CCallReadAhead::~CCallReadAhead() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex, so the thread cannot miss it between its check and its wait.
        m_bStop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void CCallReadAhead::Follow(const std::vector<std::string>& list, int next) {
    {
        std::lock_guard lock(m_mutex);
        // The position only goes back when the list was ordered anew.
        if (next <= m_nLastNext || m_list.size() != list.size()) m_list = list;
        m_nLastNext = next;
        m_nNext = next;
        // The thread is woken only for a file to read: a wake-up costs the
        // turn far more than the look.
        if (NextToRead().empty()) return;
    }
    m_changed.notify_one();
}

// The caller holds the mutex. With m_nNext 10 and m_nAhead 32 it looks at positions 10 to 41, cut
// at the list's end.
std::string CCallReadAhead::NextToRead() const {
    const int size = static_cast<int>(m_list.size());
    for (int k = m_nNext; k < size && k < m_nNext + m_nAhead; ++k) {
        if (m_calls.find(m_list[k]) == m_calls.end()) return m_list[k];
    }
    return {};
}

std::shared_ptr<const CCallReadAhead::Call> CCallReadAhead::Read(const std::string& name) const {
    auto call = std::make_shared<Call>();
    call->ok = m_reader(name, call->samples);
    if (!call->ok) call->samples.clear();
    return call;
}

void CCallReadAhead::Keep(const std::string& name, std::shared_ptr<const Call> call) {
    auto [it, added] = m_calls.emplace(name, std::move(call));
    // When Take and the thread read the same file at once, the first copy stays and is counted
    // once.
    if (added) m_nKept += it->second->samples.size();
}

std::shared_ptr<const CCallReadAhead::Call> CCallReadAhead::Take(const std::string& name) {
    std::shared_ptr<const Call> call;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_calls.find(name);
        if (it != m_calls.end()) {
            call = it->second;
            // The caller's shared pointer keeps the samples alive after the erase.
            if (m_nKept > m_nBudget) {
                m_nKept -= call->samples.size();
                m_calls.erase(it);
            }
            return call;
        }
    }
    call = Read(name);
    std::lock_guard lock(m_mutex);
    ++m_nFilesRead;
    if (m_nKept <= m_nBudget) Keep(name, call);
    return call;
}

int CCallReadAhead::FilesRead() const {
    std::lock_guard lock(m_mutex);
    return m_nFilesRead;
}

std::size_t CCallReadAhead::KeptSamples() const {
    std::lock_guard lock(m_mutex);
    return m_nKept;
}

void CCallReadAhead::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_bStop) return;
        // A copy, since Follow may replace the list while the mutex is released.
        const std::string name = NextToRead();
        if (name.empty()) {
            m_changed.wait(lock);
            continue;
        }
        lock.unlock();
        std::shared_ptr<const Call> call = Read(name);
        lock.lock();
        ++m_nFilesRead;
        Keep(name, std::move(call));
    }
}
