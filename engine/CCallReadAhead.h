// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Call files read on a thread of their own ahead of the turns that take them,
// in the call list's order, so that a render's turn (on the clock's thread)
// costs no file reading. What a turn gets is what reading the file then would
// have given; a file not read yet is read by the turn itself. While the files
// read fit in a budget every one is kept for the run (a small folder is read
// once however often Loop goes round); past it a file is dropped once taken.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CCallReadAhead {
public:
    // A call file's samples; ok false when the file could not be read.
    struct Call {
        bool ok = false;
        std::vector<std::int16_t> samples;
    };
    // Reads the file name (as the call list gives it) into samples; false
    // when it cannot be read.
    using Reader = std::function<bool(const std::string& name, std::vector<std::int16_t>& samples)>;

    static constexpr int kDefaultAhead = 32;
    static constexpr std::size_t kDefaultBudgetSamples = 16u << 20;  // 32 MB

    explicit CCallReadAhead(Reader reader, int ahead = kDefaultAhead,
                            std::size_t budgetSamples = kDefaultBudgetSamples);
    // Stops the reading thread (a file being read is finished first).
    ~CCallReadAhead();
    CCallReadAhead(const CCallReadAhead&) = delete;
    CCallReadAhead& operator=(const CCallReadAhead&) = delete;

    // The call list in play order and the position of the next call to be
    // taken; the files from there on are read next, at most `ahead` of them.
    // A list whose order changed (a new round) is given again.
    void Follow(const std::vector<std::string>& list, int next);
    // The call for the file name just taken from the list: read ahead, or
    // read now.
    std::shared_ptr<const Call> Take(const std::string& name);

    // For tests: files read so far, by the thread or by Take.
    int FilesRead() const;
    // For tests: samples of the files held.
    std::size_t KeptSamples() const;

private:
    void Run();
    // The first of the next files that is not held yet; empty when none.
    std::string NextToRead() const;
    std::shared_ptr<const Call> Read(const std::string& name) const;
    void Keep(const std::string& name, std::shared_ptr<const Call> call);

    Reader m_reader;
    const int m_nAhead;
    const std::size_t m_nBudget;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_list;
    int m_nNext = 0;
    int m_nLastNext = -1;
    std::map<std::string, std::shared_ptr<const Call>> m_calls;
    std::size_t m_nKept = 0;  // samples held in m_calls
    int m_nFilesRead = 0;
    bool m_bStop = false;
    std::thread m_thread;
};
