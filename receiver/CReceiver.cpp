// SPDX-License-Identifier: GPL-3.0-or-later
#include "receiver/CReceiver.h"

#include <QAction>
#include <QMenu>

#include "platform/MessageBox.h"
#include "platform/ShownText.h"
#include "receiver/CReceiverWindow.h"
#include "receiver/ReceiverSettingsFile.h"
#include "ui/CTrainerDlg.h"
#include "workspace/CWindowPlacer.h"
#include "workspace/ProgramName.h"
#include "workspace/WindowMenu.h"

namespace {

// Ties the receiver's settings to the file, the sound stage and the window. They are loaded while
// the members are being initialised, so the path and the error text must be built before them.
// From then on a change in the window goes through Apply, which hands it to the processor at once
// and starts a timer; Flush does the writing when that runs out.
ReceiverSettings Loaded(const std::string& path, std::string& error) {
    ReceiverSettings settings;
    LoadReceiverSettings(path, settings, error);
    return settings;
}

}  // namespace

CReceiver::CReceiver(const std::string& settingsPath)
    : m_path(settingsPath),
      m_settings(Loaded(settingsPath, m_loadError)),
      m_hook(m_settings, 20000.0) {
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(400);
    connect(&m_saveTimer, &QTimer::timeout, this, [this] { Flush(); });
}

CReceiver::~CReceiver() {
    // Saved first, since Flush may still set the window's status. Both pointers are QPointers, so
    // a window or action already deleted by its Qt parent reads as null here and is not deleted
    // twice.
    SavePending();
    delete m_pWindow;
    delete m_pAction;
}

void CReceiver::Attach(CTrainerDlg& dlg) {
    m_pDlg = &dlg;
    m_hook.Processor().SetReferenceLevel(dlg.m_dNoiseLevel);

    auto* action = new QAction(tr("&Receiver..."), &dlg);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this] { ShowWindow(); });
    m_pAction = action;
    // The shortcut works in the main window; the item sits before About.
    dlg.addAction(action);
    if (QMenu* menu = dlg.SystemMenu()) InsertBeforeAbout(*menu, action);

    if (!m_loadError.empty()) {
        const std::string text =
            tr("The receiver settings could not be read (%1). The receiver starts at its "
               "defaults.")
                .arg(QString::fromStdString(ShownText(m_loadError, 300)))
                .toStdString();
        // Run from the event loop, after Attach has returned. With the dialog as context, the call
        // is dropped if the dialog goes first.
        QTimer::singleShot(0, &dlg, [this, text] {
            if (m_pDlg) ShowMessageBox(m_pDlg.data(), text.c_str(), kProgramName, MB_ICONWARNING);
        });
    }
}

void CReceiver::ShowWindow() {
    if (!m_pWindow) {
        // A child of the main window, so its modal run does not block it.
        m_pWindow = new CReceiverWindow(m_pDlg.data());
        m_pWindow->SetSettings(m_settings);
        if (!m_loadError.empty())
            m_pWindow->SetStatus(
                tr("Defaults in use: %1").arg(QString::fromStdString(ShownText(m_loadError, 300))));
        connect(m_pWindow, &CReceiverWindow::SettingsChanged, this,
                [this](const ReceiverSettings& s) { Apply(s); });
        CWindowPlacer::Manage(m_pWindow, m_pDlg.data(), "receiver");
    }
    CWindowPlacer::ShowBeside(m_pWindow);
}

void CReceiver::Apply(const ReceiverSettings& settings) {
    m_settings = settings;
    m_hook.Processor().SetSettings(settings);
    // Starting a running timer begins its 400 ms anew: changes at 0 and 300 ms are written once,
    // at 700 ms.
    m_saveTimer.start();
}

void CReceiver::SavePending() {
    if (m_saveTimer.isActive()) Flush();
}

void CReceiver::Flush() {
    m_saveTimer.stop();
    std::string error;
    if (SaveReceiverSettings(m_path, m_settings, error)) {
        // The file now holds good settings, so the complaint from loading no longer applies.
        m_loadError.clear();
        m_saveError.clear();
        if (m_pWindow) m_pWindow->SetStatus(QString());
    } else if (error != m_saveError) {
        // Kept so that the same failure is not announced again; a save that works clears it.
        m_saveError = error;
        if (m_pWindow) m_pWindow->SetStatus(tr("Not saved: %1").arg(QString::fromStdString(error)));
    }
}
