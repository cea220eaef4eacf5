// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The contest window's "Session" box: the settings of the next session, read
// from and written to the settings file as they are edited.

#include <QCoreApplication>
#include <functional>
#include <memory>
#include <string>

#include "contest/CContestChoicePanel.h"
#include "contest/ContestSettings.h"

class QCheckBox;
class QComboBox;
class QTabWidget;
class QLineEdit;
class QSpinBox;
class QWidget;

class CContestSettingsPanel {
    Q_DECLARE_TR_FUNCTIONS(CContestWindow)
public:
    CContestSettingsPanel(QWidget* parent, std::string settingsPath);
    ~CContestSettingsPanel();

    // The settings: the session's on one page, the contest's on another.
    QWidget* Box() const;

    // Shows the defaults, then what the file says; "" or what is wrong with
    // it (the rest is used).
    std::string Load();
    void Save() const;
    // Called after each edit.
    void OnEdited(const std::function<void()>& edited);
    void Enable(bool enable);

    // The settings as shown, with a fresh seed.
    ContestSettings Shown(const std::string& callFolder) const;

    // The operator's messages' folder: the one chosen, else the default.
    std::string MessageFolder() const;
    void SetMessageFolder(const std::string& folder);

    CContestChoicePanel& Contest() const { return *m_pChoice; }
    QLineEdit* MyCall() const { return m_pMyCall; }
    QSpinBox* Minutes() const { return m_pMinutes; }
    QSpinBox* Activity() const { return m_pActivity; }

private:
    std::string m_settingsPath;
    std::string m_strMessageFolder;  // "" for the default
    QTabWidget* m_pBox = nullptr;
    std::unique_ptr<CContestChoicePanel> m_pChoice;
    QLineEdit* m_pMyCall = nullptr;
    QComboBox* m_pMode = nullptr;
    QSpinBox* m_pMinutes = nullptr;
    QSpinBox* m_pActivity = nullptr;
    QCheckBox* m_pSsb = nullptr;
    QCheckBox* m_pQsb = nullptr;
    QCheckBox* m_pDrift = nullptr;
    QCheckBox* m_pNoise = nullptr;
    QSpinBox* m_pMonitor = nullptr;
    QComboBox* m_pVoice = nullptr;
    // Band conditions.
    QSpinBox* m_pQrn = nullptr;
    QCheckBox* m_pQrm = nullptr;
    QComboBox* m_pFlutter = nullptr;
    QSpinBox* m_pStrengths = nullptr;
};
