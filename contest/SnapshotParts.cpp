// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/SnapshotParts.h"

#include <algorithm>
#include <cmath>

// Copies the session's records into the forms the window reads. FillCallerViews rebuilds the
// caller list from nothing each time, while FillRecords copies only the tail of the log and of the
// air's record, from the positions the caller passes. The positions really used go back in the
// snapshot, so the reader can tell where each tail belongs.
void FillCallerViews(const std::vector<ContestStation>& stations, const CAir& air,
                     std::vector<CallerView>& out) {
    out.clear();
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const ContestStation& s = stations[i];
        if (!s.everJoined) continue;
        CallerView v;
        v.call = s.call;
        v.state = s.state;
        v.strengthDb = s.signal.StrengthDb();
        v.serial = s.serial;
        v.listens = s.listens;
        v.callsLeft = s.callsLeft;
        // The air knows a station by its index in stations, so i must be the index there, not the
        // position in out, which falls behind once a station is skipped.
        v.transmitting = air.On(static_cast<int>(i));
        v.worked = s.worked;
        out.push_back(v);
    }
}

void FillRecords(const std::vector<LoggedQso>& log, std::size_t logFrom,
                 const std::vector<AirTransmission>& said, std::size_t timelineFrom,
                 ContestSnapshot& snap) {
    // Limited to the size before it is used as an iterator offset, as going past end() is
    // undefined. With 3 entries and logFrom 5 it becomes 3 and the copied log is empty.
    snap.logFrom = std::min(logFrom, log.size());
    snap.log.assign(log.begin() + static_cast<std::ptrdiff_t>(snap.logFrom), log.end());
    snap.timelineFrom = std::min(timelineFrom, said.size());
    snap.timeline.clear();
    for (std::size_t i = snap.timelineFrom; i < said.size(); ++i)
        snap.timeline.push_back(Transmission{said[i].start, said[i].end, said[i].who, said[i].text,
                                             said[i].voice, std::llround(said[i].frequencyHz),
                                             said[i].strengthDb});
}
