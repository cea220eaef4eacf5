// SPDX-License-Identifier: GPL-3.0-or-later
#include "access/CMainWindowAccess.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>

#include "access/AccessibleRoles.h"
#include "access/CAnnouncer.h"
#include "access/SpokenText.h"
#include "platform/CSpinButtonCtrl.h"
#include "ui/CTrainerDlg.h"

namespace {

// Lays spoken names, a second route by menu and run messages over the controls of a CTrainerDlg,
// which it looks up by id with GetDlgItem. The constructor names the controls, builds the submenu,
// and registers for run events and application events. Menu items are no source of truth: choosing
// one acts on the dialog or its control, and SyncPileupMenu copies the state back before a menu
// opens. The run callbacks become text for CAnnouncer. The tables pair an id with text marked for
// translation, which tr looks up at run time.
struct ControlName {
    int id;
    const char* name;
};

// What each control is or does, as a screen reader says it; the keys are
// the window's own.
const ControlName kNames[] = {
    {IDC_START, QT_TRANSLATE_NOOP("CMainWindowAccess", "Start pileup")},
    {IDC_STOP, QT_TRANSLATE_NOOP("CMainWindowAccess", "Stop")},
    {IDC_RECORD, QT_TRANSLATE_NOOP("CMainWindowAccess", "Record (hold Space)")},
    {IDC_PLAY, QT_TRANSLATE_NOOP("CMainWindowAccess", "Play (Tab)")},
    {IDC_SAVE, QT_TRANSLATE_NOOP("CMainWindowAccess", "Save (Enter)")},
    {IDC_DELETE, QT_TRANSLATE_NOOP("CMainWindowAccess", "Delete call file")},
    {IDC_CALLNAME, QT_TRANSLATE_NOOP("CMainWindowAccess", "Call name")},
    {IDC_CALLLOG, QT_TRANSLATE_NOOP("CMainWindowAccess", "Calls played")},
    {IDC_CALLLIST, QT_TRANSLATE_NOOP("CMainWindowAccess", "Call list")},
    {IDOK, QT_TRANSLATE_NOOP("CMainWindowAccess", "OK")},
    {IDCANCEL, QT_TRANSLATE_NOOP("CMainWindowAccess", "Cancel")},
};

// The id of a check box and the menu text that stands for it; the ampersand marks the mnemonic
// letter.
struct OptionItem {
    int id;
    const char* text;
};

const OptionItem kOptionItems[] = {
    {IDC_SSB, QT_TRANSLATE_NOOP("CMainWindowAccess", "&SSB")},
    {IDC_QSB, QT_TRANSLATE_NOOP("CMainWindowAccess", "&QSB")},
    {IDC_DRIFT, QT_TRANSLATE_NOOP("CMainWindowAccess", "&Drift")},
    {IDC_NOISE, QT_TRANSLATE_NOOP("CMainWindowAccess", "&Noise")},
    {IDC_LOOP, QT_TRANSLATE_NOOP("CMainWindowAccess", "L&oop")},
    {IDC_LOG, QT_TRANSLATE_NOOP("CMainWindowAccess", "Lo&g")},
};

// Searches from the end for the last separator, so that what is inserted before it lands above the
// menu's final group. With no separator the result is null, and insertMenu then appends at the
// end. The index is signed so that it can reach -1 and stop the loop, on an empty menu too.
QAction* BeforeAbout(QMenu& menu) {
    const QList<QAction*> items = menu.actions();
    for (qsizetype i = items.size() - 1; i >= 0; --i)
        if (items[i]->isSeparator()) return items[i];
    return nullptr;
}

}  // namespace

// A second call returns the first object, so the submenu, the observer and the event filter are
// not installed twice. The dialog owns the object as its parent.
CMainWindowAccess* CMainWindowAccess::Attach(CTrainerDlg& dlg) {
    if (CMainWindowAccess* existing = Of(dlg)) return existing;
    return new CMainWindowAccess(dlg);
}

CMainWindowAccess* CMainWindowAccess::Of(CTrainerDlg& dlg) {
    return dlg.findChild<CMainWindowAccess*>(QString(), Qt::FindDirectChildrenOnly);
}

CMainWindowAccess::CMainWindowAccess(CTrainerDlg& dlg) : QObject(&dlg), m_dlg(dlg) {
    setObjectName(QStringLiteral("mainWindowAccess"));
    InstallAccessibleRoles();
    NameControls();
    BuildPileupMenu();
    // Called for its side effect: the announcer is in the window before the first message needs
    // it.
    CAnnouncer::Of(&dlg);
    dlg.m_runWatch.AddObserver(this);
    qApp->installEventFilter(this);
}

// A child of the dialog, it goes after the dialog's members: only the watch
// registration is given back, while the watch still exists.
CMainWindowAccess::~CMainWindowAccess() {
    // qApp is null once the application object is gone.
    if (qApp) qApp->removeEventFilter(this);
}

void CMainWindowAccess::NameControls() {
    for (const ControlName& c : kNames) {
        if (QWidget* control = m_dlg.GetDlgItem(c.id)) control->setAccessibleName(tr(c.name));
    }
    // An editable combo box hands the focus to its inner line edit, so the edit needs the name as
    // well. lineEdit is null when the box is not editable.
    if (auto* callName = qobject_cast<QComboBox*>(m_dlg.GetDlgItem(IDC_CALLNAME))) {
        if (QLineEdit* edit = callName->lineEdit()) {
            edit->setAccessibleName(tr("Call name"));
            edit->setAccessibleDescription(callName->accessibleDescription());
        }
    }
    for (QGroupBox* group : m_dlg.findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
        group->setAccessibleName(tr("Options"));
    if (auto* spin = qobject_cast<CSpinButtonCtrl*>(m_dlg.GetDlgItem(IDC_STATIONS_SPIN))) {
        // The up arrow is made first.
        const QList<QToolButton*> arrows =
            spin->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
        // The names go by position, so they are given only when there are exactly two arrows.
        if (arrows.size() == 2) {
            arrows[0]->setAccessibleName(tr("More stations"));
            arrows[1]->setAccessibleName(tr("Fewer stations"));
        }
    }
    if (auto* stations = qobject_cast<QLineEdit*>(m_dlg.GetDlgItem(IDC_STATIONS))) {
        // textChanged fires for text set by code as well as for typed text. The direct call below
        // covers the value present at the start.
        connect(stations, &QLineEdit::textChanged, this, [this] { NameStations(); });
    }
    NameStations();
}

// Gives the field and its arrows the same name. The spin control's position is used where there is
// one, otherwise m_nStations. At position 4 the English name is "Stations 4"; the empty unit adds
// no word.
void CMainWindowAccess::NameStations() {
    const auto* spin = qobject_cast<CSpinButtonCtrl*>(m_dlg.GetDlgItem(IDC_STATIONS_SPIN));
    const int n = spin ? spin->GetPos() : m_dlg.m_nStations;
    const QString name = QString::fromStdString(NameWithValue(tr("Stations").toStdString(), n, ""));
    if (QWidget* field = m_dlg.GetDlgItem(IDC_STATIONS)) field->setAccessibleName(name);
    if (QWidget* arrows = m_dlg.GetDlgItem(IDC_STATIONS_SPIN)) arrows->setAccessibleName(name);
}

void CMainWindowAccess::BuildPileupMenu() {
    QMenu* menu = m_dlg.SystemMenu();
    if (!menu) return;
    m_pPileup = new QMenu(tr(kPileupMenuText), menu);
    m_pPileup->setObjectName(QStringLiteral("pileupMenu"));
    m_pStart = m_pPileup->addAction(tr("S&tart"), this, [this] {
        // As a press of the picture: nothing while Space is held.
        if (!m_dlg.m_bSpaceDown) m_dlg.StartPileup();
    });
    m_pStop = m_pPileup->addAction(tr("Sto&p"), this, [this] {
        // A menu choice has no separate release, so both halves of the button press run in turn.
        m_dlg.PressStop();
        m_dlg.ReleaseStop();
    });
    m_pPileup->addSeparator();
    m_pStations = m_pPileup->addMenu(tr("St&ations"));
    // An action group is exclusive by default: checking one number unchecks the one before.
    auto* group = new QActionGroup(m_pStations);
    for (int n = 1; n <= 10; ++n) {
        QAction* item = m_pStations->addAction(QString::number(n));
        item->setCheckable(true);
        item->setData(n);
        group->addAction(item);
        // triggered, not toggled: setChecked in SyncPileupMenu does not emit triggered, so copying
        // the state into the menu never writes it back to the controls.
        connect(item, &QAction::triggered, this, [this, n] {
            if (auto* spin = qobject_cast<CSpinButtonCtrl*>(m_dlg.GetDlgItem(IDC_STATIONS_SPIN)))
                if (spin->isEnabled()) spin->SetPos(n);
        });
    }
    for (const OptionItem& o : kOptionItems) {
        QAction* item = m_pPileup->addAction(tr(o.text));
        item->setCheckable(true);
        item->setData(o.id);
        const int id = o.id;
        // Choosing a checkable item flips it first, so on is the new state: an unticked item
        // arrives here as true. A disabled box is left as it is.
        connect(item, &QAction::triggered, this, [this, id](bool on) {
            if (auto* box = qobject_cast<QCheckBox*>(m_dlg.GetDlgItem(id)))
                if (box->isEnabled()) box->setChecked(on);
        });
        m_options << item;
    }
    m_pPileup->addSeparator();
    m_pPileup->addAction(tr("Read the &log"), this, [this] {
        // Up and Down then walk the calls played; Tab comes back to the
        // call-name field as ever.
        if (QWidget* log = m_dlg.GetDlgItem(IDC_CALLLOG)) log->setFocus(Qt::ShortcutFocusReason);
    });
    m_pPileup->addAction(tr("D&elete the call file named"), this, [this] {
        m_dlg.PressDelete();
        // The release follows only when the press left m_bDeleting set.
        if (m_dlg.m_bDeleting) m_dlg.ReleaseDelete();
    });
    // Synced when either menu opens, so the submenu is up to date even if it is shown by itself.
    connect(menu, &QMenu::aboutToShow, this, [this] { SyncPileupMenu(); });
    connect(m_pPileup, &QMenu::aboutToShow, this, [this] { SyncPileupMenu(); });
    menu->insertMenu(BeforeAbout(*menu), m_pPileup);
}

// Start and Stop are exact opposites here: Start needs neither a run nor a playback, Stop needs
// one of them. An item whose control is not found is disabled and unchecked.
void CMainWindowAccess::SyncPileupMenu() {
    const bool running = m_dlg.m_bRunning != 0;
    if (m_pStart) m_pStart->setEnabled(!running && !m_dlg.m_bPlaying);
    if (m_pStop) m_pStop->setEnabled(running || m_dlg.m_bPlaying);
    const auto* spin = qobject_cast<CSpinButtonCtrl*>(m_dlg.GetDlgItem(IDC_STATIONS_SPIN));
    if (m_pStations) {
        m_pStations->setEnabled(spin && spin->isEnabled());
        for (QAction* item : m_pStations->actions())
            item->setChecked(spin && item->data().toInt() == spin->GetPos());
    }
    for (QAction* item : m_options) {
        const auto* box = qobject_cast<QCheckBox*>(m_dlg.GetDlgItem(item->data().toInt()));
        item->setEnabled(box && box->isEnabled());
        item->setChecked(box && box->isChecked());
    }
}

// Opens the menu at the lower left corner of the focused control. When the focus is nowhere or in
// another window, the dialog itself takes the control's place. exec returns only after the menu
// has closed.
void CMainWindowAccess::OpenMenu() {
    QMenu* menu = m_dlg.SystemMenu();
    if (!menu) return;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != &m_dlg) focus = &m_dlg;
    menu->exec(focus->mapToGlobal(QPoint(0, focus->height())));
}

bool CMainWindowAccess::eventFilter(QObject* watched, QEvent* event) {
    // Taken where the keys reach the main window first, so that the call-name
    // field's own menu does not open instead.
    if (event->type() != QEvent::KeyPress || watched != m_dlg.windowHandle()) return false;
    // The cast relies on the type test above. The modifiers are compared whole, so Ctrl+Shift+F10
    // passes through; returning true keeps a matched key from going further.
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool menuKey = key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier;
    const bool shiftF10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
    if (!menuKey && !shiftF10) return false;
    OpenMenu();
    return true;
}

// One station gives "Pileup started, 1 station", four give "Pileup started, 4 stations".
void CMainWindowAccess::OnRunStart(const RunStartInfo& info) {
    const int n = info.nStations;
    CAnnouncer::Announce(
        &m_dlg, tr("Pileup started, %1 %2").arg(n).arg(n == 1 ? tr("station") : tr("stations")));
}

// Counts only the calls with bBegun set: of five calls with three begun, it says "Pileup stopped:
// 3 calls played".
void CMainWindowAccess::OnRunStop() {
    int calls = 0;
    for (const PlayedCall& call : m_dlg.m_runWatch.Calls()) calls += call.bBegun ? 1 : 0;
    CAnnouncer::Announce(
        &m_dlg,
        tr("Pileup stopped: %1 %2 played").arg(calls).arg(calls == 1 ? tr("call") : tr("calls")));
}
