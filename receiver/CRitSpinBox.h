// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The RIT as a radio shows it: a sign on every shift but zero ("+300 Hz").

#include <QSpinBox>

class CRitSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit CRitSpinBox(QWidget* parent = nullptr);

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& pos) const override;
};
