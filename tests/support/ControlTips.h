// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls of a window that a user acts on and that lack a tooltip, or
// whose accessible description says something else: empty when all is well.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabBar>
#include <QWidget>
#include <string>
#include <vector>

inline std::vector<std::string> ControlsWithoutTips(const QWidget* window) {
    std::vector<std::string> missing;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const bool acted =
            qobject_cast<QAbstractButton*>(control) || qobject_cast<QAbstractSpinBox*>(control) ||
            qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractItemView*>(control);
        // A spin box's own line edit, a list's headers and corner and a tab
        // bar's scroll buttons are parts of a control, not controls.
        QWidget* parent = control->parentWidget();
        bool inCombo = false;
        for (QWidget* up = parent; up && !inCombo; up = up->parentWidget())
            inCombo = qobject_cast<QComboBox*>(up) != nullptr;
        if (!acted || inCombo || qobject_cast<QAbstractSpinBox*>(parent) ||
            qobject_cast<QAbstractItemView*>(parent) || qobject_cast<QTabBar*>(parent) ||
            qobject_cast<QHeaderView*>(control) || control->objectName().startsWith("qt_"))
            continue;
        if (control->toolTip().isEmpty() || control->accessibleDescription() != control->toolTip())
            missing.push_back(std::string(control->metaObject()->className()) + " \"" +
                              control->objectName().toStdString() + "\"");
    }
    return missing;
}
