// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Places a feature window beside the main window and keeps its size and place
// between starts. A window shown from hidden goes back where it was (or where
// it was kept at the last start) when that is still on the screen and clear
// of the main window and every other placed window shown; else to the
// nearest free place beside the main window, smaller if it must be.
//
//     CWindowPlacer::Manage(window, mainWindow, "contest", QSize(480, 600));
//     ...
//     CWindowPlacer::ShowBeside(window);   // instead of show()

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <string>

#include "workspace/WindowLayout.h"

class CWindowPlacer : public QObject {
    Q_OBJECT
public:
    // Takes care of window (a top-level window; the placer is its child).
    // name keys its kept place: one word of letters, digits, '-' and '_'.
    // defaultSize is its size until the operator changes it (empty: as is).
    static CWindowPlacer* Manage(QWidget* window, QWidget* mainWindow, const QString& name,
                                 QSize defaultSize = QSize());
    // The placer of a managed window, else null.
    static CWindowPlacer* Of(const QWidget* window);
    // Shows the window placed (a managed one; any other is just shown),
    // raises it and makes it active.
    static void ShowBeside(QWidget* window);

    // Puts the window where it is to be shown; ShowBeside calls it.
    void Place();
    // The window's frame as placed or shown, in screen pixels.
    WindowRect Frame() const;

    // Writes the kept places now when some changed.
    static void Flush();
    // The file of kept places; tests set another before any window is placed.
    static void UsePlacesFile(const std::string& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CWindowPlacer(QWidget* window, QWidget* mainWindow, const QString& name, QSize defaultSize);
    ~CWindowPlacer() override;
    void Keep();

    QWidget* m_pWindow;
    QPointer<QWidget> m_pMain;
    std::string m_name;
    QSize m_defaultSize;
    bool m_bPlaced = false;
};
