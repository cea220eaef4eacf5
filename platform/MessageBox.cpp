// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MessageBox.h"

#include <cstdio>
#include <filesystem>
#include <mutex>

namespace {

// The handler a caller installed, and the program's own beneath it (the
// window box, once the program has a GUI application).
struct MessageBoxHandlers {
    // Guards both handlers; held just long enough to copy or swap them.
    std::mutex mutex;
    MessageBoxHandler installed;
    MessageBoxHandler fallback;
};
MessageBoxHandlers g_handlers;

}  // namespace

int PrintMessageBox(HWND, const std::string& text, const std::string& caption, UINT) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return IDOK;
}

// Picks the installed handler, then the fallback, then standard error, and returns the chosen
// one's answer. Null text is shown as empty text.
int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    std::string captionText = caption ? std::string(caption) : AppName();
    MessageBoxHandler handler;
    {
        std::lock_guard lock(g_handlers.mutex);
        // Copied under the lock but called after its release, so a box that stays open does not
        // hold up other threads, and a handler may itself show a box or install another handler
        // without a deadlock.
        handler = g_handlers.installed ? g_handlers.installed : g_handlers.fallback;
    }
    if (handler) return handler(owner, text ? text : "", captionText, type);
    return PrintMessageBox(owner, text ? text : "", captionText, type);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    std::lock_guard lock(g_handlers.mutex);
    MessageBoxHandler previous = std::move(g_handlers.installed);
    g_handlers.installed = std::move(handler);
    return previous;
}

void SetDefaultMessageBoxHandler(MessageBoxHandler handler) {
    std::lock_guard lock(g_handlers.mutex);
    g_handlers.fallback = std::move(handler);
}

std::string AppName() {
    std::error_code ec;
    // The link names the running executable; stem drops the folder and the last extension, so
    // /opt/bin/tool.x gives "tool". If the link cannot be read, a fixed name serves.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "voxhive";
    return exe.stem().string();
}

struct CMessageBoxRecorder::State {
    mutable std::mutex mutex;
    std::vector<MessageBoxRecord> boxes;
    int nQuestionAnswer = IDNO;
};

// The handler found here is kept and put back by the destructor, so nested recorders must end in
// the reverse order of their making.
CMessageBoxRecorder::CMessageBoxRecorder() : m_pState(new State) {
    State* state = m_pState;
    m_previous = SetMessageBoxHandler(
        [state](HWND, const std::string& text, const std::string& caption, UINT type) {
            std::lock_guard lock(state->mutex);
            state->boxes.push_back({text, caption, type});
            // Only the button bits are compared, so a Yes/No box that also carries icon flags
            // still counts as a question.
            return (type & MB_TYPEMASK) == MB_YESNO ? state->nQuestionAnswer : IDOK;
        });
}

CMessageBoxRecorder::~CMessageBoxRecorder() {
    // The earlier handler goes back first: boxes shown from then on no longer look up the state
    // deleted next.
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
    // Forgets the boxes noted so far; the answer set for questions stays.
    std::lock_guard lock(m_pState->mutex);
    m_pState->boxes.clear();
}
