// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A spin box for a filter edge: a typed value outside its range is not
// refused or dropped but brought to the nearest end of the range, and said.

#include <QSpinBox>

class CEdgeSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit CEdgeSpinBox(QWidget* parent = nullptr);

signals:
    // A typed value was brought into the range; value is what it became.
    void Clamped(int typed, int value);

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;

private:
    // The number typed, the suffix and blanks taken off; false when none.
    bool Typed(const QString& text, long long& value) const;
};
