// SPDX-License-Identifier: GPL-3.0-or-later
#include "access/SpokenValue.h"

#include <QCoreApplication>
#include <QSpinBox>
#include <utility>

#include "access/SpokenText.h"

// Renames the box from its current value at once, then on each valueChanged. The box is also the
// connection's context, so the lambda and its raw pointer go when the box does.
void SpeakValueInName(QSpinBox* box, std::string name, std::string unit, bool signedValue) {
    if (!box) return;
    auto rename = [box, name = std::move(name), unit = std::move(unit), signedValue](int value) {
        // The unit in the window's language.
        QString spoken = QString::fromStdString(NameWithValue(name, value, "", signedValue));
        // SpokenUnit picks singular or plural by value: 1 with "dB" gives "decibel".
        const std::string spokenUnit = SpokenUnit(unit, value);
        if (!spokenUnit.empty())
            spoken += " " + QCoreApplication::translate("SpokenText", spokenUnit.c_str());
        box->setAccessibleName(spoken);
    };
    rename(box->value());
    QObject::connect(box, &QSpinBox::valueChanged, box, rename);
}
