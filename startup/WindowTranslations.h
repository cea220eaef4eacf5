// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The translations of the windows beside the main one (whose texts are its
// own and stay as they are), picked by the user's locale: voxhive_LANG.qm in
// the program's folder's translations/ (a build tree) or in
// PREFIX/share/voxhive/translations (an installed program).

#include <QLocale>

class QTranslator;

// Loads the translation for locale into translator; false when there is none.
bool LoadWindowTranslation(QTranslator& translator, const QLocale& locale);
// Installs the one for the user's locale into the application, for its life.
void InstallWindowTranslations();
