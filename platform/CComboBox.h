// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Wrapper over a QComboBox with the item operations the program uses. A sorted
// box keeps its items in alphabetical order without regard to case.

#include <QStringList>
#include <string>

#include "platform/WinTypes.h"

class QComboBox;
class QWidget;

constexpr int CB_ERR = -1;

class CComboBox {
public:
    virtual ~CComboBox() = default;

    void Attach(QWidget* control, bool sorted);
    bool IsAttached() const { return m_pCombo != nullptr; }
    QComboBox* Control() const { return m_pCombo; }

    int AddString(const std::string& text);  // sorted boxes sort it in; others append
    int DeleteString(int index);             // returns the count left, or CB_ERR
    int GetCount() const;
    void ResetContent();
    std::string GetLBText(int index) const;
    // First item at or after start + 1 (wrapping) that begins with prefix,
    // without regard to case; start -1 searches the whole list.
    int FindString(int start, const std::string& prefix) const;
    // Selects the first item that begins with prefix and shows it; CB_ERR if none.
    int SelectString(int start, const std::string& prefix);
    // Adds every ordinary file matching pattern (attribute 0: plain files).
    int Dir(UINT attributes, const std::string& pattern);

    std::string GetWindowText() const;
    void SetWindowText(const std::string& text);
    // start -1 removes the selection in the edit field.
    void SetEditSel(int start, int end);

private:
    // The place a sorted box gives item, searching from place from on.
    int SortedPlace(const QString& item, int from) const;
    void InsertKeepingEditText(int index, const QStringList& items);

    QComboBox* m_pCombo = nullptr;
    bool m_bSorted = false;
};
