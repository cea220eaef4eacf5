// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The receiver window: RIT (wheel and arrow keys step it by 10 Hz, Page Up and
// Page Down by 100 Hz, a button zeroes it), AF gain, hiss, the filter's
// edges and the AGC with its release. Keys typed in it are its own. It shows settings and reports every
// change; keeping and applying them is the owner's.

#include <QWidget>

#include "receiver/ReceiverSettings.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

class CReceiverWindow : public QWidget {
    Q_OBJECT
public:
    explicit CReceiverWindow(QWidget* parent = nullptr);

    // Shows settings without reporting them as a change.
    void SetSettings(const ReceiverSettings& settings);
    ReceiverSettings Settings() const;
    // A line under the controls, for what went wrong with the settings file.
    void SetStatus(const QString& text);

    QSpinBox* RitBox() const { return m_pRit; }
    QPushButton* ZeroButton() const { return m_pZero; }
    QSpinBox* GainBox() const { return m_pGain; }
    QCheckBox* HissCheck() const { return m_pHiss; }
    QSpinBox* HissBox() const { return m_pHissLevel; }
    QCheckBox* FilterCheck() const { return m_pFilter; }
    QSpinBox* LowBox() const { return m_pLow; }
    QSpinBox* HighBox() const { return m_pHigh; }
    QCheckBox* AgcCheck() const { return m_pAgc; }
    QSpinBox* ReleaseBox() const { return m_pRelease; }

signals:
    void SettingsChanged(const ReceiverSettings& settings);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void Changed();
    void StepRit(int steps);

    QSpinBox* m_pRit;
    QPushButton* m_pZero;
    QSpinBox* m_pGain;
    QCheckBox* m_pHiss;
    QSpinBox* m_pHissLevel;
    QCheckBox* m_pFilter;
    QSpinBox* m_pLow;
    QSpinBox* m_pHigh;
    QCheckBox* m_pAgc;
    QSpinBox* m_pRelease;
    QLabel* m_pStatus;
    bool m_bShowing = false;
};
