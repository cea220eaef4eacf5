// SPDX-License-Identifier: GPL-3.0-or-later
#include "access/SpokenValue.h"

#include <QSpinBox>
#include <utility>

#include "access/SpokenText.h"

// Names the spin box at once and again at every value change, through one lambda that holds its
// own copies of the strings. The box is also the connection's context, so the connection ends with
// it.
void SpeakValueInName(QSpinBox* box, std::string name, std::string unit, bool signedValue) {
    if (!box) return;
    auto rename = [box, name = std::move(name), unit = std::move(unit), signedValue](int value) {
        box->setAccessibleName(
            QString::fromStdString(NameWithValue(name, value, unit, signedValue)));
    };
    rename(box->value());
    QObject::connect(box, &QSpinBox::valueChanged, box, rename);
}
