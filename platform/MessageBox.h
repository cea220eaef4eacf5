// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every message box of the program goes through ShowMessageBox. The handler
// behind it can be replaced: the window shows a modal box, the command-line
// tools print "caption: text" on standard error, tests record each box.

#include <functional>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

using MessageBoxHandler =
    std::function<int(HWND owner, const std::string& text, const std::string& caption, UINT type)>;

// Shows a box with an OK button, or with Yes and No for MB_YESNO (IDYES or
// IDNO back). A null caption means the application name.
int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type);

// Installs a handler and returns the one it replaces. An empty handler restores
// the default.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// The default under any installed handler: the program sets its window box
// (platform/WindowMessageBox.h); without one, boxes go to standard error.
void SetDefaultMessageBoxHandler(MessageBoxHandler handler);

// Prints "caption: text" on standard error; what the command-line tools use.
int PrintMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type);

// The application name: the executable's file name without its extension.
std::string AppName();

struct MessageBoxRecord {
    std::string text;
    std::string caption;
    UINT type = 0;
    bool operator==(const MessageBoxRecord&) const = default;
};

// Installs itself for its lifetime and notes every box; answers OK at once (a
// question: IDNO, or what SetQuestionAnswer says), so nothing ever blocks on a
// modal box. Thread-safe.
class CMessageBoxRecorder {
public:
    CMessageBoxRecorder();
    ~CMessageBoxRecorder();
    CMessageBoxRecorder(const CMessageBoxRecorder&) = delete;
    CMessageBoxRecorder& operator=(const CMessageBoxRecorder&) = delete;

    std::vector<MessageBoxRecord> Boxes() const;
    std::vector<std::string> Texts() const;
    void Clear();
    void SetQuestionAnswer(int answer);

private:
    struct State;
    State* m_pState;
    MessageBoxHandler m_previous;
};
