// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A control's name and tip, for the eye and the screen reader alike.

#include <QString>
#include <QWidget>

inline void DescribeControl(QWidget* control, const QString& name, const QString& tip) {
    control->setAccessibleName(name);
    control->setToolTip(tip);
    control->setAccessibleDescription(tip);
}
