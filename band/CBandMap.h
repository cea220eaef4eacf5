// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the band map shows, from the air's own record of transmissions (not
// from the audio): the signals on the air at a time, a level trace of the
// segment, the VFO and its passband, and the stations the operator knows by
// call (typed or logged), marked once worked. A call is shown only once the
// operator has given it; the map never tells him who a station is.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "band/BandSegment.h"

struct SBandTransmission {
    std::int64_t hz = 0;  // the sender's dial frequency (upper sideband)
    double levelDb = 0;   // strength at the operator's receiver, dB over S1
    double startSeconds = 0;
    double endSeconds = 0;
    std::string who;  // the air's key for the station, never shown
};

struct SBandSignal {
    std::int64_t hz = 0;
    double levelDb = 0;
    std::string who;
    bool onAir = false;  // sending at that time
    std::string call;    // as the operator gave it; empty while unknown
    bool worked = false;
};

class CBandMap {
public:
    // A station stays on the map this long after his last transmission.
    static constexpr double kHoldSeconds = 90;
    // Where the level trace starts: no signal.
    static constexpr double kFloorDb = 0;

    explicit CBandMap(const SBandSegment& segment);

    const SBandSegment& Segment() const { return m_segment; }

    void AddTransmission(const SBandTransmission& t);
    // Forgets transmissions that ended before beforeSeconds.
    void Forget(double beforeSeconds);
    size_t Transmissions() const { return m_record.size(); }

    // The operator typed or logged this call for the station; shown from now.
    void SetCall(const std::string& who, const std::string& call);
    void MarkWorked(const std::string& who, const std::string& call);
    bool IsWorked(const std::string& who) const;

    void SetVfo(std::int64_t hz, int passbandLowHz, int passbandHighHz);
    std::int64_t Vfo() const { return m_nVfo; }
    int PassbandLowHz() const { return m_nLowHz; }
    int PassbandHighHz() const { return m_nHighHz; }

    // Every station heard within kHoldSeconds before atSeconds, at his latest
    // frequency and level, onAir when sending at atSeconds; by frequency.
    std::vector<SBandSignal> Signals(double atSeconds) const;
    // A runner's own callers sit this close to him.
    static constexpr std::int64_t kSameStationHz = 300;
    // Frequencies of Signals, for the VFO's jump to the next signal: of
    // signals within kSameStationHz of each other only the strongest's, so
    // that a jump goes to the runner and not to the caller beside him.
    std::vector<std::int64_t> SignalFrequencies(double atSeconds) const;
    // The station nearest the VFO whose dial frequency is within the
    // passband's width of it; false when there is none.
    bool StationUnderVfo(double atSeconds, SBandSignal& out) const;

    // Level in dB over the floor, in bins equal steps across fromHz..toHz, of
    // what is on the air at atSeconds: each signal flat over its sideband, its
    // skirts falling 40 dB a kHz. Writes bins values to out; no allocation.
    void LevelTrace(double atSeconds, std::int64_t fromHz, std::int64_t toHz, int bins,
                    float* out) const;

private:
    struct SKnown {
        std::string call;
        bool worked = false;
    };

    SBandSegment m_segment;
    std::vector<SBandTransmission> m_record;
    std::map<std::string, SKnown> m_known;
    std::int64_t m_nVfo;
    int m_nLowHz = 300;
    int m_nHighHz = 2700;
};
