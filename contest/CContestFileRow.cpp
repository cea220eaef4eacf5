// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CContestFileRow.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>

#include "contest/DescribeControl.h"

// Builds a row of three buttons and the Ctrl+S shortcut, and passes each use on to the functions
// in Actions. The connections belong to the window but use this object, so it has to live as long
// as they can fire. Only the record function may be empty; the others are called without a test.
CContestFileRow::CContestFileRow(QWidget* page, QWidget* window, Actions actions)
    : m_actions(std::move(actions)) {
    m_pRow = new QHBoxLayout;
    m_pSaveLog = new QPushButton(tr("Save log..."), page);
    // Off until the window turns it on through SaveLog().
    m_pSaveLog->setEnabled(false);
    m_pRecord = new QPushButton(tr("Record my messages..."), page);
    m_pRecord->setEnabled(static_cast<bool>(m_actions.record));
    m_pMessageFolder = new QPushButton(tr("Messages folder..."), page);
    m_pRow->addWidget(m_pSaveLog);
    m_pRow->addWidget(m_pRecord);
    m_pRow->addWidget(m_pMessageFolder);
    m_pRow->addStretch(1);
    DescribeControl(m_pSaveLog, tr("Save log"),
                    tr("Save the session's log as a Cabrillo or ADIF file (Ctrl+S)"));
    DescribeControl(m_pRecord, tr("Record my messages"),
                    tr("Record every message of the keys in your own voice, as the call list is "
                       "recorded"));
    DescribeControl(m_pMessageFolder, tr("Messages folder"),
                    tr("The folder your recorded messages are taken from and recorded into"));

    QObject::connect(m_pSaveLog, &QPushButton::clicked, window, [this] { m_actions.saveLog(); });
    QObject::connect(m_pMessageFolder, &QPushButton::clicked, window, [this, window] {
        // The folder is asked for at each click, so the dialog opens at the one now in use. A
        // cancelled dialog gives an empty string and changes nothing.
        const QString folder = QFileDialog::getExistingDirectory(
            window, tr("Messages folder"), QString::fromStdString(m_actions.messageFolder()));
        if (!folder.isEmpty()) m_actions.chooseMessageFolder(folder.toStdString());
    });
    auto* saveKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), window);
    QObject::connect(saveKey, &QShortcut::activated, window, [this] {
        // The shortcut doesn't go through the button, so it has to check for itself that saving is
        // allowed.
        if (m_pSaveLog->isEnabled()) m_actions.saveLog();
    });
    QObject::connect(m_pRecord, &QPushButton::clicked, window, [this] {
        if (m_actions.record) m_actions.record();
    });
}
