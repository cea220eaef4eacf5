// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/WindowTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

// Picks one translation file and hands it to the application. The loader tries the program's own
// folder first and stops at the first file that loads; the installer looks for Qt's texts only
// once the windows' own were found.
bool LoadWindowTranslation(QTranslator& translator, const QLocale& locale) {
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString& folder :
         {here + "/translations", here + "/../share/voxhive/translations"}) {
        if (translator.load(locale, QStringLiteral("voxhive"), QStringLiteral("_"), folder))
            return true;
    }
    return false;
}

void InstallWindowTranslations() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    const QLocale locale;
    // The application is the parent and deletes an installed translator with itself;
    // installTranslator takes no ownership.
    auto* ours = new QTranslator(app);
    if (LoadWindowTranslation(*ours, locale)) {
        QCoreApplication::installTranslator(ours);
    } else {
        delete ours;
        // Without this return, Qt's buttons could be translated inside untranslated windows.
        return;
    }
    // Qt's own texts (the file dialogs' buttons) in the same language, when
    // its translations are installed.
    auto* qt = new QTranslator(app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}
