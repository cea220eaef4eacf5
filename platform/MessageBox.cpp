// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "platform/CWnd.h"
#include "platform/KeyboardHook.h"

namespace {

// Sends each message box to one replaceable handler. ShowMessageBox copies the handler under the
// lock and calls it unlocked; with none installed, the default shows a modal Qt box on the
// application's thread and prints to standard error elsewhere. CMessageBoxRecorder installs its
// own handler for its lifetime and then puts the earlier one back, so nested recorders must be
// destroyed in reverse order of creation.
std::mutex g_handlerMutex;
MessageBoxHandler g_handler;

int DefaultMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Qt widgets may be used only on the application's thread. A question printed instead returns
    // IDOK, so callers should compare with IDYES.
    if (!app || QThread::currentThread() != app->thread()) {
        return PrintMessageBox(owner, text, caption, type);
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (type & MB_ICONMASK) {
        case MB_ICONHAND:
            icon = QMessageBox::Critical;
            break;
        case MB_ICONQUESTION:
            icon = QMessageBox::Question;
            break;
        case MB_ICONEXCLAMATION:
            icon = QMessageBox::Warning;
            break;
        case MB_ICONASTERISK:
            icon = QMessageBox::Information;
            break;
        default:
            break;
    }
    const bool bYesNo = (type & MB_TYPEMASK) == MB_YESNO;
    QMessageBox box(icon, QString::fromStdString(caption), QString::fromStdString(text),
                    bYesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                    owner ? owner->Widget() : nullptr);
    // The box's text with the box itself, as a screen reader announces it.
    box.setAccessibleName(QString::fromStdString(caption));
    box.setAccessibleDescription(QString::fromStdString(text));
    // An OK box returns IDOK however it is closed, and its keys stay visible to the keyboard
    // filter.
    if (!bYesNo) {
        box.exec();
        return IDOK;
    }
    // A question is answered with its own keys: Enter or Space on it must not
    // also reach the main window's recorder keys.
    box.setDefaultButton(QMessageBox::No);
    SetWindowOwnsKeys(&box);
    // Any result but Yes counts as IDNO, including closing the box with Escape.
    return box.exec() == QMessageBox::Yes ? IDYES : IDNO;
}

}  // namespace

int PrintMessageBox(HWND, const std::string& text, const std::string& caption, UINT) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return IDOK;
}

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    std::string captionText = caption ? std::string(caption) : AppName();
    // The copy lets a handler show another box or replace the handler without deadlock, and keeps
    // it alive if another thread replaces it meanwhile.
    MessageBoxHandler handler;
    {
        std::lock_guard lock(g_handlerMutex);
        handler = g_handler;
    }
    // A null text becomes an empty one, as a std::string must not be built from a null pointer.
    if (handler) return handler(owner, text ? text : "", captionText, type);
    return DefaultMessageBox(owner, text ? text : "", captionText, type);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    std::lock_guard lock(g_handlerMutex);
    MessageBoxHandler previous = std::move(g_handler);
    g_handler = std::move(handler);
    return previous;
}

std::string AppName() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "voxhive";
    // Only the last extension is cut: /opt/tool.bin gives "tool".
    return exe.stem().string();
}

struct CMessageBoxRecorder::State {
    mutable std::mutex mutex;
    std::vector<MessageBoxRecord> boxes;
    int nQuestionAnswer = IDNO;
};

CMessageBoxRecorder::CMessageBoxRecorder() : m_pState(new State) {
    // The handler captures the state pointer, not the recorder, and locks the state because boxes
    // may come from any thread.
    State* state = m_pState;
    m_previous = SetMessageBoxHandler(
        [state](HWND, const std::string& text, const std::string& caption, UINT type) {
            std::lock_guard lock(state->mutex);
            state->boxes.push_back({text, caption, type});
            // The icon bits are masked off first, so MB_YESNO | MB_ICONQUESTION still counts as a
            // question.
            return (type & MB_TYPEMASK) == MB_YESNO ? state->nQuestionAnswer : IDOK;
        });
}

CMessageBoxRecorder::~CMessageBoxRecorder() {
    // The handler goes before the state it points to, so later boxes cannot reach freed memory.
    SetMessageBoxHandler(std::move(m_previous));
    delete m_pState;
}

std::vector<MessageBoxRecord> CMessageBoxRecorder::Boxes() const {
    std::lock_guard lock(m_pState->mutex);
    return m_pState->boxes;
}

std::vector<std::string> CMessageBoxRecorder::Texts() const {
    std::lock_guard lock(m_pState->mutex);
    std::vector<std::string> texts;
    for (const auto& box : m_pState->boxes) texts.push_back(box.text);
    return texts;
}

void CMessageBoxRecorder::SetQuestionAnswer(int answer) {
    std::lock_guard lock(m_pState->mutex);
    m_pState->nQuestionAnswer = answer;
}

void CMessageBoxRecorder::Clear() {
    std::lock_guard lock(m_pState->mutex);
    // The answer set for questions is kept.
    m_pState->boxes.clear();
}
