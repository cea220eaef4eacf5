// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CWinApp.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/DisplayCheck.h"
#include "platform/MessageBox.h"
#include "platform/WaveOut.h"
#include "platform/WindowMessageBox.h"

namespace {
// The system's colours until the application chooses its own.
QColor g_dialogBk;
QColor g_dialogText;

CWinApp* g_pRunningApp = nullptr;
QtMessageHandler g_previousHandler = nullptr;
// While Qt starts: its messages wait here, and its fatal one (no platform
// could start: the display went between the check and Qt's own connection)
// becomes the program's one line instead of an abort.
bool g_bStarting = false;
std::string g_strProgram;
std::vector<std::string> g_startMessages;

// The one line for a window system Qt was told to use and cannot start.
std::string CannotStartPlatform(const QString& fatal) {
    std::string line = g_strProgram + ": cannot start the window system \"" +
                       qEnvironmentVariable("QT_QPA_PLATFORM").toStdString() + "\"";
    const QLatin1String available("Available platform plugins are: ");
    const qsizetype at = fatal.indexOf(available);
    if (at >= 0) {
        QString list = fatal.mid(at + available.size()).section(QLatin1Char('\n'), 0, 0).trimmed();
        if (list.endsWith(QLatin1Char('.'))) list.chop(1);
        line += " (QT_QPA_PLATFORM); Qt has: " + list.toStdString();
    }
    return line;
}

// Once running: Qt's X connection ends the process with exit(1) right after
// the warning of a broken connection, from inside the event loop. Exit's
// handlers would then tear down statics under windows still on the stack; what must be kept is kept
// here instead, while everything still stands, and the process ends without them.
void WatchQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (g_bStarting) {
        if (type == QtFatalMsg) {
            const bool x11 = DisplayNeeded(std::getenv("QT_QPA_PLATFORM"),
                                           std::getenv("WAYLAND_DISPLAY")) == DisplayNeed::kX11;
            const std::string line =
                x11 ? CannotOpenDisplay(g_strProgram.c_str(), std::getenv("DISPLAY"))
                    : CannotStartPlatform(message);
            std::fprintf(stderr, "%s\n", line.c_str());
            std::fflush(nullptr);
            _exit(1);
        }
        g_startMessages.push_back(qFormatLogMessage(type, context, message).toStdString());
        return;
    }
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
    // SIGINT, SIGTERM and SIGHUP end the program as a close does: held by
    // every thread (so before Qt and SDL start theirs) and read from a
    // descriptor in Qt's loop, nothing runs in a signal handler.
    sigset_t stops;
    sigemptyset(&stops);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stops, signal);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &stops, &before);
    const int stopFd = signalfd(-1, &stops, SFD_NONBLOCK | SFD_CLOEXEC);
    const QByteArray name = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toLocal8Bit();
    std::unique_ptr<CX11Connection> probe;
    const std::string problem = DisplayProblem(name.constData(), probe);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    g_strProgram = name.toStdString();
    g_bStarting = true;
    g_previousHandler = qInstallMessageHandler(WatchQtMessages);
    // On this frame, not in the global object: exit's handlers never reach it.
    QApplication app(argc, argv);
    SetDefaultMessageBoxHandler(&WindowMessageBox);
    UseSdlWaveOut();
    probe.reset();
    g_bStarting = false;
    for (const std::string& text : g_startMessages) std::fprintf(stderr, "%s\n", text.c_str());
    g_startMessages.clear();
    g_pRunningApp = this;
    int endedBy = 0;
    std::unique_ptr<QSocketNotifier> stopNotifier;
    if (stopFd >= 0) {
        stopNotifier = std::make_unique<QSocketNotifier>(stopFd, QSocketNotifier::Read);
        QObject::connect(stopNotifier.get(), &QSocketNotifier::activated, [this, stopFd, &endedBy] {
            signalfd_siginfo info{};
            while (::read(stopFd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
                if (endedBy) continue;  // the first one is being acted on
                endedBy = static_cast<int>(info.ssi_signo);
                OnEndSignal(endedBy);
                // A menu or a box open runs an event loop of its own, which
                // would hold the close until it went: every loop ends.
                QCoreApplication::exit(0);
            }
        });
    }
    InitInstance();
    stopNotifier.reset();
    if (stopFd >= 0) ::close(stopFd);
    qInstallMessageHandler(g_previousHandler);
    g_pRunningApp = nullptr;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return endedBy ? 128 + endedBy : 0;
}

void CWinApp::SetDialogBkColor(QColor background, QColor text) {
    g_dialogBk = background;
    g_dialogText = text;
}

QColor CWinApp::DialogBkColor() { return g_dialogBk; }
QColor CWinApp::DialogTextColor() { return g_dialogText; }
