// SPDX-License-Identifier: GPL-3.0-or-later
// The program started where no display can be reached: one line, status 1,
// never Qt's abort.

#include <gtest/gtest.h>

#include <QProcessEnvironment>

#include "support/ToolRun.h"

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
        const ToolRun program = RunTool("voxhive", {}, 30000, env);
        EXPECT_EQ(program.exitCode, 1);  // -1 for a crash or no end
        EXPECT_EQ(program.err, std::string("voxhive: cannot open the display ") + c.shown +
                                   ": set DISPLAY or run it in a desktop session\n");
        EXPECT_TRUE(program.out.empty());
    }
}

TEST(StartWithoutDisplay, AWindowSystemQtCannotStartEndsWithStatusOneNotAnAbort) {
    // Past the display check: Qt's own fatal start becomes one line.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("nosuchplatform"));
    const ToolRun program = RunTool("voxhive", {}, 30000, env);
    EXPECT_EQ(program.exitCode, 1);  // -1 for a crash or no end
    const std::string& err = program.err;
    EXPECT_EQ(err.rfind("voxhive: ", 0), 0u) << err;
    EXPECT_NE(err.find("nosuchplatform"), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
}
