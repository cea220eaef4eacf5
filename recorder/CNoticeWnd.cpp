// SPDX-License-Identifier: GPL-3.0-or-later
#include "recorder/CNoticeWnd.h"

// Passes MM_MCINOTIFY to the handler, if one is set, and answers 0 to every message. Events that
// DispatchPostedMessage doesn't take go on to QWidget.
CNoticeWnd::CNoticeWnd(QWidget* parent, Handler handler)
    : QWidget(parent), m_handler(std::move(handler)) {
    hide();
}

LRESULT CNoticeWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MM_MCINOTIFY && m_handler) m_handler(wParam, lParam);
    return 0;
}

bool CNoticeWnd::event(QEvent* event) {
    if (DispatchPostedMessage(this, event)) return true;
    return QWidget::event(event);
}
