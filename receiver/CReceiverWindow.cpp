// SPDX-License-Identifier: GPL-3.0-or-later
#include "receiver/CReceiverWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QWheelEvent>
#include <cmath>
#include <utility>

#include "access/SpokenValue.h"
#include "platform/KeyboardHook.h"
#include "receiver/CEdgeSpinBox.h"
#include "receiver/CRitSpinBox.h"

namespace {

// Builds the receiver's controls and turns what the user does into one SettingsChanged signal
// carrying the whole set. Boxes, check marks, keys and the wheel all end in Changed, which brings
// the RIT to its raster, greys out what is switched off and reports. SetSettings runs the other
// way, from settings to controls, with a flag raised that keeps Changed quiet, so values being
// shown are not reported back as edits.
QSpinBox* MakeBox(QWidget* parent, int lo, int hi, int step, const QString& suffix,
                  bool clamps = false) {
    QSpinBox* box = clamps ? new CEdgeSpinBox(parent) : new QSpinBox(parent);
    box->setRange(lo, hi);
    box->setSingleStep(step);
    box->setSuffix(suffix);
    box->setAccelerated(true);
    // Typed values count when whole (Enter or leaving the box).
    box->setKeyboardTracking(false);
    return box;
}

// One text for both the mouse's tooltip and a screen reader's description, so the two cannot drift
// apart.
void Tip(QWidget* control, const QString& text) {
    control->setToolTip(text);
    control->setAccessibleDescription(text);
}

}  // namespace

CReceiverWindow::CReceiverWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(tr("Receiver"));
    using R = ReceiverSettings;
    m_pRit = new CRitSpinBox(this);
    m_pRit->setRange(-R::kRitLimitHz, R::kRitLimitHz);
    m_pRit->setSingleStep(R::kRitStepHz);
    m_pRit->setSuffix(QStringLiteral(" Hz"));
    // A typed shift counts when it is whole (Enter or leaving the box); steps
    // count at once.
    m_pRit->setKeyboardTracking(false);
    m_pRit->setObjectName(QStringLiteral("rit"));
    QFont big = m_pRit->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    m_pRit->setFont(big);
    // Measured in the enlarged font, so this must follow setFont; the text is the longest the RIT
    // can show.
    m_pRit->setMinimumWidth(m_pRit->fontMetrics().horizontalAdvance(QStringLiteral("-1500 Hz")) +
                            40);
    m_pZero = new QPushButton(tr("&Zero"), this);
    m_pGain = MakeBox(this, int(R::kGainMinDb), int(R::kGainMaxDb), 1, QStringLiteral(" dB"));
    m_pHiss = new QCheckBox(tr("&Hiss"), this);
    m_pHissLevel = MakeBox(this, int(R::kHissMinDb), int(R::kHissMaxDb), 1, QStringLiteral(" dB"));
    m_pFilter = new QCheckBox(tr("&Filter"), this);
    // The last argument makes these two CEdgeSpinBoxes. The cast below, where Clamped is
    // connected, relies on it.
    m_pLow = MakeBox(this, R::kLowEdgeMinHz, R::kLowEdgeMaxHz, 10, QStringLiteral(" Hz"), true);
    m_pHigh = MakeBox(this, R::kHighEdgeMinHz, R::kHighEdgeMaxHz, 50, QStringLiteral(" Hz"), true);
    for (auto [box, edge] : {std::pair{m_pLow, tr("low")}, std::pair{m_pHigh, tr("high")}}) {
        // A structured binding cannot be captured by a lambda in C++17, so the box goes in through
        // a plain variable.
        QSpinBox* shown = box;
        connect(static_cast<CEdgeSpinBox*>(box), &CEdgeSpinBox::Clamped, this,
                [this, shown, edge](int typed, int value) {
                    // The limits are read from the box when the message is made, so they follow
                    // its range. A typed 50 at the low edge is told as set to 100 Hz.
                    SetStatus(tr("The filter's %1 edge goes from %2 to %3 Hz: %4 Hz "
                                 "was set to %5 Hz.")
                                  .arg(edge)
                                  .arg(shown->minimum())
                                  .arg(shown->maximum())
                                  .arg(typed)
                                  .arg(value));
                });
    }
    m_pAgc = new QCheckBox(tr("&AGC"), this);
    m_pRelease =
        MakeBox(this, R::kAgcReleaseMinMs, R::kAgcReleaseMaxMs, 100, QStringLiteral(" ms"));
    m_pStatus = new QLabel(this);
    m_pStatus->setObjectName(QStringLiteral("receiverStatus"));
    m_pStatus->setWordWrap(true);
    // Takes no room in the layout until SetStatus is given a text.
    m_pStatus->hide();

    auto* help =
        new QLabel(tr("RIT moves everything you hear by its value: plus raises the pitch, minus "
                      "lowers it. A caller 300 Hz high comes right at RIT -300. Wheel or arrow "
                      "keys: 10 Hz; Page Up and Page Down: 100 Hz.\n"
                      "Hiss is set in dB to the noise level measured at start-up."),
                   this);
    help->setWordWrap(true);

    auto* grid = new QGridLayout(this);
    auto* ritLabel = new QLabel(tr("&RIT"), this);
    // The label's Alt+R moves the focus to the box, as Alt+G does for the gain below.
    ritLabel->setBuddy(m_pRit);
    grid->addWidget(ritLabel, 0, 0);
    grid->addWidget(m_pRit, 0, 1, 1, 3);
    grid->addWidget(m_pZero, 0, 4);
    auto* gainLabel = new QLabel(tr("AF &gain"), this);
    gainLabel->setBuddy(m_pGain);
    grid->addWidget(gainLabel, 1, 0);
    grid->addWidget(m_pGain, 1, 1);
    grid->addWidget(m_pHiss, 2, 0);
    grid->addWidget(m_pHissLevel, 2, 1);
    grid->addWidget(m_pFilter, 3, 0);
    grid->addWidget(m_pLow, 3, 1);
    grid->addWidget(new QLabel(tr("to"), this), 3, 2);
    grid->addWidget(m_pHigh, 3, 3, 1, 2);
    grid->addWidget(m_pAgc, 4, 0);
    grid->addWidget(m_pRelease, 4, 1);
    grid->addWidget(help, 5, 0, 1, 5);
    grid->addWidget(m_pStatus, 6, 0, 1, 5);
    help->setMinimumWidth(320);
    // Whole at its narrowest, however long the language's words: the window
    // is never made lower than the text needs.
    help->setMinimumHeight(help->heightForWidth(320));

    Tip(m_pRit, tr("Clarifier: shifts all you hear. Wheel or arrow keys: 10 Hz; "
                   "Page Up and Page Down: 100 Hz"));
    Tip(m_pZero, tr("Set the RIT back to 0 Hz: Alt+Z"));
    Tip(m_pGain, tr("Audio gain, -30 to +12 dB; loud sound is limited softly: Alt+G"));
    Tip(m_pHiss, tr("A steady receiver hiss under the calls: Alt+H"));
    Tip(m_pHissLevel, tr("The hiss level in dB to the noise level measured at start-up"));
    Tip(m_pFilter, tr("The receiver's passband, after the RIT: Alt+F"));
    Tip(m_pLow, tr("The passband's low edge, 100 to 500 Hz"));
    Tip(m_pHigh, tr("The passband's high edge, 1800 to 3200 Hz"));
    Tip(m_pAgc, tr("Automatic gain control: a loud caller pulls the noise down, "
                   "and it comes back after him: Alt+A"));
    Tip(m_pRelease, tr("How slowly the AGC lets the gain back up, 200 to 2000 ms"));

    SpeakValueInName(m_pRit, tr("RIT").toStdString(), "Hz", true);
    SpeakValueInName(m_pGain, tr("AF gain").toStdString(), "dB", true);
    SpeakValueInName(m_pHissLevel, tr("Hiss level").toStdString(), "dB", true);
    SpeakValueInName(m_pLow, tr("Filter low edge").toStdString(), "Hz");
    SpeakValueInName(m_pHigh, tr("Filter high edge").toStdString(), "Hz");
    SpeakValueInName(m_pRelease, tr("AGC release").toStdString(), "ms");
    m_pZero->setAccessibleName(tr("Zero the RIT"));

    // valueChanged comes only when a value differs from the last, and with keyboard tracking off a
    // number being typed does not send one for each digit.
    for (QSpinBox* box : {m_pRit, m_pGain, m_pHissLevel, m_pLow, m_pHigh, m_pRelease})
        connect(box, &QSpinBox::valueChanged, this, [this] { Changed(); });
    // toggled also fires when code sets the check mark, not just on a click; that is why
    // SetSettings needs its flag.
    for (QCheckBox* check : {m_pHiss, m_pFilter, m_pAgc})
        connect(check, &QCheckBox::toggled, this, [this] { Changed(); });
    // Goes the same way as a typed value: Changed reports it, and a RIT already at 0 reports
    // nothing.
    connect(m_pZero, &QPushButton::clicked, this, [this] { m_pRit->setValue(0); });

    // Gives the controls their defaults and their enabled state before anyone can listen; the
    // owner's settings come by a later call.
    SetSettings(ReceiverSettings{});
    // Space, Enter and Tab typed here mean what they mean here.
    SetWindowOwnsKeys(this);
    m_pRit->setFocus();
}

// The flag spans all the setters, since each may emit a signal at once. Without it Changed would
// report half-filled sets, with some controls new and others still old.
void CReceiverWindow::SetSettings(const ReceiverSettings& s) {
    m_bShowing = true;
    m_pRit->setValue(s.ritHz);
    // The box holds whole dB, and lround takes halves away from zero: 2.5 shows as 3 and -2.5 as
    // -3.
    m_pGain->setValue(int(std::lround(s.gainDb)));
    m_pHiss->setChecked(s.hissOn);
    m_pHissLevel->setValue(int(std::lround(s.hissDb)));
    m_pFilter->setChecked(s.filterOn);
    m_pLow->setValue(s.filterLowHz);
    m_pHigh->setValue(s.filterHighHz);
    m_pAgc->setChecked(s.agcOn);
    m_pRelease->setValue(s.agcReleaseMs);
    // Set here as well because Changed, which otherwise does this, returns early while the flag is
    // up.
    m_pHissLevel->setEnabled(s.hissOn);
    m_pLow->setEnabled(s.filterOn);
    m_pHigh->setEnabled(s.filterOn);
    m_pRelease->setEnabled(s.agcOn);
    m_bShowing = false;
}

// Read afresh from the controls, with no copy kept in the window. Levels whose switch is off are
// included, so they are still there when it is turned on again.
ReceiverSettings CReceiverWindow::Settings() const {
    ReceiverSettings s;
    s.ritHz = m_pRit->value();
    s.gainDb = m_pGain->value();
    s.hissOn = m_pHiss->isChecked();
    s.hissDb = m_pHissLevel->value();
    s.filterOn = m_pFilter->isChecked();
    s.filterLowHz = m_pLow->value();
    s.filterHighHz = m_pHigh->value();
    s.agcOn = m_pAgc->isChecked();
    s.agcReleaseMs = m_pRelease->value();
    return s;
}

// An empty text hides the line as well as clearing it.
void CReceiverWindow::SetStatus(const QString& text) {
    m_pStatus->setText(text);
    m_pStatus->setVisible(!text.isEmpty());
}

void CReceiverWindow::Changed() {
    if (m_bShowing) return;
    // A typed RIT lands on the 10 Hz raster.
    const int rit = m_pRit->value();
    const int step = ReceiverSettings::kRitStepHz;
    // Half a step is added away from zero before the division cuts toward it, so both signs round
    // alike. With a step of 10, 14 gives 10, 15 gives 20 and -15 gives -20.
    const int snapped = (rit >= 0 ? rit + step / 2 : rit - step / 2) / step * step;
    if (snapped != rit) {
        // setValue calls Changed again from inside this call, now with a value on the raster, and
        // that inner call does the reporting. Without the return the same change would be reported
        // twice.
        m_pRit->setValue(snapped);
        return;
    }
    m_pHissLevel->setEnabled(m_pHiss->isChecked());
    m_pLow->setEnabled(m_pFilter->isChecked());
    m_pHigh->setEnabled(m_pFilter->isChecked());
    m_pRelease->setEnabled(m_pAgc->isChecked());
    // Sent last, when the controls already agree with one another.
    emit SettingsChanged(Settings());
}

// Steps of 10 Hz, one for an arrow key and ten for a page key. setValue holds the result within
// the box's range: Page Up at 1450 stops at 1500.
void CReceiverWindow::StepRit(int steps) { m_pRit->setValue(m_pRit->value() + steps * 10); }

void CReceiverWindow::keyPressEvent(QKeyEvent* event) {
    // Keys the focused control left alone.
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Right:
            StepRit(1);
            break;
        case Qt::Key_Down:
        case Qt::Key_Left:
            StepRit(-1);
            break;
        case Qt::Key_PageUp:
            StepRit(10);
            break;
        case Qt::Key_PageDown:
            StepRit(-10);
            break;
        case Qt::Key_Escape:
            // Closing does not delete the window by itself, so its controls keep their values for
            // the next showing.
            close();
            break;
        default:
            QWidget::keyPressEvent(event);
            // Leaves before accept, so that an unknown key keeps whatever answer the base class
            // gave it and can travel on to a parent.
            return;
    }
    event->accept();
}

void CReceiverWindow::wheelEvent(QWheelEvent* event) {
    // The wheel anywhere on the window tunes, a notch a step.
    const int notches = event->angleDelta().y() / 120;
    if (notches != 0) StepRit(notches);
    // Accepted even when nothing moved, so the wheel does not pass on to a parent.
    event->accept();
}
