// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "workspace/CWindowPlacer.h"

int main(int argc, char** argv) {
    // Widgets need a GUI application; the offscreen platform draws nowhere.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Windows shown by the tests keep their places here, not in the user's
    // settings.
    QTemporaryDir config;
    CWindowPlacer::UsePlacesFile(config.filePath("windows.conf").toStdString());
    return RUN_ALL_TESTS();
}
