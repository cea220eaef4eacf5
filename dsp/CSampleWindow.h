// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The last n samples of a stream, always readable as one array in time order.
// Each sample is stored twice, n apart, so the window never has to be moved.

#include <memory>

class CSampleWindow {
public:
    explicit CSampleWindow(int length);
    CSampleWindow(const CSampleWindow&) = delete;
    CSampleWindow& operator=(const CSampleWindow&) = delete;

    int IsReady() const { return m_pData != nullptr; }
    int Length() const { return m_nLength; }

    void Push(double x) {
        m_pData[m_nPos] = x;
        m_pData[m_nPos + m_nLength] = x;
        if (++m_nPos == m_nLength) m_nPos = 0;
    }
    // Length() samples, the oldest first; [Length() - 1] is the newest.
    const double* Samples() const { return m_pData.get() + m_nPos; }
    // The sample k steps before the newest (0: the newest).
    double Ago(int k) const { return Samples()[m_nLength - 1 - k]; }
    void Clear();

private:
    std::unique_ptr<double[]> m_pData;
    int m_nLength;
    int m_nPos = 0;
};
