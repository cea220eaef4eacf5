// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application object over QApplication. Its name, for box captions, is the
// executable's file name without its extension.

#include <QColor>

#include "platform/WinTypes.h"

class CWnd;

class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();

    // Runs the application: InitInstance, then the application ends. Returns
    // the exit status: 0, 1 when no display can be opened, or 128 and the
    // signal's number when SIGINT, SIGTERM or SIGHUP ended it.
    int Run(int& argc, char** argv);
    virtual BOOL InitInstance() { return FALSE; }
    // The display went away under a running application: keep what a close
    // would keep. The program then ends with status 1.
    virtual void OnDisplayLost() {}
    // SIGINT, SIGTERM or SIGHUP came, in Qt's loop: end as a close does, so
    // that InitInstance returns.
    virtual void OnEndSignal(int signal) { (void)signal; }

    // The background and text colours of every dialog of the application.
    void SetDialogBkColor(QColor background, QColor text);
    static QColor DialogBkColor();
    static QColor DialogTextColor();

    CWnd* m_pMainWnd = nullptr;
};
