// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Train my voice...": walks the operator through the enrolment's prompts as
// the list recorder walks a list (Space or Record held records the prompt
// shown, Back goes to the one before), then adapts the recogniser's model to
// his voice and keeps it in his data folder, from where the talk key opens
// it. It says how well his last session was recognised.

#include <QDialog>
#include <QTimer>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "recognition/CVoiceEnrolment.h"
#include "talk/CSampleRing.h"

class ITalkCapture;
class QLabel;
class QPushButton;

class CVoiceTrainingWindow : public QDialog {
    Q_OBJECT
public:
    // capture: the microphone; lastSession: "how well" text, "" for none;
    // target: where the trained model is kept.
    CVoiceTrainingWindow(QWidget* parent, ITalkCapture& capture, const QString& lastSession,
                         std::string target = CVoiceEnrolment::AdaptedModelPath());
    ~CVoiceTrainingWindow() override;

    QLabel* PromptLabel() const { return m_pPrompt; }
    QLabel* StatusLabel() const { return m_pStatus; }
    QPushButton* RecordButton() const { return m_pRecord; }
    QPushButton* BackButton() const { return m_pBack; }
    QPushButton* TrainButton() const { return m_pTrain; }
    std::size_t Current() const { return m_nCurrent; }
    bool Training() const { return m_thread.joinable(); }

    void StartRecording();
    void StopRecording();
    void Train();

signals:
    // The model was trained and kept.
    void Trained();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPrompt();
    void Drain();
    void Finished(bool ok, const QString& error);

    ITalkCapture& m_capture;
    std::string m_target;
    CVoiceEnrolment m_enrolment;
    CSampleRing m_ring;
    std::vector<std::int16_t> m_take;
    std::vector<std::int16_t> m_block;
    std::size_t m_nCurrent = 0;
    bool m_bRecording = false;
    QTimer m_drain;
    std::thread m_thread;
    QLabel* m_pPrompt = nullptr;
    QLabel* m_pStatus = nullptr;
    QPushButton* m_pRecord = nullptr;
    QPushButton* m_pBack = nullptr;
    QPushButton* m_pTrain = nullptr;
};
