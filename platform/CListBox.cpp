/*
 * Passes list operations on to an attached QListWidget, so Attach must succeed before any call
 * that touches items.
 */
#include "platform/CListBox.h"

#include <QListWidget>

void CListBox::Attach(QWidget* control) {
    // The first list attached stays; a control of another type leaves the pointer null.
    if (!m_pList) m_pList = qobject_cast<QListWidget*>(control);
}

int CListBox::AddString(const std::string& text) {
    m_pList->addItem(QString::fromStdString(text));
    return m_pList->count() - 1;
}

int CListBox::InsertString(int index, const std::string& text) {
    if (index < 0 || index > m_pList->count()) index = m_pList->count();
    m_pList->insertItem(index, QString::fromStdString(text));
    return index;
}

int CListBox::DeleteString(int index) {
    if (index < 0 || index >= m_pList->count()) return -1;
    // takeItem hands ownership to the caller, so the item must be deleted here.
    delete m_pList->takeItem(index);
    return m_pList->count();
}

int CListBox::GetCount() const { return m_pList->count(); }

std::string CListBox::GetText(int index) const {
    return m_pList->item(index)->text().toStdString();
}

void CListBox::ResetContent() { m_pList->clear(); }
