// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a sitting of recording a call list stands: the calls in list order,
// the one to record now, and how many were saved or skipped.

#include <cstddef>
#include <string>
#include <vector>

#include "takes/CCallSign.h"

class CTakeList {
public:
    explicit CTakeList(std::vector<CCallSign> calls) : m_calls(std::move(calls)) {}

    std::size_t Count() const { return m_calls.size(); }
    // Index of the call to record now; Count() once every call is done.
    std::size_t Index() const { return m_nIndex; }
    bool Done() const { return m_nIndex >= m_calls.size(); }
    // The call to record now; only while not Done().
    const CCallSign& Current() const { return m_calls[m_nIndex]; }
    // The file the current call is saved as, NAME.WAV.
    std::string CurrentFileName() const { return Done() ? std::string() : Current().FileName(); }
    // "12 of 40" while calls are left, "40 of 40 done" after the last.
    std::string Position() const;

    // The current call was saved, or is skipped; either way the next one is up.
    void Saved();
    void Skip();
    int SavedCount() const { return m_nSaved; }
    int SkippedCount() const { return m_nSkipped; }

private:
    std::vector<CCallSign> m_calls;
    std::size_t m_nIndex = 0;
    int m_nSaved = 0;
    int m_nSkipped = 0;
};
