// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The contest window's row of files: Save log (Ctrl+S), Record my messages
// and Messages folder.

#include <QCoreApplication>
#include <functional>
#include <string>

class QBoxLayout;
class QPushButton;
class QWidget;

class CContestFileRow {
    Q_DECLARE_TR_FUNCTIONS(CContestWindow)
public:
    struct Actions {
        std::function<void()> saveLog;
        std::function<void()> record;  // empty: no recorder
        std::function<std::string()> messageFolder;
        std::function<void(const std::string&)> chooseMessageFolder;
    };
    CContestFileRow(QWidget* page, QWidget* window, Actions actions);

    QBoxLayout* Row() const { return m_pRow; }
    QPushButton* SaveLog() const { return m_pSaveLog; }
    QPushButton* Record() const { return m_pRecord; }

private:
    Actions m_actions;
    QBoxLayout* m_pRow = nullptr;
    QPushButton* m_pSaveLog = nullptr;
    QPushButton* m_pRecord = nullptr;
    QPushButton* m_pMessageFolder = nullptr;
};
