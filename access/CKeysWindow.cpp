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

namespace {

// The names of keys in the table, for lupdate: a language names them as its
// keyboards label them ("Strg" for Ctrl).
[[maybe_unused]] const char* const kKeyNames[] = {
    QT_TRANSLATE_NOOP("KeyNames", "Space"),   QT_TRANSLATE_NOOP("KeyNames", "Enter"),
    QT_TRANSLATE_NOOP("KeyNames", "Tab"),     QT_TRANSLATE_NOOP("KeyNames", "Escape"),
    QT_TRANSLATE_NOOP("KeyNames", "Up"),      QT_TRANSLATE_NOOP("KeyNames", "Down"),
    QT_TRANSLATE_NOOP("KeyNames", "Left"),    QT_TRANSLATE_NOOP("KeyNames", "Right"),
    QT_TRANSLATE_NOOP("KeyNames", "Page Up"), QT_TRANSLATE_NOOP("KeyNames", "Page Down"),
    QT_TRANSLATE_NOOP("KeyNames", "Insert"),  QT_TRANSLATE_NOOP("KeyNames", "Menu"),
    QT_TRANSLATE_NOOP("KeyNames", "Ctrl"),    QT_TRANSLATE_NOOP("KeyNames", "Alt"),
    QT_TRANSLATE_NOOP("KeyNames", "Shift"),
};

// "Ctrl+Up, Page Down" with each key's name in the window's language; a key
// that is a sign ("+", ";") stays as it is.
QString ShownKeys(const char* keys) {
    // Commas part the combinations and plus signs the keys within one: "Ctrl+Up, Page Down"
    // becomes "Ctrl+Up" and "Page Down", and the space inside "Page Down" divides nothing.
    QStringList combos;
    for (const QString& combo : QString::fromUtf8(keys).split(QStringLiteral(", "))) {
        QStringList names;
        // A single character is kept whole, because splitting "+" at itself would leave two empty
        // names. A name without a translation comes back from translate unchanged.
        for (const QString& name : combo.size() > 1 ? combo.split('+') : QStringList{combo})
            names << QCoreApplication::translate("KeyNames", name.toUtf8().constData());
        combos << names.join('+');
    }
    return combos.join(QStringLiteral(", "));
}

}  // namespace

// Qt::Window gives this child a top-level window of its own while mainWindow still owns and
// deletes it, which also lets Of find it among the direct children. The table is filled once,
// here, one row for each entry of ProgramKeys in the same order.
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
    // A row as high as its wrapped text, in any language.
    m_pTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (int row = 0; row < static_cast<int>(keys.size()); ++row) {
        const ProgramKey& k = keys[static_cast<std::size_t>(row)];
        m_pTable->setItem(
            row, 0, new QTableWidgetItem(QCoreApplication::translate("ProgramKeys", k.window)));
        m_pTable->setItem(row, 1, new QTableWidgetItem(ShownKeys(k.keys)));
        m_pTable->setItem(row, 2,
                          new QTableWidgetItem(QCoreApplication::translate("ProgramKeys", k.what)));
    }
    m_pTable->setAccessibleName(tr("Keys of every window"));
    layout->addWidget(m_pTable);
    // Its keys are its own: Space, Enter and Tab here do not record or play.
    SetWindowOwnsKeys(this);
    CWindowPlacer::Manage(this, mainWindow, "keys", QSize(640, 520));
}

// show does nothing for a window that is already visible, perhaps behind another, so raise and
// activateWindow bring it forward. With the focus on the table, the arrow keys move through the
// rows at once.
void CKeysWindow::ShowBeside() {
    show();
    raise();
    activateWindow();
    m_pTable->setFocus();
}

// Receives the keys that the focused table leaves unhandled. Escape hides the window and does not
// destroy it, so the next opening finds the same one with its table filled.
void CKeysWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Null until the window has been opened once; mainWindow itself must not be null.
CKeysWindow* CKeysWindow::Of(QWidget* mainWindow) {
    return mainWindow->findChild<CKeysWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

// Makes only the action; the window is built when the action is first triggered and reused after
// that.
void CKeysWindow::Attach(CTrainerDlg& dlg) {
    auto* action = new QAction(tr("&Keys..."), &dlg);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Question));
    action->setShortcutContext(Qt::WindowShortcut);
    // The dialog is the context of the connection, so the lambda is dropped with it and its
    // reference cannot dangle.
    QObject::connect(action, &QAction::triggered, &dlg, [&dlg] {
        CKeysWindow* window = Of(&dlg);
        if (!window) window = new CKeysWindow(&dlg);
        window->ShowBeside();
    });
    // A shortcut works only when its action belongs to a widget. Added to the dialog itself, it
    // works even where there is no system menu.
    dlg.addAction(action);
    if (QMenu* menu = dlg.SystemMenu()) InsertBeforeAbout(*menu, action);
}
