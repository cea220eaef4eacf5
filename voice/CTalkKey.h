// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The talk key on the contest window: held while the operator speaks (` or a
// foot switch sending F13), released to send what he said. What was
// recognised goes into the Call field at once and to a screen reader; one
// recognised under the threshold is shown marked and not sent. The
// recogniser is opened at the first press, so an unused key changes nothing;
// without it or a microphone the status line says why talk is off. Beside
// "Record my messages..." it puts "Train my voice...".

#include <QObject>
#include <QTimer>
#include <memory>

class CContestWindow;
class CSdlTalkCapture;
class CTalkController;

class CTalkKey : public QObject {
    Q_OBJECT
public:
    // Once per window; later calls find the one made.
    static CTalkKey* Attach(CContestWindow& window);
    ~CTalkKey() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Opens "Train my voice..." (the button beside "Record my messages...").
    void OpenTraining();
    // This window's spoken transmissions, and those recognised and sent.
    int Spoken() const { return m_nSpoken; }
    int Recognised() const { return m_nRecognised; }

private:
    explicit CTalkKey(CContestWindow& window);
    void Press();
    void Release();
    void Say(const QString& text);

    CContestWindow& m_window;
    std::unique_ptr<CSdlTalkCapture> m_pCapture;
    std::unique_ptr<CTalkController> m_pTalk;
    bool m_bOpened = false;
    int m_nSpoken = 0;
    int m_nRecognised = 0;
    QTimer m_pump;
};
