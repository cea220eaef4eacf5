// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DisplayCheck.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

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

bool CanOpenX11Display(const char* display) {
    if (!display || !*display) return false;
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool ok = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return ok;
}

std::string DisplayProblem(const char* name) {
    if (DisplayNeeded(std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY")) !=
        DisplayNeed::kX11) {
        return std::string();
    }
    const char* display = std::getenv("DISPLAY");
    if (CanOpenX11Display(display)) return std::string();
    return CannotOpenDisplay(name, display);
}

std::string CannotOpenDisplay(const char* name, const char* display) {
    const std::string which =
        display && *display ? "\"" + std::string(display) + "\"" : "(DISPLAY is not set)";
    return std::string(name) + ": cannot open the display " + which +
           ": set DISPLAY or run it in a desktop session";
}
