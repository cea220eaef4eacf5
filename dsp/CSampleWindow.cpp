// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/CSampleWindow.h"

#include <algorithm>
#include <new>

// A failed allocation leaves the pointer null, which IsReady() reports. The trailing () zeroes
// both copies of the window.
CSampleWindow::CSampleWindow(int length)
    : m_pData(new (std::nothrow) double[2 * static_cast<size_t>(length)]()), m_nLength(length) {}

void CSampleWindow::Clear() {
    if (m_pData) std::fill(m_pData.get(), m_pData.get() + 2 * static_cast<size_t>(m_nLength), 0.0);
    m_nPos = 0;
}
