// SPDX-License-Identifier: GPL-3.0-or-later
#include "access/CSpokenLabel.h"

#include "access/CAnnouncer.h"

// Passes changed text to the label first and the announcer second; repeated text reaches neither.
CSpokenLabel::CSpokenLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void CSpokenLabel::setText(const QString& text) {
    if (text == QLabel::text()) return;
    QLabel::setText(text);
    CAnnouncer::Announce(this, text);
}
