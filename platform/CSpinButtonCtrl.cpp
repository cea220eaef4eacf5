// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CSpinButtonCtrl.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

// Keeps one position and shows it in the buddy field. Arrow clicks, held arrows and the Up and
// Down keys, pressed here or in the buddy, go through Step to SetPos, which clamps the position
// and rewrites the buddy's text. The text is never read back, so the position changes only through
// SetPos.
CSpinButtonCtrl::CSpinButtonCtrl(QWidget* parent)
    : QWidget(parent), m_pUp(new QToolButton(this)), m_pDown(new QToolButton(this)) {
    m_pUp->setArrowType(Qt::UpArrow);
    m_pDown->setArrowType(Qt::DownArrow);
    m_pUp->setAutoRepeat(true);
    m_pDown->setAutoRepeat(true);
    m_pUp->setFocusPolicy(Qt::NoFocus);
    m_pDown->setFocusPolicy(Qt::NoFocus);
    connect(m_pUp, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_pDown, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CSpinButtonCtrl::SetBuddy(QLineEdit* buddy) {
    // The old buddy would otherwise go on stepping this control with its arrow keys.
    if (m_pBuddy) m_pBuddy->removeEventFilter(this);
    m_pBuddy = buddy;
    // The arrow keys step it from its buddy too.
    if (m_pBuddy) m_pBuddy->installEventFilter(this);
    WriteBuddy();
}

bool CSpinButtonCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pBuddy && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            // Handled here, so the edit field does not see the key as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CSpinButtonCtrl::SetRange(int lower, int upper) {
    m_nLower = lower;
    m_nUpper = upper;
    // Clamps the present position again: at 50, a new range of 0 to 10 moves it to 10.
    SetPos(m_nPos);
}

void CSpinButtonCtrl::SetPos(int pos) {
    m_nPos = pos < m_nLower ? m_nLower : (pos > m_nUpper ? m_nUpper : pos);
    WriteBuddy();
}

void CSpinButtonCtrl::Step(int delta) {
    // The buddy may still be enabled and pass its keys on when this control is not.
    if (!isEnabled()) return;
    SetPos(m_nPos + delta);
}

void CSpinButtonCtrl::WriteBuddy() {
    if (m_pBuddy) m_pBuddy->setText(QString::number(m_nPos));
}

void CSpinButtonCtrl::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up) {
        Step(1);
    } else if (event->key() == Qt::Key_Down) {
        Step(-1);
    } else {
        QWidget::keyPressEvent(event);
    }
}

void CSpinButtonCtrl::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    m_pUp->setGeometry(0, 0, width(), half);
    // Takes the odd pixel: a height of 25 gives 12 above and 13 below.
    m_pDown->setGeometry(0, half, width(), height() - half);
}
