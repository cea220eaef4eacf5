// SPDX-License-Identifier: GPL-3.0-or-later
#include "takes/CTakeList.h"

std::string CTakeList::Position() const {
    const std::string count = std::to_string(m_calls.size());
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
