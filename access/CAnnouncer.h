// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Says what changed without a key press to a screen reader: a child of a
// window that draws nothing, exposed as a notification whose name is the
// text; each announcement renames it and shows it again, which the
// accessibility bus carries as a name change and a "showing" event.

#include <QString>
#include <QWidget>

class CAnnouncer : public QWidget {
    Q_OBJECT
public:
    // The announcer of the window that holds widget, made on first use.
    static CAnnouncer* Of(QWidget* widget);
    // Of(widget)->Say(text); nothing without a widget or a text.
    static void Announce(QWidget* widget, const QString& text);

    void Say(const QString& text);
    const QString& Text() const { return m_strText; }
    // Announcements made so far.
    int Count() const { return m_nCount; }

signals:
    // Each announcement as it is made.
    void Said(const QString& text);

private:
    explicit CAnnouncer(QWidget* window);

    QString m_strText;
    int m_nCount = 0;
};
