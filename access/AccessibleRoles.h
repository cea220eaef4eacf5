// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Accessible roles and states for the program's own kinds of control, which
// Qt would describe only as a picture or a bare panel: the picture buttons
// of the main window (buttons, sunken while active), the stations arrows
// (a spin box), charts, the feature windows (windows) and the announcer (a
// notification). Installed once; a second
// call does nothing.

class QWidget;

void InstallAccessibleRoles();

// Whether a picture button shows its sunken face.
bool IconButtonSunken(const QWidget* icon);
