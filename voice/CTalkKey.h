// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The talk key on the contest window: held while the operator speaks (` or a
// foot switch sending F13), released to send what he said. While it is down
// he transmits (the callers hold back) and hears himself at the monitor's
// level. What was recognised goes into the Call field at once and to a
// screen reader, and out through the window's keys as the same typed; one
// recognised under the threshold is shown marked and not sent, and the
// transmission ends unanswered. The
// recogniser is opened at the first press, so an unused key changes nothing;
// without it or a microphone the status line says why talk is off. Beside
// "Record my messages..." it puts "Train my voice...".

#include <QObject>
#include <QTimer>
#include <memory>
#include <string>

#include "talk/CTalkMonitor.h"
#include "talk/ITalkCapture.h"

class CContestWindow;
class CTalkController;

class CTalkKey : public QObject {
    Q_OBJECT
public:
    // Once per window, a child of it that goes only with it (its monitor is
    // the window output's overlay); later calls find the one made. capture: the
    // microphone (null: the sound server's, through SDL).
    static CTalkKey* Attach(CContestWindow& window,
                            std::unique_ptr<ITalkCapture> capture = nullptr);
    ~CTalkKey() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Opens "Train my voice..." (the button beside "Record my messages...").
    void OpenTraining();
    // What he hears of himself.
    const CTalkMonitor& Monitor() const { return m_monitor; }
    // The training window's words on the last session that used talk, from
    // the history ("" for none).
    QString LastSessionText() const;

private:
    CTalkKey(CContestWindow& window, std::unique_ptr<ITalkCapture> capture);
    void Press();
    void Release();
    void Say(const QString& text);

    CContestWindow& m_window;
    std::unique_ptr<ITalkCapture> m_pCapture;
    std::unique_ptr<CTalkController> m_pTalk;
    CTalkMonitor m_monitor;
    bool m_bOpened = false;
    // The session settings his exchange words were made for.
    std::string m_exchangeKey;
    QTimer m_pump;
};
