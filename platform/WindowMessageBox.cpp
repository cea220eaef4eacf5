// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include "platform/CWnd.h"
#include "platform/KeyboardHook.h"
#include "platform/MessageBox.h"

int WindowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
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
    if (!bYesNo) {
        box.exec();
        return IDOK;
    }
    // A question is answered with its own keys: Enter or Space on it must not
    // also reach the main window's recorder keys.
    box.setDefaultButton(QMessageBox::No);
    SetWindowOwnsKeys(&box);
    return box.exec() == QMessageBox::Yes ? IDYES : IDNO;
}
