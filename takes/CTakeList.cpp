// SPDX-License-Identifier: GPL-3.0-or-later
#include "takes/CTakeList.h"

// Turns call signs into takes and moves one index through them; saving and skipping both advance
// it but count separately, and once it reaches the end further calls change nothing.
CTakeList::CTakeList(const std::vector<CCallSign>& calls) {
    m_items.reserve(calls.size());
    for (const CCallSign& c : calls) m_items.push_back({c.Call(), c.Call(), c.FileName()});
}

std::string CTakeList::Position() const {
    const std::string count = std::to_string(m_items.size());
    if (Done()) return count + " of " + count + " done";
    return std::to_string(m_nIndex + 1) + " of " + count;
}

void CTakeList::Saved() {
    if (Done()) return;
    ++m_nSaved;
    ++m_nIndex;
}

void CTakeList::Skip() {
    if (Done()) return;
    ++m_nSkipped;
    ++m_nIndex;
}
