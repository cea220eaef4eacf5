// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A hidden window that takes MM_MCINOTIFY notices meant for one part of the
// recorder, apart from the dialog's own handler (which treats every notice
// alike and would also stop a pileup).

#include <QWidget>
#include <functional>

#include "platform/CWnd.h"

class CNoticeWnd : public QWidget, public CWnd {
    Q_OBJECT
public:
    using Handler = std::function<void(WPARAM code, LPARAM device)>;
    CNoticeWnd(QWidget* parent, Handler handler);

    QWidget* Widget() override { return this; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool event(QEvent* event) override;

private:
    Handler m_handler;
};
