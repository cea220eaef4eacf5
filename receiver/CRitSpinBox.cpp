// SPDX-License-Identifier: GPL-3.0-or-later
#include "receiver/CRitSpinBox.h"

// Puts a plus sign before positive values and reads typed text back without its suffix. Validation
// strips the text the same way as the conversion, so whatever it accepts converts to the number it
// checked.
CRitSpinBox::CRitSpinBox(QWidget* parent) : QSpinBox(parent) {}

QString CRitSpinBox::textFromValue(int value) const {
    return value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value);
}

int CRitSpinBox::valueFromText(const QString& text) const {
    QString digits = text;
    if (digits.endsWith(suffix())) digits.chop(suffix().size());
    return digits.trimmed().toInt();
}

QValidator::State CRitSpinBox::validate(QString& text, int& pos) const {
    QString digits = text;
    if (digits.endsWith(suffix())) digits.chop(suffix().size());
    digits = digits.trimmed();
    if (digits.isEmpty() || digits == QLatin1String("+") || digits == QLatin1String("-"))
        return QValidator::Intermediate;
    bool ok = false;
    const int v = digits.toInt(&ok);
    if (!ok) return QValidator::Invalid;
    (void)pos;
    // A number out of range may still be edited into range, so it is not refused outright.
    return v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}
