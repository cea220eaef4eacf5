// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CContestLogSaver.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <cstdio>
#include <ctime>

#include "contest/CContestWindow.h"
#include "contest/ContestReports.h"
#include "platform/AtomicFile.h"
#include "platform/MessageBox.h"
#include "workspace/LastFolder.h"

bool CContestLogSaver::Save(const ContestSettings& settings, const std::vector<LoggedQso>& log,
                            const std::string& path, std::string& error) {
    if (log.empty()) {
        error = "no QSO to save";
        return false;
    }
    const std::string text = ContestCabrillo(settings, log, std::time(nullptr));
    return WriteFileAtomic(path, text, error) == 1;
}

void CContestLogSaver::Choose(QWidget* parent, const ContestSettings& settings,
                              const std::vector<LoggedQso>& log,
                              const std::function<void(const QString&)>& tell) {
    const QString path = QFileDialog::getSaveFileName(
        parent, tr("Save log"),
        QDir(QString::fromStdString(StartFolder("contest-log")))
            .filePath(QString::fromStdString(settings.mycall) + ".log"),
        tr("Cabrillo logs (*.log *.cbr);;All files (*)"));
    if (path.isEmpty()) return;
    std::string kept;
    if (!KeepFolder("contest-log", QFileInfo(path).absolutePath().toStdString(), kept))
        std::fprintf(stderr, "voxhive: %s\n", kept.c_str());
    std::string error;
    if (!Save(settings, log, path.toStdString(), error)) {
        ShowMessageBox(
            nullptr,
            tr("The log was not saved: %1").arg(QString::fromStdString(error)).toUtf8().constData(),
            CContestWindow::kTitle, MB_OK);
    } else {
        tell(tr("Log saved as %1").arg(path));
    }
}
