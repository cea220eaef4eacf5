// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The receiver as the program has it: its settings, read at start-up from the
// user's config folder and written back after every change; the stage on the
// output path, installed for the receiver's lifetime; the window, from the
// main window's menu or Ctrl+R.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <string>

#include "receiver/CReceiverProcessor.h"
#include "receiver/CReceiverWindow.h"
#include "receiver/ReceiverSettings.h"
#include "ui/CTrainerDlg.h"

class QAction;

class CReceiver : public QObject {
    Q_OBJECT
public:
    explicit CReceiver(const std::string& settingsPath);
    ~CReceiver() override;

    // Adds the window-menu item (before About) and the shortcut, takes the
    // noise level the dialog measured, and reports a damaged settings file
    // once the dialog is up. Called when the dialog has initialised.
    void Attach(CTrainerDlg& dlg);

    void ShowWindow();
    CReceiverWindow* Window() const { return m_pWindow; }
    QAction* MenuAction() const { return m_pAction; }
    const ReceiverSettings& Settings() const { return m_settings; }
    // Applies settings at once and saves them shortly after.
    void Apply(const ReceiverSettings& settings);
    // Writes pending settings now.
    void Flush();
    // Writes them only when a change waits to be saved.
    void SavePending();

private:
    std::string m_path;
    std::string m_loadError;  // before m_settings, which fills it
    ReceiverSettings m_settings;
    std::string m_saveError;
    CReceiverHook m_hook;
    QPointer<CTrainerDlg> m_pDlg;
    QPointer<CReceiverWindow> m_pWindow;
    QPointer<QAction> m_pAction;
    QTimer m_saveTimer;
};
