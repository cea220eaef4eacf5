// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The band in the contest window, in search and pounce and in run and pounce:
// the band map strip fed from the session's air record at the session's
// time, the VFO the operator tunes (the session's radio follows it), the
// calls he typed or logged put on the map and the worked ones marked. Hidden
// in the run modes.
//
// Its keys, besides the map's own when the map has focus: from the entry
// line, Alt with the map's key (Alt+Left/Right a fine step, Alt+Page Up/Down
// a coarse step, Alt+Up/Down the next signal, Alt+Home the run frequency,
// Alt+B says the frequency and the station under the VFO), and a frequency
// typed into the call field then Enter ("14205", "14.205").

#include <QCoreApplication>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contest/CContestKeyboard.h"
#include "contest/ContestAction.h"
#include "contest/ContestLog.h"
#include "contest/ContestSettings.h"
#include "contest/ContestTypes.h"

class CBandMap;
class CBandMapWidget;
class CContestEntryLine;
class CVfo;
class QEvent;
class QObject;
class QValidator;
class QWidget;

class CContestBandPanel {
    Q_DECLARE_TR_FUNCTIONS(CContestWindow)
public:
    // What a key does with the band.
    enum class EKey {
        kNotBand,  // not the band's: the window's keys have it
        kTaken,    // done with
        kMapsOwn,  // the band map's own key, for the map to handle
    };
    // The session's radio follows the VFO by the tune actions sent to
    // session; entry is where the operator types; shares gives the map half
    // its least height while the map is shown, so that the window still fits
    // a small screen.
    CContestBandPanel(QWidget* page, const CContestEntryLine& entry, QWidget* shares,
                      CContestKeyboard::Session& session);
    ~CContestBandPanel();
    CContestBandPanel(const CContestBandPanel&) = delete;
    CContestBandPanel& operator=(const CContestBandPanel&) = delete;

    CBandMapWidget* Map() const { return m_pWidget; }
    QWidget* Strip() const;
    const CVfo& Vfo() const { return *m_pVfo; }
    const CBandMap& Model() const { return *m_pMap; }
    // Shown in the modes that tune the band.
    void ShowFor(ContestMode mode);
    bool Shown() const;

    // A session starts: its segment, the VFO where the radio starts.
    void Start(const ContestSettings& settings);
    // The session as it is now: its new transmissions on the map, its QSOs
    // logged marked worked, its time shown.
    void Follow(const ContestSnapshot& snap);

    // The band's part of the window's keys.
    EKey Filter(QObject* watched, QEvent* event);

private:
    // The call typed for the station under the VFO; a whole call is put on
    // the map.
    void CallTyped(const std::string& call);
    // A QSO logged: the station he was tuned to is worked.
    void Logged(const LoggedQso& qso);
    bool FromEntry(int key);

    const CContestEntryLine& m_entry;
    CContestKeyboard::Session& m_session;
    // Transmissions of the session's timeline put on the map so far.
    std::size_t m_nFed = 0;
    std::unique_ptr<CBandMap> m_pMap;
    std::unique_ptr<CVfo> m_pVfo;
    CBandMapWidget* m_pWidget = nullptr;
    // The call field's, and the same with a frequency's point besides.
    const QValidator* m_pRunValidator = nullptr;
    QValidator* m_pBandValidator = nullptr;
    QWidget* m_pShares;
    int m_nSharedLeast;
    bool m_bOn = false;
};
