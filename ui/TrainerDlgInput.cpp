// SPDX-License-Identifier: GPL-3.0-or-later
// The icon buttons' mouse rules and the keyboard filter. The icons take no
// mouse input themselves: the dialog finds the icon under the pointer.

#include <QContextMenuEvent>
#include <QGroupBox>
#include <QMouseEvent>
#include <QTimer>

#include "ui/CIconStatic.h"
#include "ui/CTrainerDlg.h"

bool CTrainerDlg::IconHit(int controlId, QPoint point) const {
    const QWidget* icon = GetDlgItem(controlId);
    if (!icon) return false;
    // The control's rectangle as drawn, in the dialog's client coordinates:
    // inside when left <= x < right and top <= y < bottom.
    const QRect r = icon->geometry();
    return point.x() >= r.left() && point.x() < r.left() + r.width() && point.y() >= r.top() &&
           point.y() < r.top() + r.height();
}

void CTrainerDlg::OnLButtonDown(QPoint point) {
    if (IconHit(IDC_START, point) && !m_bSpaceDown) {
        StartPileup();
    } else if (IconHit(IDC_STOP, point)) {
        PressStop();
    } else if (m_bSpaceDown) {
        // Space held: nothing more.
    } else if (IconHit(IDC_RECORD, point)) {
        StartRecording();
    } else if (IconHit(IDC_PLAY, point)) {
        StartPlayback();
    } else if (IconHit(IDC_SAVE, point)) {
        PressSave();
    } else if (IconHit(IDC_DELETE, point)) {
        PressDelete();
    }
}

void CTrainerDlg::OnLButtonUp(QPoint point) {
    if (IconHit(IDC_STOP, point)) {
        ReleaseStop();
    } else if (IconHit(IDC_RECORD, point)) {
        if (!m_bSpaceDown) StopRecording();
    } else if (IconHit(IDC_SAVE, point)) {
        ReleaseSave();
    } else if (IconHit(IDC_DELETE, point)) {
        ReleaseDelete();
    }
}

void CTrainerDlg::OnLButtonDblClk(QPoint point) {
    // The second press of a double click: with Space clear, the press rules
    // give exactly the double-click rules.
    if (m_bSpaceDown) return;
    OnLButtonDown(point);
}

void CTrainerDlg::OnMouseMove(QPoint point) {
    if (m_bSpaceDown) return;
    if (!IconHit(IDC_STOP, point)) ReleaseStop();
    if (!IconHit(IDC_RECORD, point) && m_bRecording) StopRecording();
    if (!IconHit(IDC_SAVE, point)) ReleaseSave();
}

void CTrainerDlg::PressStop() {
    SetButtonIcon(IDC_STOP, IDI_STOP_ON);
    if (m_bStreaming) StopPileup();
    if (m_bPlaying) StopPlayback();
}

void CTrainerDlg::ResetCallNameFocus() {
    if (QWidget* field = GetDlgItem(IDC_CALLNAME)) field->setFocus(Qt::OtherFocusReason);
    m_comboCallName.SetEditSel(-1, 0);
}

void CTrainerDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) OnLButtonDown(event->position().toPoint());
    CDialog::mousePressEvent(event);
}

void CTrainerDlg::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) OnLButtonUp(event->position().toPoint());
    CDialog::mouseReleaseEvent(event);
}

void CTrainerDlg::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        CDialog::mouseDoubleClickEvent(event);
        return;
    }
    if (m_bSpaceDown) return;
    OnLButtonDblClk(event->position().toPoint());
    CDialog::mouseDoubleClickEvent(event);
}

void CTrainerDlg::mouseMoveEvent(QMouseEvent* event) {
    if (m_bSpaceDown) return;
    const QPoint point = event->position().toPoint();
    // The dialog never captures the mouse: moves that reach it outside its
    // client area (the toolkit's grab while a button is held) are not its own,
    // nor are moves over its other controls. The icons and the group box let
    // the pointer through to the dialog.
    if (!rect().contains(point)) return;
    if (QWidget* child = childAt(point); child && !qobject_cast<QGroupBox*>(child)) return;
    OnMouseMove(point);
    CDialog::mouseMoveEvent(event);
}

void CTrainerDlg::contextMenuEvent(QContextMenuEvent* event) {
    if (m_pSysMenu) m_pSysMenu->exec(event->globalPos());
}

void CTrainerDlg::changeEvent(QEvent* event) {
    // The maximise command has no effect.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized)) {
        setWindowState(windowState() & ~Qt::WindowMaximized);
    }
    CDialog::changeEvent(event);
}

namespace {

// A key held down acts once on its first press and once on its release;
// repeated presses while it is held do nothing, and so does a release that
// follows no press.
template <typename Press, typename Release>
void HeldKey(int& down, bool release, Press onPress, Release onRelease) {
    if (down) {
        if (release) {
            down = 0;
            onRelease();
        }
    } else if (!release) {
        down = 1;
        onPress();
    }
}

}  // namespace

LRESULT KeyboardHookProc(int code, WPARAM key, LPARAM flags) {
    CTrainerDlg* dlg = g_pMainDlg;
    const bool release = (flags & KF_RELEASE_FLAG) != 0;
    if (dlg) {
        switch (key & 0xFF) {
            case VK_SPACE:
                HeldKey(
                    dlg->m_bSpaceDown, release, [dlg] { dlg->StartRecording(); },
                    [dlg] { dlg->StopRecording(); });
                break;
            case VK_RETURN:
                HeldKey(
                    dlg->m_bEnterDown, release, [dlg] { dlg->PressSave(); },
                    [dlg] { dlg->ReleaseSave(); });
                break;
            case VK_TAB:
                HeldKey(
                    dlg->m_bTabDown, release,
                    [dlg] {
                        dlg->StartPlayback();
                        dlg->ResetCallNameFocus();
                        // The Tab itself still moves the focus when it reaches
                        // the focused control; put it back once it has.
                        QTimer::singleShot(0, dlg, [dlg] { dlg->ResetCallNameFocus(); });
                    },
                    [dlg] { dlg->ResetCallNameFocus(); });
                break;
            default:
                break;
        }
    }
    return CallNextHookEx(g_hKeyHook, code, key, flags);
}
