// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CWinApp.h"

#include <QApplication>

namespace {
// The system's colours until the application chooses its own.
QColor g_dialogBk;
QColor g_dialogText;
}  // namespace

CWinApp::CWinApp() = default;

CWinApp::~CWinApp() = default;

int CWinApp::Run(int& argc, char** argv) {
    m_app = std::make_unique<QApplication>(argc, argv);
    InitInstance();
    // The application object is global; its Qt application must go before
    // the program's static teardown.
    m_app.reset();
    return 0;
}

void CWinApp::SetDialogBkColor(QColor background, QColor text) {
    g_dialogBk = background;
    g_dialogText = text;
}

QColor CWinApp::DialogBkColor() { return g_dialogBk; }
QColor CWinApp::DialogTextColor() { return g_dialogText; }
