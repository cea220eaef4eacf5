// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CContestBandPanel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "access/CAnnouncer.h"
#include "band/CBandMap.h"
#include "band/CVfo.h"
#include "bandmap/CBandMapWidget.h"
#include "contest/CContestEngine.h"
#include "contest/CContestEntryLine.h"
#include "contest/CRunFrequency.h"

namespace {

// The air gives strengths to the loudest station; the map draws dB over
// its floor, a loud runner near the strip's top.
constexpr double kLoudestDb = 45;

// The arrows count bare or with Ctrl, the other keys bare only. The keypad modifier has to be
// taken off before the call, or keypad arrows would fail the test.
bool IsMapKey(int k, Qt::KeyboardModifiers mods) {
    switch (k) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            return mods == Qt::NoModifier || mods == Qt::ControlModifier;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_Space:
            return mods == Qt::NoModifier;
        default:
            return false;
    }
}

// The station heard strongest near hz: a runner rather than his own callers
// beside him.
bool StationNear(const CBandMap& map, double seconds, std::int64_t hz, SBandSignal& out) {
    // On equal levels the first signal found stays. When nothing is within kSameStationHz, out is
    // left as it was and must not be read.
    bool found = false;
    for (const SBandSignal& s : map.Signals(seconds)) {
        if (std::llabs(s.hz - hz) > CBandMap::kSameStationHz) continue;
        if (!found || s.levelDb > out.levelDb) out = s, found = true;
    }
    return found;
}

}  // namespace

// The map and the VFO stand on a default segment until Start gives them the session's. The least
// height of shares is noted here, before ShowFor changes it, so that it can be given back.
CContestBandPanel::CContestBandPanel(QWidget* page, const CContestEntryLine& entry, QWidget* shares,
                                     CContestKeyboard::Session& session)
    : m_entry(entry),
      m_session(session),
      m_pMap(std::make_unique<CBandMap>(SBandSegment{})),
      m_pVfo(std::make_unique<CVfo>(SBandSegment{})),
      m_pShares(shares),
      m_nSharedLeast(shares->minimumHeight()) {
    // Where a session starts.
    m_pVfo->SetFrequency(SBandSegment{}.fromHz);
    m_pWidget = new CBandMapWidget(*m_pMap, *m_pVfo, page);
    m_pWidget->setObjectName("contestBandMap");
    m_pWidget->setFixedHeight(84);
    m_pWidget->hide();
    // Its accessible description stays the map's own: where the VFO is.
    m_pWidget->setToolTip(
        tr("The band and its signals; the wheel or Left and Right tune, Page Up and "
           "Page Down tune in big steps, Ctrl with Left or Right jumps to the next "
           "signal, Space says where you are; from the call field Alt with these "
           "keys, Alt+Up and Alt+Down for the next signal, Alt+B says where you "
           "are, and a frequency typed then Enter tunes there"));
    // Tuning reaches the session as an action whose text is the frequency in whole hertz, such as
    // "14205000".
    QObject::connect(m_pWidget, &CBandMapWidget::tuned, m_pWidget, [this](qint64 hz) {
        ContestAction tune;
        tune.kind = ContestActionKind::kTune;
        tune.text = std::to_string(hz);
        m_session.Send({tune});
    });
    QObject::connect(entry.Call(), &QLineEdit::textChanged, m_pWidget,
                     [this](const QString& text) { CallTyped(text.toUpper().toStdString()); });
    QObject::connect(m_pWidget, &CBandMapWidget::described, m_pWidget,
                     [this](const QString& text) { CAnnouncer::Announce(m_pWidget, text); });
}

// Defined here because the header only forward-declares CBandMap and CVfo, and unique_ptr needs
// the whole types to delete them.
CContestBandPanel::~CContestBandPanel() = default;

QWidget* CContestBandPanel::Strip() const { return m_pWidget; }

void CContestBandPanel::ShowFor(ContestMode mode) {
    m_bOn = TunesTheBand(mode);
    m_pWidget->setVisible(m_bOn);
    // A frequency in MHz has a point, which no call has.
    if (!m_pRunValidator) {
        // The call field's own validator is noted before it is first replaced, so the run modes
        // can have it back. The field must have it by the first ShowFor.
        m_pRunValidator = m_entry.Call()->validator();
        // "14.205" passes by the second form and "14205" by the first, but "K1.5" by neither.
        m_pBandValidator = new QRegularExpressionValidator(
            QRegularExpression("[A-Za-z0-9/?]*|[0-9]+\\.[0-9]*"), m_entry.Call());
    }
    m_entry.Call()->setValidator(m_bOn ? m_pBandValidator : m_pRunValidator);
    // Worked out from the height first noted, not the present one, so repeated calls do not halve
    // it again.
    m_pShares->setMinimumHeight(m_bOn ? m_nSharedLeast / 2 : m_nSharedLeast);
}

bool CContestBandPanel::Shown() const { return m_bOn; }

void CContestBandPanel::Start(const ContestSettings& settings) {
    // The widget keeps its references: the map and the VFO are made anew in place.
    *m_pMap = CBandMap(settings.band);
    *m_pVfo = CVfo(settings.band);
    // Where the session's radio starts: on his run frequency, or at the bottom.
    if (settings.mode == ContestMode::kBoth) {
        // HoldRunFrequency is given no frequency, so the VFO is put on the run frequency first.
        m_pVfo->SetFrequency(std::llround(CRunFrequency::For(settings)));
        m_pVfo->HoldRunFrequency();
    } else {
        m_pVfo->SetFrequency(settings.band.fromHz);
    }
    // The new map knows nothing of the VFO, so it is told once the frequency is settled.
    m_pMap->SetVfo(m_pVfo->Frequency(), m_pVfo->PassbandLowHz(), m_pVfo->PassbandHighHz());
    m_pWidget->SetTime(0);
    // The new session's timeline counts from zero; an old count would make Follow skip its first
    // transmissions.
    m_nFed = 0;
}

void CContestBandPanel::Follow(const ContestSnapshot& snap) {
    if (!m_bOn) return;
    const double rate = CContestEngine::kSampleRate;
    for (std::size_t i = 0; i < snap.timeline.size(); ++i) {
        // timelineFrom is the session-wide number of the first entry here. With timelineFrom 100,
        // ten entries and m_nFed 105, the first five are passed over, the other five are added,
        // and m_nFed becomes 110.
        if (snap.timelineFrom + i < m_nFed) continue;
        const Transmission& t = snap.timeline[i];
        // The operator's own transmissions are not signals he hears, and one without a frequency
        // has no place on the map.
        if (t.who == "operator" || t.freq == 0) continue;
        // Strengths are relative to the loudest station, so 0 dB is drawn at 45 and -10 dB at 35.
        // Sample positions become seconds, the unit of the map's times.
        m_pMap->AddTransmission({t.freq, kLoudestDb + t.strengthDb, double(t.start) / rate,
                                 double(t.end) / rate, t.who});
    }
    // The count never goes back, or entries already on the map would be added twice.
    m_nFed = std::max(m_nFed, snap.timelineFrom + snap.timeline.size());
    const double now = double(snap.position) / rate;
    // What has left the map's hold is of no more use.
    m_pMap->Forget(now - 2 * CBandMap::kHoldSeconds);
    // The time is set before the log is gone through, since Logged looks for stations at the
    // widget's time.
    m_pWidget->SetTime(now);
    // The whole log is gone through at each call, so marking a QSO again has to be harmless. One
    // with no station heard near its frequency now is passed over.
    for (const LoggedQso& q : snap.log) Logged(q);
}

void CContestBandPanel::CallTyped(const std::string& call) {
    SBandSignal s;
    // What is typed so far is ignored until it makes a whole call, and then it goes to the
    // strongest station near the VFO.
    if (!m_bOn || !IsContestCall(call) ||
        !StationNear(*m_pMap, m_pWidget->Time(), m_pVfo->Frequency(), s))
        return;
    m_pMap->SetCall(s.who, call);
    m_pWidget->update();
}

void CContestBandPanel::Logged(const LoggedQso& qso) {
    SBandSignal s;
    // The QSO's own frequency is used, not the VFO's, as the operator may have tuned away since.
    if (!m_bOn || !StationNear(*m_pMap, m_pWidget->Time(), qso.freqHz, s)) return;
    m_pMap->MarkWorked(s.who, qso.call);
    m_pWidget->update();
}

bool CContestBandPanel::FromEntry(int key) {
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
            // Without a run frequency the reason is told, but the key still goes to the map, whose
            // answer is returned.
            if (key == Qt::Key_Home && !m_pVfo->HasRunFrequency())
                m_session.Tell(tr("No run frequency to return to."));
            return m_pWidget->TuneKey(key, false);
        case Qt::Key_Up:
        case Qt::Key_Down:
            // The next signal: what is there is said, as the operator cannot see it.
            if (!m_pWidget->TuneKey(key == Qt::Key_Up ? Qt::Key_Right : Qt::Key_Left, true))
                return false;
            m_session.Tell(m_pWidget->Describe());
            return true;
        case Qt::Key_B:
            // B stands in for the map's Space key, which says where the VFO is.
            return m_pWidget->TuneKey(Qt::Key_Space, false);
        default:
            return false;
    }
}

// Qt offers a key first as a ShortcutOverride and, if that is accepted, as a KeyPress instead of a
// shortcut. The override is only claimed here and the work is done on the press; acting on both
// would tune twice.
CContestBandPanel::EKey CContestBandPanel::Filter(QObject* watched, QEvent* event) {
    const CContestEntryLine& entry = m_entry;
    if (!m_bOn) return EKey::kNotBand;
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return EKey::kNotBand;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return EKey::kNotBand;
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const int k = key->key();
    const bool press = event->type() == QEvent::KeyPress;
    // The window's focus decides, not watched, since the same key may be seen on its way through
    // another widget.
    QWidget* focus = widget->window()->focusWidget();

    if (focus == m_pWidget && IsMapKey(k, mods)) {
        // Before any shortcut of the program's, and past the window's own keys.
        if (!press) event->accept();
        return press ? EKey::kMapsOwn : EKey::kTaken;
    }
    if (!entry.Holds(focus)) return EKey::kNotBand;
    // Alt+Space is left to others, Alt+B doing its work. IsMapKey is asked with no modifier
    // because Alt has already been checked.
    if (mods == Qt::AltModifier &&
        (IsMapKey(k, Qt::NoModifier) || k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_B) &&
        k != Qt::Key_Space) {
        if (!press) {
            event->accept();
            return EKey::kTaken;
        }
        // A key the map did not use goes on to the window's own keys.
        return FromEntry(k) ? EKey::kTaken : EKey::kNotBand;
    }
    // Enter is taken only in the call field and only if the text is a frequency. For a call such
    // as "K1ABC" the answer is kNotBand, and the window's own Enter goes ahead.
    if (press && focus == entry.Call() && mods == Qt::NoModifier &&
        (k == Qt::Key_Return || k == Qt::Key_Enter)) {
        QString error;
        const QString typed = entry.Call()->text().trimmed();
        switch (m_pWidget->TuneTyped(typed, error)) {
            case EFrequencyEntry::NotFrequency:
                return EKey::kNotBand;
            case EFrequencyEntry::Refused:
                // The refused text stays in the field to be corrected.
                m_session.Tell(tr("Not tuned: %1").arg(error));
                return EKey::kTaken;
            case EFrequencyEntry::Frequency:
                // Cleared so that the next call can be typed at once.
                entry.Call()->clear();
                m_session.Tell(m_pWidget->Describe());
                return EKey::kTaken;
        }
    }
    return EKey::kNotBand;
}
