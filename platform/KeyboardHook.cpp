// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/KeyboardHook.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

namespace {
constexpr const char* kOwnsKeysProperty = "voxhiveOwnsKeys";

// The top-level widget a window event belongs to, if any.
QWidget* WidgetOfWindow(const QWindow* window) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == window) return top;
    }
    return nullptr;
}

// Qt tells a held key's repeated release by the press that comes with it;
// when that press is late to reach the program, the release looks real. The
// X server knows whether the key is still down. Off X (tests), no answer.
bool KeyStillDown(const QKeyEvent& key) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    const quint32 code = key.nativeScanCode();
    if (!connection || code == 0 || code > 255) return false;
    xcb_query_keymap_reply_t* reply =
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr);
    if (!reply) return false;
    const bool down = (reply->keys[code / 8] >> (code % 8)) & 1;
    std::free(reply);
    return down;
}
}  // namespace

struct HHOOK__ : public QObject {
    explicit HHOOK__(HOOKPROC p) : proc(p) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
        // A key event reaches a window first and is then passed on to its focus
        // widget; taking it at the window sees each event once.
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window) return false;
        if (WindowOwnsKeys(WidgetOfWindow(window))) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (type == QEvent::KeyRelease && key->isAutoRepeat()) return false;
        const WPARAM vk = VirtualKey(*key);
        if (vk == 0) return false;
        // The keys held to act (Space records while held): a repeated release
        // would end the act.
        if (type == QEvent::KeyRelease && (vk == VK_SPACE || vk == VK_RETURN || vk == VK_TAB) &&
            KeyStillDown(*key))
            return false;
        LPARAM flags = key->isAutoRepeat() ? (1 << 30) : 0;
        if (type == QEvent::KeyRelease) flags |= KF_RELEASE_FLAG;
        proc(HC_ACTION, vk, flags);
        return false;
    }

    static WPARAM VirtualKey(const QKeyEvent& key) {
        switch (key.key()) {
            case Qt::Key_Space:
                return VK_SPACE;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                return VK_RETURN;
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                return VK_TAB;
            case Qt::Key_Escape:
                return VK_ESCAPE;
            default:
                break;
        }
        const int k = key.key();
        if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z))
            return static_cast<WPARAM>(k);
        return static_cast<WPARAM>(key.nativeVirtualKey() & 0xFF);
    }

    HOOKPROC proc;
};

HHOOK SetWindowsHookExA(int hookType, HOOKPROC proc, void*, DWORD) {
    if (hookType != WH_KEYBOARD || !proc || !QCoreApplication::instance()) return nullptr;
    auto* hook = new HHOOK__(proc);
    QCoreApplication::instance()->installEventFilter(hook);
    return hook;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    if (!hook) return FALSE;
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(hook);
    delete hook;
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK, int, WPARAM, LPARAM) { return 0; }

void SetWindowOwnsKeys(QWidget* window, bool owns) {
    if (window) window->window()->setProperty(kOwnsKeysProperty, owns);
}

bool WindowOwnsKeys(const QWidget* window) {
    // A popup (a menu, a completer's list) is a window of its own; its keys
    // belong to the window it pops up from: its parent's, or for a popup
    // without one (a completer's list) the active window, which a popup
    // never becomes.
    const QWidget* w = window ? window->window() : nullptr;
    if (w && w->windowType() == Qt::Popup && !w->parentWidget()) w = QApplication::activeWindow();
    for (; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        if (w->property(kOwnsKeysProperty).toBool()) return true;
    }
    return false;
}
