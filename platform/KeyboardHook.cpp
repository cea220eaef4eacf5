// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/KeyboardHook.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace {
constexpr const char* kOwnsKeysProperty = "voxhiveOwnsKeys";

// The top-level widget a window event belongs to, if any.
QWidget* WidgetOfWindow(const QWindow* window) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == window) return top;
    }
    return nullptr;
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
