// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/CVoiceTrainingWindow.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <random>

#include "access/CAnnouncer.h"
#include "talk/ITalkCapture.h"
#include "talk/SpokenAction.h"

namespace {
// Records an answer to each enrolment prompt, then trains a model from them on a second thread. A
// take runs from StartRecording to StopRecording: the capture fills m_ring, Drain moves the
// samples into m_take on a timer, and the finished take goes to the enrolment under the index
// m_nCurrent. Train starts m_thread; Finished, back on the window's own thread, joins it.
// Training() is true as long as m_thread is joinable, so both call ShowPrompt after changing it to
// bring the buttons into line.
constexpr std::size_t kRingSamples = 48000;
constexpr int kMaxTakeSeconds = 15;
}  // namespace

CVoiceTrainingWindow::CVoiceTrainingWindow(QWidget* parent, ITalkCapture& capture,
                                           const QString& lastSession, std::string target)
    : QDialog(parent),
      m_capture(capture),
      m_target(std::move(target)),
      m_enrolment(std::random_device{}()),
      m_ring(kRingSamples),
      m_block(480) {
    setWindowTitle(tr("Train my voice"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        tr("Say each answer as on the air while you hold Space or Record. After the last one "
           "the recogniser is trained to your voice."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    if (!lastSession.isEmpty()) layout->addWidget(new QLabel(lastSession, this));
    m_pPrompt = new QLabel(this);
    m_pPrompt->setWordWrap(true);
    m_pPrompt->setAccessibleName(tr("Prompt"));
    layout->addWidget(m_pPrompt);
    m_pStatus = new QLabel(this);
    m_pStatus->setWordWrap(true);
    layout->addWidget(m_pStatus);
    auto* row = new QHBoxLayout;
    m_pRecord = new QPushButton(tr("&Record (hold)"), this);
    m_pBack = new QPushButton(tr("&Back"), this);
    m_pTrain = new QPushButton(tr("&Train"), this);
    auto* close = new QPushButton(tr("Close"), this);
    const QString tips[] = {tr("Held while you say the answer shown (Space does the same)."),
                            tr("Back to the answer before, to record it again."),
                            tr("Trains the recogniser to your voice from the answers recorded."),
                            tr("Closes the window; what is not trained is lost.")};
    int tip = 0;
    for (QPushButton* b : {m_pRecord, m_pBack, m_pTrain, close}) {
        // In a QDialog, Enter would otherwise click an auto-default button.
        b->setAutoDefault(false);
        b->setToolTip(tips[tip]);
        b->setAccessibleDescription(tips[tip++]);
        row->addWidget(b);
    }
    layout->addLayout(row);
    connect(m_pRecord, &QPushButton::pressed, this, &CVoiceTrainingWindow::StartRecording);
    connect(m_pRecord, &QPushButton::released, this, &CVoiceTrainingWindow::StopRecording);
    // Only the index moves. There is no step forward but a new take, so going back from answer 5
    // to 3 means recording 3 and 4 again.
    connect(m_pBack, &QPushButton::clicked, this, [this] {
        if (m_nCurrent > 0) --m_nCurrent;
        ShowPrompt();
    });
    connect(m_pTrain, &QPushButton::clicked, this, &CVoiceTrainingWindow::Train);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // At 48000 samples a second, 10 ms brings 480 samples, one m_block, while the ring has room
    // for a whole second should the event loop be held up.
    m_drain.setInterval(10);
    connect(&m_drain, &QTimer::timeout, this, &CVoiceTrainingWindow::Drain);
    installEventFilter(this);
    // A focused button would take Space as its own click, so the filter sits on the buttons as
    // well as on the window.
    for (QPushButton* b : {m_pRecord, m_pBack, m_pTrain, close}) b->installEventFilter(this);
    ShowPrompt();
}

// The capture writes into m_ring, so it must stop before the members go. The training thread uses
// m_enrolment and m_target, and destroying a joinable std::thread ends the program; closing during
// training therefore waits here until Adapt returns.
CVoiceTrainingWindow::~CVoiceTrainingWindow() {
    if (m_bRecording) m_capture.Stop();
    if (m_thread.joinable()) m_thread.join();
}

bool CVoiceTrainingWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space) {
            // Auto-repeat is swallowed without acting, so one long hold stays one take.
            if (!key->isAutoRepeat()) {
                if (event->type() == QEvent::KeyPress)
                    StartRecording();
                else
                    StopRecording();
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CVoiceTrainingWindow::ShowPrompt() {
    const auto& prompts = m_enrolment.Prompts();
    // An index equal to the number of prompts means that the last one was answered;
    // prompts[m_nCurrent] must not be read then.
    const bool done = m_nCurrent >= prompts.size();
    m_pTrain->setEnabled(m_enrolment.IsComplete() && !Training());
    m_pRecord->setEnabled(!done && !Training());
    m_pBack->setEnabled(m_nCurrent > 0 && !Training());
    if (done) {
        m_pPrompt->setText(tr("All %1 answers recorded: Train adapts the recogniser to your voice.")
                               .arg(prompts.size()));
    } else {
        const EnrolmentPrompt& p = prompts[m_nCurrent];
        // The three texts go in through one arg() call, so a percent sign in one of them is not
        // taken as a place for the next.
        m_pPrompt->setText(tr("%1 of %2: %3 59 %4\n\"%5\"")
                               .arg(m_nCurrent + 1)
                               .arg(prompts.size())
                               .arg(QString::fromStdString(p.call),
                                    QString::fromStdString(p.serial),
                                    QString::fromStdString(p.text)));
    }
    CAnnouncer::Announce(this, m_pPrompt->text());
}

void CVoiceTrainingWindow::StartRecording() {
    // Space and the button can both be down; the second press ends here and leaves the running
    // take alone.
    if (m_bRecording || Training() || m_nCurrent >= m_enrolment.Prompts().size()) return;
    // Samples left from an earlier take would otherwise open this one. When Start fails,
    // m_bRecording stays false and the release that follows does nothing.
    m_ring.Clear();
    std::string error;
    if (!m_capture.Start(m_ring, error)) {
        m_pStatus->setText(tr("No recording: %1").arg(QString::fromStdString(error)));
        CAnnouncer::Announce(this, m_pStatus->text());
        return;
    }
    m_take.clear();
    // The capacity reserved here is the limit Drain keeps to: at 48000 samples a second, room for
    // at least 720000.
    m_take.reserve(static_cast<std::size_t>(m_capture.Rate()) * kMaxTakeSeconds);
    m_bRecording = true;
    m_drain.start();
    m_pStatus->setText(tr("Recording..."));
}

void CVoiceTrainingWindow::Drain() {
    for (;;) {
        const std::size_t n = m_ring.Pop(m_block.data(), m_block.size());
        if (n == 0) return;
        // Past the reserved capacity, samples are still popped but dropped: the ring keeps
        // emptying and m_take never reallocates.
        const std::size_t room = m_take.capacity() - m_take.size();
        m_take.insert(m_take.end(), m_block.begin(),
                      m_block.begin() + static_cast<std::ptrdiff_t>(std::min(n, room)));
    }
}

void CVoiceTrainingWindow::StopRecording() {
    if (!m_bRecording) return;
    m_bRecording = false;
    m_capture.Stop();
    m_drain.stop();
    // Takes what reached the ring after the last timer tick; without it the end of the answer
    // would be cut off.
    Drain();
    // Half a second is the least: at a rate of 48000, 23999 samples are refused and 24000 kept.
    // After a refusal m_nCurrent is unchanged, so the same prompt waits for another try.
    const int rate = m_capture.Rate();
    // A touch of the key is no answer.
    if (m_take.size() < static_cast<std::size_t>(rate) / 2) {
        m_pStatus->setText(tr("Too short: hold the key while you say it."));
        CAnnouncer::Announce(this, m_pStatus->text());
        return;
    }
    // The enrolment takes what the model hears: 16 kHz.
    std::vector<std::int16_t> at16 = *AirSamples(m_take, rate, 16000);
    m_enrolment.Record(m_nCurrent, std::move(at16));
    m_pStatus->clear();
    ++m_nCurrent;
    ShowPrompt();
}

void CVoiceTrainingWindow::Train() {
    if (Training() || !m_enrolment.IsComplete()) return;
    m_pStatus->setText(tr("Training the recogniser to your voice..."));
    CAnnouncer::Announce(this, m_pStatus->text());
    // Adapt runs here so that the window stays responsive. Widgets may be touched only from the
    // window's thread, so the result goes back as a queued call; should the window be destroyed
    // first, Qt drops that call.
    m_thread = std::thread([this] {
        std::string error;
        const bool ok = m_enrolment.Adapt(error, m_target) != 0;
        QMetaObject::invokeMethod(
            this, [this, ok, error] { Finished(ok, QString::fromStdString(error)); },
            Qt::QueuedConnection);
    });
    // Must follow the assignment of m_thread: only then is Training() true and are the buttons
    // disabled.
    ShowPrompt();
}

void CVoiceTrainingWindow::Finished(bool ok, const QString& error) {
    // The thread has posted its result and is about to return, so this wait is short. It also
    // makes Training() false, which ShowPrompt below needs to enable the buttons again.
    if (m_thread.joinable()) m_thread.join();
    m_pStatus->setText(ok ? tr("Trained: the talk key uses your voice's model from now on.")
                          : tr("Not trained: %1").arg(error));
    CAnnouncer::Announce(this, m_pStatus->text());
    ShowPrompt();
    if (ok) emit Trained();
}
