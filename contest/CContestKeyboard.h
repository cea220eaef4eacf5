// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The contest window's keys: every key typed into the window goes through
// here first, so that the contest's keys are its own and never the
// program's shortcuts. The message keys, Enter, Insert, ";" and "+" send
// what the entry line says (CQsoKeys decides what); the arrows tune the
// receiver, Page Up and Down set the activity.

#include <QCoreApplication>
#include <QString>
#include <functional>
#include <vector>

#include "contest/CQsoKeys.h"
#include "receiver/ReceiverSettings.h"

class CContestEntryLine;
class QEvent;
class QKeyEvent;
class QObject;
class QSpinBox;
class QWidget;

class CContestKeyboard {
    Q_DECLARE_TR_FUNCTIONS(CContestWindow)
public:
    // The session the keys work.
    class Session {
    public:
        virtual bool Running() const = 0;
        virtual bool StartSession() = 0;
        virtual void Send(const std::vector<ContestAction>& actions) = 0;
        virtual void StopTransmitting() = 0;
        virtual void SetActivity(int activity) = 0;
        // A word on the status line.
        virtual void Tell(const QString& text) = 0;
        virtual QString TimeLeft() const = 0;

    protected:
        ~Session() = default;
    };
    struct Receiver {
        std::function<ReceiverSettings()> get;
        std::function<void(const ReceiverSettings&)> apply;
    };

    CContestKeyboard(QWidget* window, Session& session, Receiver receiver);
    // Set once the window's controls are made.
    void Attach(CContestEntryLine* entry, QSpinBox* activity);

    // The window was shown: a key held from elsewhere is not its own.
    void Shown() { m_bKeyPressedHere = false; }
    // True when the event was the window's key and is done with.
    bool Filter(QObject* watched, QEvent* event);

    // What the keys do, as the buttons and keys call them.
    void PressEnter();
    void PressFunction(int key);
    void PressInsert();
    void PressPlus();
    // The talk key: down, he transmits from now; up, what was recognised goes
    // out as the same typed would (Spoken), or, with nothing sure, the
    // transmission ends unanswered (Unsure).
    void Talk();
    void Spoken(const ContestAction& said);
    void Unsure();
    // Empty fields for the next QSO.
    void Wipe();
    // The call the exchange went to, "" before it was sent.
    const std::string& ExchangeSentTo() const { return m_keys.ExchangeSentTo(); }

private:
    bool HandleKey(QKeyEvent* key);
    void SayTimeLeft();
    void StepRit(int steps);
    void StepPassband(int steps);
    void StepActivity(int steps);

    QWidget* m_pWindow;
    Session& m_session;
    Receiver m_receiver;
    CContestEntryLine* m_pEntry = nullptr;
    QSpinBox* m_pActivity = nullptr;
    CQsoKeys m_keys;
    // A key pressed since the window was shown: until then a repeating key
    // is one held from elsewhere (the T of Ctrl+T) and not the window's.
    bool m_bKeyPressedHere = false;
};
