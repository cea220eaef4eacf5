// SPDX-License-Identifier: GPL-3.0-or-later
// The main dialog's template: its controls, in template order, with their
// positions and sizes in dialog units.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/CSpinButtonCtrl.h"
#include "platform/CWinApp.h"
#include "ui/CCallNameValidator.h"
#include "ui/CControlTips.h"
#include "ui/CIconStatic.h"
#include "ui/CTrainerDlg.h"

namespace {

struct IconControl {
    int id;
    int icon;
    int x, y;
    const char* name;  // for screen readers
};

}  // namespace

void CTrainerDlg::CreateControls() {
    setWindowTitle(QStringLiteral("Voxhive"));
    QFont dialogFont(QStringLiteral("DejaVu Sans"));
    dialogFont.setPointSize(8);
    setFont(dialogFont);
    setFixedSize(MapDialogRect(0, 0, 239, 65).size());

    auto place = [this](QWidget* control, int x, int y, int w, int h) {
        control->setGeometry(MapDialogRect(x, y, w, h));
    };
    auto icon = [&](const IconControl& c) {
        auto* control = new CIconStatic(this);
        control->SetIcon(c.icon);
        control->setAccessibleName(QString::fromLatin1(c.name));
        place(control, c.x, c.y, 20, 20);
        AddControl(c.id, control);
        return control;
    };

    // 1-5: the picture buttons. Only Record is a tab stop.
    icon({IDC_RECORD, IDI_RECORD, 50, 0, "Record"})->setFocusPolicy(Qt::TabFocus);
    icon({IDC_START, IDI_START, 6, 0, "Start"});
    icon({IDC_STOP, IDI_STOP, 28, 0, "Stop"});
    icon({IDC_PLAY, IDI_PLAY, 72, 0, "Play"});
    icon({IDC_SAVE, IDI_SAVE, 99, 28, "Save"});

    // 6-7: the stations field and its spin control.
    auto* stations = new QLineEdit(this);
    stations->setReadOnly(true);
    stations->setAlignment(Qt::AlignCenter);
    // A click focuses the field or its spin control; Up and Down then step it.
    stations->setFocusPolicy(Qt::ClickFocus);
    // A read-only field is coloured like a static control.
    if (CWinApp::DialogBkColor().isValid()) {
        QPalette palette = stations->palette();
        palette.setColor(QPalette::Base, CWinApp::DialogBkColor());
        palette.setColor(QPalette::Text, CWinApp::DialogTextColor());
        stations->setPalette(palette);
    }
    place(stations, 99, 1, 28, 16);
    AddControl(IDC_STATIONS, stations);
    auto* spin = new CSpinButtonCtrl(this);
    place(spin, 128, 1, 11, 16);
    spin->SetBuddy(stations);
    spin->setFocusPolicy(Qt::ClickFocus);
    AddControl(IDC_STATIONS_SPIN, spin);

    // 8: the call-name field, editable and sorted.
    auto* callName = new QComboBox(this);
    callName->setEditable(true);
    callName->setInsertPolicy(QComboBox::NoInsert);
    callName->setFocusPolicy(Qt::ClickFocus);
    // The field holds what was typed or picked, nothing completed, and no more
    // than Save takes.
    callName->setCompleter(nullptr);
    callName->setValidator(new CCallNameValidator(callName));
    QRect callNameRect = MapDialogRect(6, 28, 83, 124);
    callName->setGeometry(callNameRect.x(), callNameRect.y(), callNameRect.width(),
                          callName->sizeHint().height());
    AddControl(IDC_CALLNAME, callName);

    // 9-10: hidden OK (also disabled) and Cancel buttons.
    auto* ok = new QPushButton(this);
    place(ok, 8, 52, 12, 12);
    ok->setAutoDefault(false);
    ok->setEnabled(false);
    ok->hide();
    AddControl(IDOK, ok);
    auto* cancel = new QPushButton(this);
    place(cancel, 24, 52, 12, 12);
    cancel->setAutoDefault(false);
    cancel->hide();
    AddControl(IDCANCEL, cancel);

    // 11: the call log, a drop-down list without an edit field, not sorted.
    auto* log = new QComboBox(this);
    // The log keeps the system's colours: every role set, so none is
    // inherited from the grey dialog.
    QPalette system = QApplication::palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            system.setColor(g, r, system.color(g, r));
        }
    }
    log->setPalette(system);
    log->setFocusPolicy(Qt::ClickFocus);
    QRect logRect = MapDialogRect(6, 47, 83, 129);
    log->setGeometry(logRect.x(), logRect.y(), logRect.width(), log->sizeHint().height());
    AddControl(IDC_CALLLOG, log);

    // 12: the hidden call list.
    auto* list = new QListWidget(this);
    place(list, 6, 32, 66, 26);
    list->hide();
    AddControl(IDC_CALLLIST, list);

    // 13: Delete.
    icon({IDC_DELETE, IDI_DELETE, 123, 28, "Delete"});

    // 14-20: the options in their group box.
    auto* group = new QGroupBox(this);
    place(group, 154, 1, 78, 57);
    group->lower();
    struct Check {
        int id;
        const char* text;
        int x, y, w, h;
    };
    const Check checks[] = {
        {IDC_SSB, "SSB", 160, 10, 28, 11},     {IDC_QSB, "QSB", 160, 25, 27, 10},
        {IDC_DRIFT, "Drift", 160, 38, 27, 11}, {IDC_NOISE, "Noise", 196, 11, 33, 10},
        {IDC_LOOP, "Loop", 196, 25, 29, 10},   {IDC_LOG, "Log", 196, 38, 27, 11},
    };
    for (const Check& c : checks) {
        auto* box = new QCheckBox(QString::fromLatin1(c.text), this);
        box->setFocusPolicy(Qt::ClickFocus);
        QRect r = MapDialogRect(c.x, c.y, c.w, c.h);
        // Keep the text whole where the font is wider than the template's.
        r.setWidth(std::max(r.width(), box->sizeHint().width()));
        box->setGeometry(r);
        AddControl(c.id, box);
    }

    m_comboLog.Attach(log, false);
    m_comboCallName.Attach(callName, true);
    m_comboCallName.ApplyColors();
    CControlTips::Apply(this);
}
