// SPDX-License-Identifier: GPL-3.0-or-later
#include "receiver/CEdgeSpinBox.h"

#include <QLineEdit>
#include <algorithm>

// Lets a number outside the range be typed in full: validate keeps it as unfinished input, and
// fixup, which Qt calls when editing ends on such text, pulls it to the nearest limit and signals
// the change. Both read the text through Typed.
CEdgeSpinBox::CEdgeSpinBox(QWidget* parent) : QSpinBox(parent) {}

bool CEdgeSpinBox::Typed(const QString& text, long long& value) const {
    QString t = text.trimmed();
    if (!suffix().isEmpty() && t.endsWith(suffix().trimmed())) t.chop(suffix().trimmed().size());
    t = t.trimmed();
    // At most nine characters keep the number within an int, which the cast in fixup's signal
    // relies on.
    if (t.isEmpty() || t.size() > 9) return false;
    bool ok = false;
    value = t.toLongLong(&ok);
    return ok;
}

QValidator::State CEdgeSpinBox::validate(QString& text, int& pos) const {
    const QValidator::State state = QSpinBox::validate(text, pos);
    if (state != QValidator::Invalid) return state;
    // A whole number beyond the range may be typed; fixup brings it in.
    long long value = 0;
    return Typed(text, value) ? QValidator::Intermediate : QValidator::Invalid;
}

void CEdgeSpinBox::fixup(QString& text) const {
    long long typed = 0;
    if (!Typed(text, typed)) {
        QSpinBox::fixup(text);
        return;
    }
    const int value = static_cast<int>(std::clamp<long long>(typed, minimum(), maximum()));
    text = textFromValue(value) + suffix();
    // With a range of 100 to 500, a typed 700 becomes 500 and is signalled as Clamped(700, 500).
    if (value != typed)
        emit const_cast<CEdgeSpinBox*>(this)->Clamped(static_cast<int>(typed), value);
}
