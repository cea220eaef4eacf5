#include "platform/CComboBox.h"

#include <QComboBox>
#include <QLineEdit>

#include "platform/DirList.h"

namespace {
bool StartsWithNoCase(const QString& text, const QString& prefix) {
    return text.startsWith(prefix, Qt::CaseInsensitive);
}
}  // namespace

void CComboBox::Attach(QWidget* control, bool sorted) {
    if (m_pCombo) return;
    m_pCombo = qobject_cast<QComboBox*>(control);
    m_bSorted = sorted;
}

int CComboBox::AddString(const std::string& text) {
    const QString item = QString::fromStdString(text);
    int index = m_pCombo->count();
    if (m_bSorted) {
        for (int i = 0; i < m_pCombo->count(); ++i) {
            if (QString::compare(item, m_pCombo->itemText(i), Qt::CaseInsensitive) < 0) {
                index = i;
                break;
            }
        }
    }
    // Inserting must not change the edit text of an editable box.
    const QString editText = m_pCombo->isEditable() ? m_pCombo->currentText() : QString();
    const int current = m_pCombo->currentIndex();
    m_pCombo->insertItem(index, item);
    if (m_pCombo->isEditable()) {
        m_pCombo->setEditText(editText);
    } else if (current < 0) {
        m_pCombo->setCurrentIndex(-1);
    }
    return index;
}

int CComboBox::DeleteString(int index) {
    if (index < 0 || index >= m_pCombo->count()) return CB_ERR;
    m_pCombo->removeItem(index);
    return m_pCombo->count();
}

int CComboBox::GetCount() const { return m_pCombo->count(); }

void CComboBox::ResetContent() {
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
    int last = CB_ERR;
    for (const std::string& name : ListMatchingFiles(pattern)) last = AddString(name);
    return last;
}

std::string CComboBox::GetWindowText() const { return m_pCombo->currentText().toStdString(); }

void CComboBox::SetWindowText(const std::string& text) {
    if (m_pCombo->isEditable()) {
        m_pCombo->setEditText(QString::fromStdString(text));
    } else {
        m_pCombo->setCurrentIndex(m_pCombo->findText(QString::fromStdString(text)));
    }
}

void CComboBox::SetEditSel(int start, int end) {
    QLineEdit* edit = m_pCombo->lineEdit();
    if (!edit) return;
    if (start < 0) {
        edit->deselect();
    } else {
        edit->setSelection(start, end < 0 ? edit->text().size() - start : end - start);
    }
}
