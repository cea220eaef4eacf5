// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CControlTips.h"

#include <QEvent>
#include <QGroupBox>
#include <QHelpEvent>
#include <QToolTip>

#include "platform/CDialog.h"
#include "res/Resource.h"

namespace {

// Keeps the tip texts in one table keyed by control id and puts them on a dialog's widgets as
// tooltip and accessible description. Apply does that once and installs a filter object on the
// dialog. From then on eventFilter takes the dialog's tooltip events and asks ControlAt which
// child lies under the pointer. The text shown is read from that widget, not from the table.
struct Tip {
    int id;
    const char* text;
};

const Tip kTips[] = {
    {IDC_START, "Start the pileup"},
    {IDC_STOP, "Stop the pileup or the playback"},
    {IDC_RECORD, "Record: hold the button or Space (at most ten seconds)"},
    {IDC_PLAY, "Play the call named in the field, or the last recording when it is empty: Tab"},
    {IDC_SAVE, "Save the recording under this name: Enter"},
    {IDC_DELETE, "Delete the call file named in the field, with its .WAV"},
    {IDC_STATIONS, "Stations calling at once, 1 to 10"},
    {IDC_STATIONS_SPIN, "More or fewer stations"},
    {IDC_CALLNAME,
     "Call name: type or pick a call file to play or delete, or the call sign "
     "to save a recording under"},
    {IDC_CALLLOG, "The calls played, numbered in the order they came"},
    {IDC_SSB, "Receiver: speech band-pass and each station mistuned"},
    {IDC_QSB, "Fading (QSB)"},
    {IDC_DRIFT, "Stations drift in frequency"},
    {IDC_NOISE, "Band noise under the stations"},
    {IDC_LOOP, "Start the calls again in a new order when all have been played"},
    {IDC_LOG, "List the calls played in the log"},
};

const char kGroupTip[] = "Options of the next pileup; locked while one runs";

}  // namespace

QString CControlTips::TipFor(int controlId) {
    for (const Tip& tip : kTips) {
        if (tip.id == controlId) return QString::fromLatin1(tip.text);
    }
    return QString();
}

CControlTips::CControlTips(CDialog* dialog) : QObject(dialog), m_pDialog(dialog) {}

void CControlTips::Apply(CDialog* dialog) {
    for (const Tip& tip : kTips) {
        // An id without a control in this dialog is skipped, so the controls must exist before
        // Apply runs.
        if (QWidget* control = dialog->GetDlgItem(tip.id)) {
            control->setToolTip(QString::fromLatin1(tip.text));
            control->setAccessibleDescription(QString::fromLatin1(tip.text));
        }
    }
    for (QGroupBox* group : dialog->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
        group->setToolTip(QString::fromLatin1(kGroupTip));
        group->setAccessibleDescription(QString::fromLatin1(kGroupTip));
    }
    // The dialog is the filter's parent and deletes it.
    dialog->installEventFilter(new CControlTips(dialog));
}

QWidget* CControlTips::ControlAt(QPoint point) const {
    // The topmost first: children are stacked in the order they were made.
    const QObjectList& children = m_pDialog->children();
    // Walking backwards lets the later child win where two overlap: a button made after the group
    // box around it shows its own tip, not the group's.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        QWidget* control = qobject_cast<QWidget*>(*it);
        // A child without a tip is passed over, so one beneath it can still answer. Geometry is
        // relative to the dialog, as is the position in the dialog's own event.
        if (control && control->isVisible() && !control->toolTip().isEmpty() &&
            control->geometry().contains(point)) {
            return control;
        }
    }
    return nullptr;
}

bool CControlTips::eventFilter(QObject* watched, QEvent* event) {
    // False lets every other event go on to the dialog as usual.
    if (watched != m_pDialog || event->type() != QEvent::ToolTip) return false;
    auto* help = static_cast<QHelpEvent*>(event);
    if (QWidget* control = ControlAt(help->pos())) {
        QToolTip::showText(help->globalPos(), control->toolTip(), control);
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    // True in both cases, so the dialog's own tooltip handling does not run as well.
    return true;
}
