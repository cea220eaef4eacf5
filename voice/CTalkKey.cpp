// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/CTalkKey.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "access/CAnnouncer.h"
#include "contest/CContestEngine.h"
#include "contest/CContestHistoryView.h"
#include "contest/CContestWindow.h"
#include "contest/SessionRules.h"
#include "recognition/CVoiceEnrolment.h"
#include "recognition/ExchangeWords.h"
#include "talk/CTalkController.h"
#include "voice/CSdlTalkCapture.h"
#include "voice/CVoiceTrainingWindow.h"

namespace {

bool IsTalkKey(const QKeyEvent* key) {
    return key->key() == Qt::Key_QuoteLeft || key->key() == Qt::Key_F13;
}

}  // namespace

CTalkKey* CTalkKey::Attach(CContestWindow& window, std::unique_ptr<ITalkCapture> capture) {
    if (auto* talk = window.findChild<CTalkKey*>()) return talk;
    if (!capture) capture = std::make_unique<CSdlTalkCapture>();
    return new CTalkKey(window, std::move(capture));
}

CTalkKey::CTalkKey(CContestWindow& window, std::unique_ptr<ITalkCapture> capture)
    : QObject(&window),
      m_window(window),
      m_pCapture(std::move(capture)),
      m_pTalk(std::make_unique<CTalkController>(*m_pCapture, CContestEngine::kSampleRate)),
      m_monitor(CSdlTalkCapture::kRate, CContestOutput::kRate,
                static_cast<std::size_t>(CSdlTalkCapture::kBlock)) {
    m_pTalk->HearYourself(&m_monitor);
    window.SetOverlay(&m_monitor);
    // Before the window's own filters on its fields, so the key is never typed.
    for (QObject* o :
         {static_cast<QObject*>(&window), static_cast<QObject*>(window.CallField()),
          static_cast<QObject*>(window.RstField()), static_cast<QObject*>(window.NrField())})
        o->installEventFilter(this);
    // With the contest's aids: beside Record my messages it would widen the
    // window past a 1280-pixel screen.
    auto* train = new QPushButton(tr("Train my &voice..."));
    const QString tip =
        tr("Records 30 answers of yours and trains the talk key's recogniser to your voice.");
    train->setToolTip(tip);
    train->setAccessibleDescription(tip);
    window.ContestChoice().AddButton(train);
    connect(train, &QPushButton::clicked, this, &CTalkKey::OpenTraining);
    m_pump.setInterval(10);
    connect(&m_pump, &QTimer::timeout, this, [this] { m_pTalk->Pump(); });
}

CTalkKey::~CTalkKey() {
    // The overlay is left set: a talk key goes only with its window, whose
    // output has stopped by then (and whose members are gone).
    if (m_pTalk->Talking()) m_pTalk->Release();
}

bool CTalkKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (!IsTalkKey(key)) return false;
    if (!key->isAutoRepeat()) {
        if (event->type() == QEvent::KeyPress) {
            Press();
        } else {
            Release();
        }
    }
    return true;
}

void CTalkKey::Say(const QString& text) {
    m_window.StatusLabel()->setText(text);
    CAnnouncer::Announce(&m_window, text);
}

void CTalkKey::Press() {
    CContestEngine* engine = m_window.Engine();
    if (!m_window.Running() || !engine) return;
    if (!m_bOpened) {
        m_bOpened = true;
        DecoderSettings settings;
        settings.adaptedModelDir = CVoiceEnrolment::AdaptedModelPath();
        m_pTalk->Open(settings);
    }
    if (!m_pTalk->IsAvailable()) {
        Say(tr("Talk is off: %1").arg(QString::fromStdString(m_pTalk->Unavailable())));
        return;
    }
    std::string error;
    const std::string myCall = m_window.MyCallField()->text().trimmed().toUpper().toStdString();
    const ContestSettings& s = engine->Settings();
    // He says his exchange as the session's contest has it said; placing him
    // reads the country file, so only when the session's contest or he changed.
    const std::string exchangeKey =
        s.contest + '\n' + s.exchange + '\n' + s.mycall + '\n' + s.worldFolder;
    if (exchangeKey != m_exchangeKey) {
        CSessionRules rules(s);
        rules.Place(PlaceOperator(s.worldFolder, s.mycall));
        m_pTalk->SetExchange(OwnExchangeWords(rules.Contest().sends(rules.Me()), rules.Me().sends));
        m_exchangeKey = exchangeKey;
    }
    // He hears himself as he hears his typed messages.
    m_monitor.SetGain(s.monitorOn ? std::pow(10.0, s.monitorDb / 20) : 0);
    if (!m_pTalk->Press(engine->Snapshot(SIZE_MAX, SIZE_MAX), myCall, error)) {
        Say(tr("Talk is off: %1").arg(QString::fromStdString(error)));
        return;
    }
    m_window.Keyboard().Talk();
    m_pump.start();
    m_window.StatusLabel()->setText(tr("Talking..."));
}

void CTalkKey::Release() {
    if (!m_pTalk->Talking()) return;
    m_pump.stop();
    TalkResult r = m_pTalk->Release();
    const bool running = m_window.Running() && m_window.Engine();
    const QString heard = QString::fromStdString(r.answer.text);
    if (!r.answer.call.empty())
        m_window.CallField()->setText(QString::fromStdString(r.answer.call));
    if (!r.send) {
        if (running) m_window.Keyboard().Unsure();
        if (heard.isEmpty()) {
            Say(tr("Nothing recognised: say it again or type it."));
        } else {
            Say(tr("Not sure of \"%1\" (%2 %): not sent; say it again or type it.")
                    .arg(heard)
                    .arg(static_cast<int>(r.answer.confidence * 100)));
        }
        return;
    }
    if (!running) return;
    // He was heard as he spoke; the session takes what he said at the
    // release, so the callers' turn begins there.
    r.action.voice = std::make_shared<const std::vector<std::int16_t>>(1, 0);
    m_window.Keyboard().Spoken(r.action);
    Say(tr("Sent: %1").arg(heard));
}

QString CTalkKey::LastSessionText() const {
    const std::vector<ContestHistoryRecord>& records = m_window.HistoryView()->Records();
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const ContestSummary& s = it->summary;
        if (s.spoken == 0) continue;
        return tr("Your last session: %1 of %2 spoken transmissions recognised (%3 %).")
            .arg(s.recognised)
            .arg(s.spoken)
            .arg(100 * s.recognised / s.spoken);
    }
    return {};
}

void CTalkKey::OpenTraining() {
    if (m_pTalk->Talking()) return;
    auto* training = new CVoiceTrainingWindow(&m_window, *m_pCapture, LastSessionText());
    training->setAttribute(Qt::WA_DeleteOnClose);
    // The trained model is opened at the next press.
    connect(training, &CVoiceTrainingWindow::Trained, this, [this] {
        m_pTalk = std::make_unique<CTalkController>(*m_pCapture, CContestEngine::kSampleRate);
        m_pTalk->HearYourself(&m_monitor);
        m_bOpened = false;
    });
    training->open();
}
