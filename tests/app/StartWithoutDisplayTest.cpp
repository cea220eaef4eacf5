// SPDX-License-Identifier: GPL-3.0-or-later
// The program started where no display can be reached: one line, status 1,
// never Qt's abort.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

struct NoDisplayCase {
    const char* display;  // null: DISPLAY unset
    const char* shown;    // how the line names it
};

const NoDisplayCase kCases[] = {
    {nullptr, "(DISPLAY is not set)"},
    {"", "(DISPLAY is not set)"},
    {":65000", "\":65000\""},
};

}  // namespace

TEST(StartWithoutDisplay, SaysSoOnOneLineAndExitsWithStatusOne) {
    for (const NoDisplayCase& c : kCases) {
        SCOPED_TRACE(c.shown);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        if (c.display) env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(VOXHIVE_BINARY_DIR "/bin/voxhive", {});
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
        const std::string err = program.readAllStandardError().toStdString();
        EXPECT_EQ(err, std::string("voxhive: cannot open the display ") + c.shown +
                           ": set DISPLAY or run it in a desktop session\n");
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
    }
}

TEST(StartWithoutDisplay, AWindowSystemQtCannotStartEndsWithStatusOneNotAnAbort) {
    // Past the display check: Qt's own fatal start becomes one line.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("nosuchplatform"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(VOXHIVE_BINARY_DIR "/bin/voxhive", {});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    const std::string err = program.readAllStandardError().toStdString();
    EXPECT_EQ(err.rfind("voxhive: ", 0), 0u) << err;
    EXPECT_NE(err.find("nosuchplatform"), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
}
