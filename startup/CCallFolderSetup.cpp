// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/CCallFolderSetup.h"

#include <QCoreApplication>
#include <filesystem>
#include <system_error>

#include "platform/MessageBox.h"
#include "startup/CCallFolderRule.h"
#include "startup/CSampleCallFiles.h"
#include "startup/CSampleCallsDlg.h"

// Gets the user's call folder ready at start, for an installed program alone. The steps depend on
// each other: the folder must be known, then made, and just when it then holds no call file does
// the dialog run the generator. Each failure leaves its text in one string, shown in a single
// message box at the end, and nothing is returned, so the caller carries on either way.
void CCallFolderSetup::Prepare(const CCallFolderRule& rule) {
    if (!rule.IsInstalled()) return;
    std::string error;
    if (rule.Folder().empty()) {
        error = QCoreApplication::translate(
                    "CCallFolderSetup",
                    "There is no folder for the calls: neither XDG_DATA_HOME nor HOME is set.")
                    .toStdString();
    } else if (MakeFolder(rule.Folder(), error) &&
               CSampleCallFiles::CountCallFiles(rule.Folder()) == 0) {
        CSampleCallsDlg dlg(CSampleCallFiles::GeneratorPath(rule.ProgramFolder()), rule.Folder(),
                            CSampleCallFiles::kSampleCount);
        // Any result other than kFailed passes without a message.
        if (dlg.Run() == CSampleCallsDlg::kFailed) error = dlg.ErrorText();
    }
    if (!error.empty()) ShowMessageBox(nullptr, error.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
}

int CCallFolderSetup::MakeFolder(const std::string& folder, std::string& error) {
    std::error_code ec;
    // Slashes at the end are taken off, but a lone "/" is kept: "/a/calls/" becomes "/a/calls".
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    std::filesystem::create_directories(path, ec);
    // A folder that already exists is no error, so repeated starts pass here. If creation failed,
    // the || keeps its reason in ec; if ec is clear, the path names something other than a folder.
    if (ec || !std::filesystem::is_directory(path, ec)) {
        const QString why =
            ec ? QString::fromStdString(ec.message())
               : QCoreApplication::translate("CCallFolderSetup", "it is not a folder");
        error =
            QCoreApplication::translate("CCallFolderSetup", "Cannot make the call folder %1: %2")
                .arg(QString::fromStdString(folder), why)
                .toStdString();
        return 0;
    }
    return 1;
}
