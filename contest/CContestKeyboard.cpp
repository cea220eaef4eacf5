// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CContestKeyboard.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QSpinBox>
#include <QWidget>
#include <algorithm>

#include "access/CAnnouncer.h"
#include "contest/CContestEntryLine.h"
#include "contest/ContestSettings.h"

// Turns key events of the contest window into actions of the session and changes to the receiver.
// Filter claims the contest's keys ahead of the program's shortcuts and hands key presses to
// HandleKey, which picks the Press or Step method. The Press methods read the typed fields, let
// m_keys decide what they mean and pass the resulting actions to the session. Attach has to come
// before these methods are called directly, since they use the entry line unchecked.
CContestKeyboard::CContestKeyboard(QWidget* window, Session& session, Receiver receiver)
    : m_pWindow(window), m_session(session), m_receiver(std::move(receiver)) {}

// Only the pointers are kept, so both controls must live as long as keys are handled.
void CContestKeyboard::Attach(CContestEntryLine* entry, QSpinBox* activity) {
    m_pEntry = entry;
    m_pActivity = activity;
}

// With no session running, Enter starts one, but only while the call field is empty; with a call
// typed it does nothing.
void CContestKeyboard::PressEnter() {
    const QsoFields f = m_pEntry->Typed();
    if (!m_session.Running()) {
        if (f.call.empty()) m_session.StartSession();
        return;
    }
    bool logged = false;
    m_session.Send(m_keys.Enter(f, logged));
    // A call with "?" in it, say "W1?", leaves the focus where it is, even when an exchange has
    // been sent.
    if (logged) {
        Wipe();
    } else if (!m_keys.ExchangeSentTo().empty() && f.call.find('?') == std::string::npos) {
        // The exchange went out: his number comes next.
        m_pEntry->FocusNumber();
    }
}

// Before a session F1 alone has an effect: it starts one and, if that succeeded, sends its message
// at once.
void CContestKeyboard::PressFunction(int key) {
    if (!m_session.Running()) {
        if (key == 1 && m_session.StartSession())
            m_session.Send(m_keys.Function(1, m_pEntry->Typed()));
        return;
    }
    m_session.Send(m_keys.Function(key, m_pEntry->Typed()));
}

void CContestKeyboard::PressInsert() {
    if (!m_session.Running()) return;
    const QsoFields f = m_pEntry->Typed();
    m_session.Send(m_keys.Insert(f));
    // Decided by the fields as they were read before sending; with no call typed the focus stays
    // put.
    if (!f.call.empty()) m_pEntry->FocusNumber();
}

void CContestKeyboard::PressPlus() {
    if (!m_session.Running()) return;
    bool logged = false;
    // The actions go out whether or not the QSO was logged; logged only chooses between wiping and
    // the hint.
    m_session.Send(m_keys.Plus(m_pEntry->Typed(), logged));
    if (logged) {
        Wipe();
    } else {
        m_session.Tell(tr("\"+\" logs a QSO with his call and number typed."));
    }
}

void CContestKeyboard::Talk() {
    ContestAction talk;
    talk.kind = ContestActionKind::kTalk;
    m_session.Send({talk});
}

// What was said is combined with the typed fields in m_keys, so speech can complete a QSO just as
// keys can. The focus follows what this transmission was, not whether an exchange went out
// earlier.
void CContestKeyboard::Spoken(const ContestAction& said) {
    bool logged = false;
    m_session.Send(m_keys.Spoken(said, m_pEntry->Typed(), logged));
    if (logged) {
        Wipe();
    } else if (said.kind == ContestActionKind::kExchange) {
        // As after Enter sent it: his number comes next.
        m_pEntry->FocusNumber();
    }
}

void CContestKeyboard::Unsure() { m_session.StopTransmitting(); }

// The state in m_keys and the text in the entry line belong to the same QSO, so they are cleared
// together.
void CContestKeyboard::Wipe() {
    m_keys.Wipe();
    m_pEntry->Wipe();
}

void CContestKeyboard::SayTimeLeft() {
    const QString clock = m_session.TimeLeft();
    CAnnouncer::Announce(m_pWindow, m_session.Running()
                                        ? tr("%1 left").arg(clock)
                                        : tr("Not running; a session lasts %1").arg(clock));
}

// Takes the current settings, changes the RIT alone and applies them whole, so the other settings
// stay as they are. Without both receiver functions the step does nothing.
void CContestKeyboard::StepRit(int steps) {
    if (!m_receiver.get || !m_receiver.apply) return;
    ReceiverSettings r = m_receiver.get();
    r.ritHz = std::clamp(r.ritHz + steps * ReceiverSettings::kRitStepHz,
                         -ReceiverSettings::kRitLimitHz, ReceiverSettings::kRitLimitHz);
    m_receiver.apply(r);
    m_session.Tell(tr("RIT %1 Hz").arg(r.ritHz));
}

void CContestKeyboard::StepPassband(int steps) {
    if (!m_receiver.get || !m_receiver.apply) return;
    ReceiverSettings r = m_receiver.get();
    // Wider or narrower by 100 Hz at each edge, within the edges' limits.
    r.filterOn = true;
    // The edges move in opposite directions: one step up makes 300 to 2700 Hz into 200 to 2800,
    // limits permitting. Each is clamped by itself, so one can go on moving when the other has
    // reached its limit.
    r.filterLowHz = std::clamp(r.filterLowHz - 100 * steps, ReceiverSettings::kLowEdgeMinHz,
                               ReceiverSettings::kLowEdgeMaxHz);
    r.filterHighHz = std::clamp(r.filterHighHz + 100 * steps, ReceiverSettings::kHighEdgeMinHz,
                                ReceiverSettings::kHighEdgeMaxHz);
    m_receiver.apply(r);
    m_session.Tell(tr("Passband %1 to %2 Hz").arg(r.filterLowHz).arg(r.filterHighHz));
}

void CContestKeyboard::StepActivity(int steps) {
    if (!m_session.Running()) return;
    const int activity = std::clamp(m_pActivity->value() + steps, ContestSettings::kMinActivity,
                                    ContestSettings::kMaxActivity);
    // The box is set as well as the session, because the next step counts from the box's value.
    m_pActivity->setValue(activity);
    m_session.SetActivity(activity);
    m_session.Tell(tr("Activity %1").arg(activity));
}

// Returns true when the key is used up; false lets it go on to the widget that has the focus. The
// keypad flag is dropped so that Enter on the keypad counts as unmodified.
bool CContestKeyboard::HandleKey(QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const int k = key->key();
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12 && mods == Qt::NoModifier) {
        // Qt numbers the function keys in sequence, so F3 gives 3.
        PressFunction(k - Qt::Key_F1 + 1);
        return true;
    }
    QWidget* focus = m_pWindow->focusWidget();
    const bool inEntry = m_pEntry->Holds(focus);
    // ";" and "+" are keys of the entry line, never typed into it.
    if (inEntry && (k == Qt::Key_Semicolon || k == Qt::Key_Plus)) {
        if (k == Qt::Key_Semicolon)
            PressInsert();
        else
            PressPlus();
        return true;
    }
    // An enabled spin box or combo box with the focus needs Up and Down for its own value, so they
    // do not tune the receiver there.
    const bool inSetting = focus && !inEntry && focus->isEnabled() &&
                           (qobject_cast<QSpinBox*>(focus) || qobject_cast<QComboBox*>(focus));
    switch (k) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (mods != Qt::NoModifier) return false;
            PressEnter();
            return true;
        case Qt::Key_Insert:
            if (mods != Qt::NoModifier) return false;
            PressInsert();
            return true;
        case Qt::Key_Space:
            // On to his number, over RST; never back, so that a Space after
            // Enter (which went to Nr) leaves the number where it belongs.
            if (!inEntry || mods != Qt::NoModifier || m_pEntry->TakesSpaces(focus)) return false;
            m_pEntry->FocusNext();
            return true;
        case Qt::Key_Escape:
            m_session.StopTransmitting();
            return true;
        case Qt::Key_K:
            if (mods != Qt::AltModifier) return false;
            SayTimeLeft();
            return true;
        case Qt::Key_W:
            if (mods != Qt::AltModifier && mods != Qt::ControlModifier) return false;
            Wipe();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            if (inSetting) return false;
            const int step = k == Qt::Key_Up ? 1 : -1;
            if (mods == Qt::ControlModifier) {
                StepPassband(step);
            } else if (mods == Qt::NoModifier) {
                StepRit(step);
            } else {
                return false;
            }
            return true;
        }
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // Outside a session the page keys are left to the focused widget.
            if (!m_session.Running() || mods != Qt::NoModifier) return false;
            StepActivity(k == Qt::Key_PageUp ? 1 : -1);
            return true;
        default:
            return false;
    }
}

// Qt sends ShortcutOverride before it looks for a matching shortcut. Accepting it makes the key
// arrive as an ordinary KeyPress instead, which comes through here again and reaches HandleKey.
bool CContestKeyboard::Filter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys of this window only; a box it opened has its own.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_pWindow || !m_pEntry) return false;
    // The first real press marks the keyboard as the window's own; a repeat before that is
    // swallowed, so it neither acts nor types a letter.
    if (event->type() == QEvent::KeyPress) {
        if (!key->isAutoRepeat())
            m_bKeyPressedHere = true;
        else if (!m_bKeyPressedHere)
            return true;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // Ours before any shortcut of the program's.
        const int k = key->key();
        if ((k >= Qt::Key_F1 && k <= Qt::Key_F12) || k == Qt::Key_Escape || k == Qt::Key_Insert ||
            (k == Qt::Key_K && key->modifiers() & Qt::AltModifier) ||
            (k == Qt::Key_W && key->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
            event->accept();
            return true;
        }
        return false;
    }
    return HandleKey(key);
}
