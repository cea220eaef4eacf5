// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/MessageBox.h"
#include "platform/WaveOut.h"
#include "platform/WindowMessageBox.h"
#include "workspace/CWindowPlacer.h"

int main(int argc, char** argv) {
    // Widgets need a GUI application; the offscreen platform draws nowhere.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetDefaultMessageBoxHandler(&WindowMessageBox);
    UseSdlWaveOut();
    ::testing::InitGoogleTest(&argc, argv);
    // What the program keeps (window places, kept runs, folders) goes here,
    // not into the user's data and settings; tests of those paths set their own.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    CWindowPlacer::UsePlacesFile(home.filePath("config/voxhive/windows.conf").toStdString());
    return RUN_ALL_TESTS();
}
