// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application object over QApplication. Its name, for box captions, is the
// executable's file name without its extension.

#include <QColor>
#include <memory>

#include "platform/WinTypes.h"

class QApplication;
class CWnd;

class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();

    // Runs the application: InitInstance, then the application ends.
    int Run(int& argc, char** argv);
    virtual BOOL InitInstance() { return FALSE; }

    // The background and text colours of every dialog of the application.
    void SetDialogBkColor(QColor background, QColor text);
    static QColor DialogBkColor();
    static QColor DialogTextColor();

    CWnd* m_pMainWnd = nullptr;

private:
    std::unique_ptr<QApplication> m_app;
};
