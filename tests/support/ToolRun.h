// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test helper: one of the build's programs run as a process, with what it said.

#include <QProcess>
#include <QStringList>
#include <string>

struct ToolRun {
    int exitCode = -1;  // -1 when it crashed or did not end in time
    std::string out, err;
};

// bin/NAME of the build tree with args; waits at most timeoutMs.
inline ToolRun RunTool(
    const char* name, const QStringList& args, int timeoutMs = 120000,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VOXHIVE_BINARY_DIR "/bin/") + QString::fromUtf8(name), args);
    const bool ended = process.waitForFinished(timeoutMs);
    ToolRun r;
    r.exitCode = ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = process.readAllStandardOutput().toStdString();
    r.err = process.readAllStandardError().toStdString();
    return r;
}
