// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CIconStatic.h"

#include <QAccessible>

#include "res/Icons.h"

// Shows one picture at a time, kept by icon id after its first load, and tells assistive tools
// when the id changes.
CIconStatic::CIconStatic(QWidget* parent) : QLabel(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void CIconStatic::SetIcon(int iconId) {
    const bool changed = iconId != m_nIconId;
    m_nIconId = iconId;
    auto it = m_pixmaps.find(iconId);
    if (it == m_pixmaps.end()) {
        QIcon icon = LoadIconById(iconId);
        // A null icon is stored as an empty pixmap, so its load is not tried again.
        it = m_pixmaps.emplace(iconId, icon.isNull() ? QPixmap() : icon.pixmap(32, 32)).first;
    }
    setPixmap(it->second);
    // A screen reader hears a button go down or come up.
    if (changed && QAccessible::isActive()) {
        QAccessible::State states;
        // In this event a set flag means that the state changed, not that it is now on.
        states.pressed = true;
        states.checked = true;
        QAccessibleStateChangeEvent event(this, states);
        QAccessible::updateAccessibility(&event);
    }
}
