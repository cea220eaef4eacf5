// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the contest window's controls share: a control's name and tip, for
// the eye and the screen reader alike, and fields that take upper case.

#include <QLineEdit>
#include <QString>
#include <QWidget>

inline void DescribeControl(QWidget* control, const QString& name, const QString& tip) {
    control->setAccessibleName(name);
    control->setToolTip(tip);
    control->setAccessibleDescription(tip);
}

// The field shows what is typed in upper case, the cursor where it was.
inline void UpperAsTyped(QLineEdit* f) {
    QObject::connect(f, &QLineEdit::textEdited, f, [f](const QString& text) {
        const int cursor = f->cursorPosition();
        f->setText(text.toUpper());
        f->setCursorPosition(cursor);
    });
}
