// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A status line that a screen reader hears: each new text it is given is
// also announced, as a verdict is, without the focus moving to it. Callers
// holding it as itself reach this setText; as a QLabel they set it silently.

#include <QLabel>

class CSpokenLabel : public QLabel {
    Q_OBJECT
public:
    explicit CSpokenLabel(const QString& text, QWidget* parent = nullptr);

    // Shown, and announced when it differs from what the line showed.
    void setText(const QString& text);
};
