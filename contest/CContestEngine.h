// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A contest session: callers that answer the operator, over the pileup's
// signal path, generated block by block on demand.
//
// The engine has no thread or clock of its own driving it: whoever plays the
// session calls Generate for the next samples (a window's sound path, or a
// command-line run as fast as it can). The operator's actions are applied at
// a sample position; an action at sample s affects nothing before s, so a
// session is reproducible and causal: the same settings, folder and actions
// give the same samples, and the output up to s depends only on the actions
// before s.
//
// Apply and Snapshot may be called from any thread while another calls
// Generate. Speech is made ahead on a worker thread of the engine's.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "contest/ContestAction.h"
#include "contest/ContestLog.h"
#include "contest/ContestSettings.h"
#include "contest/ContestTypes.h"

// Reads a call file's 16-bit samples at 11025 Hz; false when it cannot.
using ContestSampleLoader =
    std::function<bool(const std::string& path, std::vector<std::int16_t>& samples)>;

class CContestSession;

class CContestEngine {
public:
    static constexpr int kSampleRate = 11025;

    explicit CContestEngine(ContestSampleLoader loader);
    ~CContestEngine();
    CContestEngine(const CContestEngine&) = delete;
    CContestEngine& operator=(const CContestEngine&) = delete;

    // Begins a session. 0 with error set when the settings are bad (checked
    // as CheckContestSettings does), the folder holds no readable call file,
    // or the speech engines cannot start.
    int Start(const ContestSettings& settings, std::string& error);

    // Queues an action for sample atSample; one for a sample already
    // generated applies at the next. A transmission waits until the
    // operator's message before it has ended.
    void Apply(const ContestAction& action, std::int64_t atSample);

    // For the window's keys: stops the operator's message at atSample (as
    // an action would); changes the activity from then on.
    void StopTransmission(std::int64_t atSample);
    // A message key: stops the operator's message at atSample and drops the
    // transmissions queued behind it.
    void ReplaceTransmission(std::int64_t atSample);
    // Whether the session has anything to send for the action (an own message
    // only once recorded); false before Start.
    bool CanSend(const ContestAction& action) const;
    void SetActivity(int activity, std::int64_t atSample);

    // Writes the next samples, at most n; fewer (down to 0) once the session
    // has ended. Returns how many were written.
    std::size_t Generate(std::int16_t* out, std::size_t n);

    // Samples generated so far.
    std::int64_t Position() const;
    bool Ended() const;
    // Call files the session left out because their names are no call.
    int SkippedNames() const;

    ContestSnapshot Snapshot() const { return Snapshot(0, 0); }
    // Only the timeline and log entries from the given ones on, for a
    // watcher that keeps the earlier ones.
    ContestSnapshot Snapshot(std::size_t timelineFrom, std::size_t logFrom) const;

    // The operator's log checked against the stations' side, and its
    // summary, as it stands (final once the session has ended).
    std::vector<LoggedQso> CheckedLog(ContestSummary& summary) const;
    // The stations' side: each QSO a station logged.
    std::vector<StationQso> StationLog() const;

    // The settings the session runs with (its stations the call folder's
    // when it fell back from a missing world).
    const ContestSettings& Settings() const;
    // What the session had to say once at its start; "" for nothing.
    const std::string& Notice() const { return m_notice; }

private:
    ContestSampleLoader m_loader;
    // Generate holds it for one call; Apply and the snapshots wait that long.
    mutable std::mutex m_mutex;
    std::unique_ptr<CContestSession> m_pSession;
    ContestSettings m_settings;
    std::string m_notice;
};
