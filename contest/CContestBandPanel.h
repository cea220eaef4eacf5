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
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    struct Hooks {
        // The session's radio follows the VFO by this action.
        std::function<void(const ContestAction& tune)> tune;
        std::function<void(const QString&)> tell;  // a word on the status line
    };

    // shares gives the map half its least height while the map is shown, so
    // that the window still fits a small screen.
    CContestBandPanel(QWidget* page, QWidget* shares, Hooks hooks);
    ~CContestBandPanel();
    CContestBandPanel(const CContestBandPanel&) = delete;
    CContestBandPanel& operator=(const CContestBandPanel&) = delete;

    CBandMapWidget* Map() const { return m_pWidget; }
    const CVfo& Vfo() const { return *m_pVfo; }
    const CBandMap& Model() const { return *m_pMap; }
    // Shown in the modes that tune the band.
    void ShowFor(ContestMode mode);
    bool Shown() const;

    // A session starts: its segment, the VFO at its bottom as the radio is.
    void Start(const ContestSettings& settings);
    // The session's transmissions from timeline[from] on are new; position
    // is its time now, in samples.
    void Follow(const std::vector<Transmission>& timeline, std::size_t from, std::int64_t position);
    // The call typed for the station under the VFO; a whole call is put on
    // the map.
    void CallTyped(const std::string& call);
    // A QSO logged: the station under the VFO is worked.
    void Logged(const LoggedQso& qso);

    // The band's part of the window's keys; entry is where the operator types.
    EKey Filter(QObject* watched, QEvent* event, const CContestEntryLine& entry);

private:
    bool FromEntry(int key);

    Hooks m_hooks;
    std::unique_ptr<CBandMap> m_pMap;
    std::unique_ptr<CVfo> m_pVfo;
    CBandMapWidget* m_pWidget = nullptr;
    QWidget* m_pShares;
    int m_nSharedLeast;
    bool m_bOn = false;
};
