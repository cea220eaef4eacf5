// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CContestLogSaver.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "contest/CContestWindow.h"
#include "contest/ContestReports.h"
#include "contest/SessionRules.h"
#include "contest/SessionScore.h"
#include "platform/AtomicFile.h"
#include "platform/MessageBox.h"
#include "workspace/LastFolder.h"

// Saves a contest log in the format its file name asks for, and can write out a session's
// timeline. Choose asks for the path, remembers its folder, calls Save and reports the outcome.
// The suffix is compared in lower case, so "Log.ADI" becomes ADIF, while a name with neither ADIF
// suffix becomes Cabrillo.
bool CContestLogSaver::IsAdif(const std::string& path) {
    const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
    return suffix == "adi" || suffix == "adif";
}

bool CContestLogSaver::Save(const ContestSettings& settings, const std::vector<LoggedQso>& log,
                            std::time_t start, const std::string& path, std::string& error) {
    if (log.empty()) {
        error = "no QSO to save";
        return false;
    }
    CSessionRules rules(settings);
    // The operator's place is given to the rules before either format is built from them.
    rules.Place(PlaceOperator(settings.worldFolder, settings.mycall));
    std::string text;
    if (IsAdif(path)) {
        text = SessionAdif(rules, log, start, VOXHIVE_VERSION, std::time(nullptr));
    } else {
        text = SessionCabrillo(rules, log, start, std::string("voxhive ") + VOXHIVE_VERSION, error);
        // Empty text counts as failure and returns before the write, so a file already at path
        // stays as it was.
        if (text.empty()) return false;
    }
    // Only a result of 1 counts as saved.
    return WriteFileAtomic(path, text, error) == 1;
}

// tell is called on success alone: a failure gets a message box, and a cancelled dialog ends
// quietly.
void CContestLogSaver::Choose(QWidget* parent, const ContestSettings& settings,
                              const std::vector<LoggedQso>& log, std::time_t start,
                              const std::function<void(const QString&)>& tell) {
    const QString path = QFileDialog::getSaveFileName(
        parent, tr("Save log"),
        QDir(QString::fromStdString(StartFolder("contest-log")))
            .filePath(QString::fromStdString(settings.mycall) + ".log"),
        tr("Cabrillo logs (*.log *.cbr);;ADIF logs (*.adi *.adif);;All files (*)"));
    if (path.isEmpty()) return;
    std::string kept;
    // Failing to remember the folder is only noted on standard error; the log is still saved.
    if (!KeepFolder("contest-log", QFileInfo(path).absolutePath().toStdString(), kept))
        std::fprintf(stderr, "voxhive: %s\n", kept.c_str());
    std::string error;
    if (!Save(settings, log, start, path.toStdString(), error)) {
        ShowMessageBox(
            nullptr,
            tr("The log was not saved: %1").arg(QString::fromStdString(error)).toUtf8().constData(),
            CContestWindow::kTitle, MB_OK);
    } else {
        tell(tr("Log saved as %1").arg(path));
    }
}

void CContestLogSaver::KeepTimelineForWatcher(const std::vector<Transmission>& timeline) {
    // The variable is looked up once, at the first call, so changing it later has no effect. When
    // it is unset nothing is written.
    static const char* const s_path = std::getenv("VOXHIVE_CONTEST_TIMELINE");
    if (!s_path) return;
    std::string error;
    WriteFileAtomic(s_path, ContestTimelineTsv(timeline), error);
}
