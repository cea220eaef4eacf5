// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CWnd.h"

#include <QCoreApplication>
#include <QWidget>

// Carries messages through Qt's event queue: PostMessage wraps one in an event of a type
// registered once on first use, and DispatchPostedMessage recognises that type and unpacks it into
// WindowProc.
QEvent::Type CWnd::MessageEventType() {
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    QWidget* widget = Widget();
    if (!widget) return FALSE;
    // Qt's queue takes ownership of the event and deletes it after delivery.
    QCoreApplication::postEvent(widget, new CPostedMessageEvent(message, wParam, lParam));
    return TRUE;
}

LRESULT CWnd::WindowProc(UINT, WPARAM, LPARAM) { return 0; }

bool DispatchPostedMessage(CWnd* wnd, QEvent* event) {
    if (event->type() != CWnd::MessageEventType()) return false;
    auto* posted = static_cast<CPostedMessageEvent*>(event);
    wnd->WindowProc(posted->m_message, posted->m_wParam, posted->m_lParam);
    return true;
}
