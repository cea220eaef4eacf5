// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a sitting of recording a list of takes stands (a call list, or the
// operator's contest messages): the takes in order, the one to record now,
// and how many were saved or skipped.

#include <cstddef>
#include <string>
#include <vector>

#include "takes/CCallSign.h"

class CTakeList {
public:
    // One take to record.
    struct Item {
        std::string name;  // what messages call it ("K1ABC", "CQ")
        std::string say;   // what the operator says, shown in the call field
        std::string file;  // the file it is saved as ("K1ABC.WAV")
    };

    explicit CTakeList(std::vector<Item> items) : m_items(std::move(items)) {}
    // Each call as written, saved as NAME.WAV.
    explicit CTakeList(const std::vector<CCallSign>& calls);

    std::size_t Count() const { return m_items.size(); }
    // Index of the take to record now; Count() once every take is done.
    std::size_t Index() const { return m_nIndex; }
    bool Done() const { return m_nIndex >= m_items.size(); }
    // The take to record now; only while not Done().
    const Item& Current() const { return m_items[m_nIndex]; }
    std::string CurrentFileName() const { return Done() ? std::string() : Current().file; }
    // "12 of 40" while takes are left, "40 of 40 done" after the last.
    std::string Position() const;

    // The current take was saved, or is skipped; either way the next one is up.
    void Saved();
    void Skip();
    int SavedCount() const { return m_nSaved; }
    int SkippedCount() const { return m_nSkipped; }

private:
    std::vector<Item> m_items;
    std::size_t m_nIndex = 0;
    int m_nSaved = 0;
    int m_nSkipped = 0;
};
