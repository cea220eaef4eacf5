// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CWinApp.h"

#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <cstdio>

#include "platform/DisplayCheck.h"

namespace {
// The system's colours until the application chooses its own.
QColor g_dialogBk;
QColor g_dialogText;

CWinApp* g_pRunningApp = nullptr;
QtMessageHandler g_previousHandler = nullptr;

// Qt's X connection ends the process with exit(1) right after this warning,
// from inside the event loop. Exit's handlers would then tear down statics
// under windows still on the stack; what must be kept is kept here instead,
// while everything still stands, and the process ends without them.
void WatchForLostDisplay(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (g_previousHandler) g_previousHandler(type, context, message);
    static bool bEnding = false;
    if (type != QtWarningMsg || bEnding ||
        !message.startsWith(QLatin1String("The X11 connection broke"))) {
        return;
    }
    bEnding = true;
    if (g_pRunningApp) g_pRunningApp->OnDisplayLost();
    std::fflush(nullptr);
    _exit(1);
}
}  // namespace

CWinApp::CWinApp() = default;

CWinApp::~CWinApp() = default;

int CWinApp::Run(int& argc, char** argv) {
    const QByteArray name = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toLocal8Bit();
    const std::string problem = DisplayProblem(name.constData());
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    // On this frame, not in the global object: exit's handlers never reach it.
    QApplication app(argc, argv);
    g_pRunningApp = this;
    g_previousHandler = qInstallMessageHandler(WatchForLostDisplay);
    InitInstance();
    qInstallMessageHandler(g_previousHandler);
    g_pRunningApp = nullptr;
    return 0;
}

void CWinApp::SetDialogBkColor(QColor background, QColor text) {
    g_dialogBk = background;
    g_dialogText = text;
}

QColor CWinApp::DialogBkColor() { return g_dialogBk; }
QColor CWinApp::DialogTextColor() { return g_dialogText; }
