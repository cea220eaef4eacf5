// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DisplayCheck.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

DisplayNeed DisplayNeeded(const char* qpaPlatform, const char* waylandDisplay) {
    std::string platform = qpaPlatform ? qpaPlatform : "";
    // A list ("wayland;xcb") is tried in order: the first entry decides.
    platform = platform.substr(0, platform.find(';'));
    if (platform.empty()) {
        // Qt may take Wayland in a Wayland session; X otherwise.
        return waylandDisplay && *waylandDisplay ? DisplayNeed::kOther : DisplayNeed::kX11;
    }
    if (platform == "xcb" || platform.rfind("xcb:", 0) == 0) return DisplayNeed::kX11;
    if (platform.rfind("wayland", 0) == 0) return DisplayNeed::kOther;
    return DisplayNeed::kNone;
}

namespace {
// A server that has just lost its last client resets and refuses connections
// for a moment; a start then is not a missing display.
constexpr int kRetryMs = 1000;
constexpr int kRetryStepMs = 50;
}  // namespace

CX11Connection::CX11Connection(const char* display) {
    if (!display || !*display) return;
    for (int waited = 0;; waited += kRetryStepMs) {
        xcb_connection_t* connection = xcb_connect(display, nullptr);
        const int error = xcb_connection_has_error(connection);
        if (error == 0) {
            m_pConnection = connection;
            return;
        }
        xcb_disconnect(connection);
        // A name that is no display will not become one.
        if (error == XCB_CONN_CLOSED_PARSE_ERR || waited >= kRetryMs) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(kRetryStepMs));
    }
}

CX11Connection::~CX11Connection() {
    if (m_pConnection) xcb_disconnect(static_cast<xcb_connection_t*>(m_pConnection));
}

bool CanOpenX11Display(const char* display) { return CX11Connection(display).IsOpen(); }

std::string DisplayProblem(const char* name, std::unique_ptr<CX11Connection>& held) {
    if (DisplayNeeded(std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY")) !=
        DisplayNeed::kX11) {
        return std::string();
    }
    const char* display = std::getenv("DISPLAY");
    auto connection = std::make_unique<CX11Connection>(display);
    if (!connection->IsOpen()) return CannotOpenDisplay(name, display);
    held = std::move(connection);
    return std::string();
}

std::string CannotOpenDisplay(const char* name, const char* display) {
    const std::string which =
        display && *display ? "\"" + std::string(display) + "\"" : "(DISPLAY is not set)";
    return std::string(name) + ": cannot open the display " + which +
           ": set DISPLAY or run it in a desktop session";
}
