// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the window system can be reached before Qt is asked to: Qt ends a
// program that has no display with an abort and a core dump.

#include <memory>
#include <string>

enum class DisplayNeed {
    kNone,  // a platform that needs no display server (offscreen, vnc, ...)
    kX11,   // Qt will connect to the X server named by DISPLAY
    kOther  // Qt chooses (Wayland); left to it
};

// What Qt's platform choice needs, from QT_QPA_PLATFORM and WAYLAND_DISPLAY
// (null when unset).
DisplayNeed DisplayNeeded(const char* qpaPlatform, const char* waylandDisplay);

// A connection to the X server named by display (DISPLAY; null or empty:
// none), tried again for a second while the server refuses it.
class CX11Connection {
public:
    explicit CX11Connection(const char* display);
    ~CX11Connection();
    CX11Connection(const CX11Connection&) = delete;
    CX11Connection& operator=(const CX11Connection&) = delete;
    bool IsOpen() const { return m_pConnection != nullptr; }

private:
    void* m_pConnection = nullptr;
};

// Whether the X server named by display accepts a connection.
bool CanOpenX11Display(const char* display);

// Empty when the display the program needs can be reached; else the line to
// print, for the program called name. A connection made is handed to held:
// kept open until Qt has its own, so that the server does not reset between.
std::string DisplayProblem(const char* name, std::unique_ptr<CX11Connection>& held);
// The line that says the display (DISPLAY's value; null or empty: unset)
// cannot be opened.
std::string CannotOpenDisplay(const char* name, const char* display);
