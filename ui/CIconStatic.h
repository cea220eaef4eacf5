// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A static icon control: shows one picture at its own size and takes no mouse
// input, so the dialog's own handlers see the clicks over it.

#include <QLabel>
#include <QPixmap>
#include <map>

class CIconStatic : public QLabel {
    Q_OBJECT
public:
    explicit CIconStatic(QWidget* parent = nullptr);

    void SetIcon(int iconId);
    int IconId() const { return m_nIconId; }

private:
    int m_nIconId = 0;
    // Each picture is loaded once: a freshly loaded icon is a new entry in
    // Qt's pixmap cache every time, and a button switches picture at every
    // Start and Stop.
    std::map<int, QPixmap> m_pixmaps;
};
