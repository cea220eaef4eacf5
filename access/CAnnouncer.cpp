// SPDX-License-Identifier: GPL-3.0-or-later
#include "access/CAnnouncer.h"

#include <QAccessible>

#include "access/AccessibleRoles.h"

// Keeps one child widget per window that draws nothing and passes text through it to assistive
// technology. Of finds or makes it for whatever widget it is given, Announce adds the null check,
// and Say stores the text before it raises any event, so a reader that asks for the name in
// response gets the new text.
CAnnouncer::CAnnouncer(QWidget* window) : QWidget(window) {
    InstallAccessibleRoles();
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Nothing of the window's look changes: no size, nothing drawn.
    setGeometry(0, 0, 0, 0);
    // A child added to a window already on screen stays hidden until it is shown.
    show();
}

CAnnouncer* CAnnouncer::Of(QWidget* widget) {
    if (!widget) return nullptr;
    QWidget* window = widget->window();
    if (auto* own = window->findChild<CAnnouncer*>(QString(), Qt::FindDirectChildrenOnly))
        return own;
    return new CAnnouncer(window);
}

void CAnnouncer::Announce(QWidget* widget, const QString& text) {
    if (CAnnouncer* announcer = Of(widget)) announcer->Say(text);
}

void CAnnouncer::Say(const QString& text) {
    if (text.isEmpty()) return;
    m_strText = text;
    ++m_nCount;
    emit Said(text);
    // Count and signal come first, so they work without an accessibility client.
    if (!QAccessible::isActive()) return;
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    // Shown anew, so that the same text said twice is heard twice.
    QAccessibleEvent hidden(this, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
