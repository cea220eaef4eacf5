// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CColorComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>

// Colours an attached combo box from two public fields, white on black at first. Changing a field
// shows nothing until ApplyColors runs again, and that does nothing without a control.
CColorComboBox::CColorComboBox() : m_clrText(255, 255, 255), m_clrBack(0, 0, 0) {}

CColorComboBox::~CColorComboBox() = default;

void CColorComboBox::ApplyColors() {
    QComboBox* combo = Control();
    if (!combo) return;
    QPalette palette = combo->palette();
    palette.setColor(QPalette::Base, m_clrBack);
    palette.setColor(QPalette::Text, m_clrText);
    palette.setColor(QPalette::Window, m_clrBack);
    palette.setColor(QPalette::WindowText, m_clrText);
    // A selected item swaps the two colours to stand out.
    palette.setColor(QPalette::Highlight, m_clrText);
    palette.setColor(QPalette::HighlightedText, m_clrBack);
    // lineEdit is null for a combo box that is not editable.
    if (QLineEdit* edit = combo->lineEdit()) edit->setPalette(palette);
    if (QAbstractItemView* view = combo->view()) view->setPalette(palette);
}
