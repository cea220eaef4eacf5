// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CComboBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/DirList.h"

namespace {
// Gives a QComboBox list-box style operations addressed by index, with CB_ERR for no result.
// Sorted boxes get their order from SortedPlace, not from Qt, and both ways of adding items go
// through InsertKeepingEditText so that typed text and an empty selection survive. Attach must
// come before any operation on the items, since these use the control without checking for it.
bool StartsWithNoCase(const QString& text, const QString& prefix) {
    return text.startsWith(prefix, Qt::CaseInsensitive);
}
}  // namespace

void CComboBox::Attach(QWidget* control, bool sorted) {
    // The first attachment stands; later calls change neither the control nor the sorting.
    if (m_pCombo) return;
    m_pCombo = qobject_cast<QComboBox*>(control);
    m_bSorted = sorted;
}

int CComboBox::SortedPlace(const QString& item, int from) const {
    // After every item that sorts at or before it: equal names keep the order
    // in which they came.
    int lo = from, hi = m_pCombo->count();
    // Items before lo sort at or before the new one, and items from hi on sort after it. Adding
    // "b" to a, B, c gives place 2.
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (QString::compare(item, m_pCombo->itemText(mid), Qt::CaseInsensitive) < 0) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return lo;
}

void CComboBox::InsertKeepingEditText(int index, const QStringList& items) {
    // Inserting must not change the edit text of an editable box.
    const QString editText = m_pCombo->isEditable() ? m_pCombo->currentText() : QString();
    const int current = m_pCombo->currentIndex();
    m_pCombo->insertItems(index, items);
    if (m_pCombo->isEditable()) {
        m_pCombo->setEditText(editText);
    } else if (current < 0) {
        // Qt selects the first item by itself when an empty, non-editable box is filled; this
        // restores having no selection.
        m_pCombo->setCurrentIndex(-1);
    }
}

int CComboBox::AddString(const std::string& text) {
    const QString item = QString::fromStdString(text);
    const int index = m_bSorted ? SortedPlace(item, 0) : m_pCombo->count();
    InsertKeepingEditText(index, QStringList{item});
    return index;
}

int CComboBox::DeleteString(int index) {
    if (index < 0 || index >= m_pCombo->count()) return CB_ERR;
    m_pCombo->removeItem(index);
    return m_pCombo->count();
}

int CComboBox::GetCount() const { return m_pCombo->count(); }

void CComboBox::ResetContent() {
    // Clearing the box would also clear what the user typed.
    const QString editText = m_pCombo->isEditable() ? m_pCombo->currentText() : QString();
    m_pCombo->clear();
    if (m_pCombo->isEditable()) m_pCombo->setEditText(editText);
}

std::string CComboBox::GetLBText(int index) const {
    return m_pCombo->itemText(index).toStdString();
}

int CComboBox::FindString(int start, const std::string& prefix) const {
    const int count = m_pCombo->count();
    const QString wanted = QString::fromStdString(prefix);
    for (int n = 0; n < count; ++n) {
        // With 5 items and start 3 the order is 4, 0, 1, 2, 3, so start itself is tried last. An
        // empty box never enters the loop, so there is no division by zero.
        const int i = (start + 1 + n) % count;
        if (StartsWithNoCase(m_pCombo->itemText(i), wanted)) return i;
    }
    return CB_ERR;
}

int CComboBox::SelectString(int start, const std::string& prefix) {
    const int index = FindString(start, prefix);
    if (index != CB_ERR) {
        m_pCombo->setCurrentIndex(index);
        if (m_pCombo->isEditable()) m_pCombo->setEditText(m_pCombo->itemText(index));
    }
    return index;
}

int CComboBox::Dir(UINT, const std::string& pattern) {
    QStringList names;
    for (const std::string& name : ListMatchingFiles(pattern)) {
        names.push_back(QString::fromStdString(name));
    }
    // With no match the box is left as it was.
    if (names.isEmpty()) return CB_ERR;
    const int count = static_cast<int>(names.size());
    if (!m_bSorted) {
        const int first = m_pCombo->count();
        InsertKeepingEditText(first, names);
        return first + count - 1;
    }
    // The places one AddString per name would give, found with one sort and a
    // merge: a large folder must not cost a scan of the box per name. Like
    // AddString, the result is where the last name listed went.
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    // A stable sort keeps names that differ only in case in listing order, as repeated AddString
    // calls would.
    std::stable_sort(order.begin(), order.end(), [&names](int a, int b) {
        return QString::compare(names[a], names[b], Qt::CaseInsensitive) < 0;
    });
    int lastIndex = CB_ERR;
    int place = 0;
    for (int start = 0; start < count;) {
        // The names now come in rising order, so none can belong before the previous run and the
        // search may start there. For a box b, d and new names a, c, cc: a goes in alone at 0,
        // then c and cc go in together at 2, giving a, b, c, cc, d.
        place = SortedPlace(names[order[start]], place);
        // The run of new names that sort before the box's item at place.
        int end = start + 1;
        if (place < m_pCombo->count()) {
            const QString next = m_pCombo->itemText(place);
            // The comparison is strict because a name equal to next belongs after it and must
            // start a new run.
            while (end < count &&
                   QString::compare(names[order[end]], next, Qt::CaseInsensitive) < 0) {
                ++end;
            }
        } else {
            end = count;
        }
        QStringList run;
        run.reserve(end - start);
        for (int k = start; k < end; ++k) {
            // Later runs go in behind this one, so the index stays right once recorded.
            if (order[k] == count - 1) lastIndex = place + (k - start);
            run.push_back(names[order[k]]);
        }
        InsertKeepingEditText(place, run);
        place += end - start;
        start = end;
    }
    return lastIndex;
}

std::string CComboBox::GetWindowText() const { return m_pCombo->currentText().toStdString(); }

void CComboBox::SetWindowText(const std::string& text) {
    if (m_pCombo->isEditable()) {
        m_pCombo->setEditText(QString::fromStdString(text));
    } else {
        // The match is exact, including case; without one, findText gives -1 and the selection is
        // cleared.
        m_pCombo->setCurrentIndex(m_pCombo->findText(QString::fromStdString(text)));
    }
}

void CComboBox::SetEditSel(int start, int end) {
    QLineEdit* edit = m_pCombo->lineEdit();
    if (!edit) return;
    if (start < 0) {
        edit->deselect();
    } else {
        // Qt wants a length, not an end: 2 to 5 selects 3 characters. A negative end means up to
        // the end of the text.
        edit->setSelection(start, end < 0 ? edit->text().size() - start : end - start);
    }
}
