// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window that receives posted messages. Messages posted from any thread are
// delivered on the window's own thread, in the order posted, never dropped
// (they ride on Qt's posted events).

#include <QEvent>

#include "platform/WinTypes.h"

class QWidget;

class CWnd {
public:
    virtual ~CWnd() = default;

    virtual QWidget* Widget() = 0;

    // Thread-safe; returns at once. FALSE only when the window does not exist.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Handles one delivered message; the default ignores it.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // The Qt event type that carries posted messages.
    static QEvent::Type MessageEventType();
};

class CPostedMessageEvent : public QEvent {
public:
    CPostedMessageEvent(UINT message, WPARAM wParam, LPARAM lParam)
        : QEvent(CWnd::MessageEventType()),
          m_message(message),
          m_wParam(wParam),
          m_lParam(lParam) {}
    UINT m_message;
    WPARAM m_wParam;
    LPARAM m_lParam;
};

// Carries every delivered CPostedMessageEvent of a widget to WindowProc; the
// dialog base calls it from its event handler.
bool DispatchPostedMessage(CWnd* wnd, QEvent* event);
