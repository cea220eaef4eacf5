// SPDX-License-Identifier: GPL-3.0-or-later
#include "access/CKeysWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTableWidget>
#include <QVBoxLayout>

#include "access/ProgramKeys.h"
#include "platform/KeyboardHook.h"
#include "ui/CTrainerDlg.h"
#include "workspace/CWindowPlacer.h"
#include "workspace/WindowMenu.h"

CKeysWindow::CKeysWindow(QWidget* mainWindow) : QWidget(mainWindow, Qt::Window) {
    setObjectName("keysWindow");
    setWindowTitle(tr(kTitle));
    auto* layout = new QVBoxLayout(this);
    const std::vector<ProgramKey>& keys = ProgramKeys();
    m_pTable = new QTableWidget(static_cast<int>(keys.size()), 3, this);
    m_pTable->setHorizontalHeaderLabels({tr("Window"), tr("Keys"), tr("What they do")});
    m_pTable->verticalHeader()->setVisible(false);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_pTable->horizontalHeader()->setStretchLastSection(true);
    m_pTable->setWordWrap(true);
    for (int row = 0; row < static_cast<int>(keys.size()); ++row) {
        const ProgramKey& k = keys[static_cast<std::size_t>(row)];
        m_pTable->setItem(
            row, 0, new QTableWidgetItem(QCoreApplication::translate("ProgramKeys", k.window)));
        m_pTable->setItem(row, 1, new QTableWidgetItem(QString::fromUtf8(k.keys)));
        m_pTable->setItem(row, 2,
                          new QTableWidgetItem(QCoreApplication::translate("ProgramKeys", k.what)));
    }
    m_pTable->setAccessibleName(tr("Keys of every window"));
    layout->addWidget(m_pTable);
    // Its keys are its own: Space, Enter and Tab here do not record or play.
    SetWindowOwnsKeys(this);
    CWindowPlacer::Manage(this, mainWindow, "keys", QSize(640, 520));
}

void CKeysWindow::ShowBeside() {
    show();
    raise();
    activateWindow();
    m_pTable->setFocus();
}

void CKeysWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

CKeysWindow* CKeysWindow::Of(QWidget* mainWindow) {
    return mainWindow->findChild<CKeysWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

void CKeysWindow::Attach(CTrainerDlg& dlg) {
    auto* action = new QAction(tr("&Keys..."), &dlg);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Question));
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &dlg, [&dlg] {
        CKeysWindow* window = Of(&dlg);
        if (!window) window = new CKeysWindow(&dlg);
        window->ShowBeside();
    });
    dlg.addAction(action);
    if (QMenu* menu = dlg.SystemMenu()) InsertBeforeAbout(*menu, action);
}
