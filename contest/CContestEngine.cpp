// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CContestEngine.h"

#include "contest/CContestSession.h"

// Runs one contest session at a time behind a mutex, so the operator's side can act on it while
// another thread draws samples. Start builds and starts a session, then puts it in place; the
// other calls forward to that session under the lock. Before the first successful Start there is
// no session, and the calls do nothing or give zero, false or empty results, except that Ended is
// true.
CContestEngine::CContestEngine(ContestSampleLoader loader) : m_loader(std::move(loader)) {}

CContestEngine::~CContestEngine() = default;

int CContestEngine::Start(const ContestSettings& settings, std::string& error) {
    error = CheckContestSettings(settings);
    if (!error.empty()) return 0;
    // The new session is made and started before the lock is taken. If it fails, the session in
    // place, its settings and its notice stay as they were, and Generate isn't held up meanwhile.
    auto session = std::make_unique<CContestSession>(settings, m_loader);
    if (!session->Start(error)) return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Taken from the session, not from the argument, since the session may have changed its
    // stations while starting.
    m_settings = session->Settings();
    m_notice = session->Notice();
    m_pSession = std::move(session);
    return 1;
}

void CContestEngine::Apply(const ContestAction& action, std::int64_t atSample) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pSession) m_pSession->Queue(action, atSample);
}

void CContestEngine::StopTransmission(std::int64_t atSample) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pSession) m_pSession->Halt(atSample);
}

void CContestEngine::ReplaceTransmission(std::int64_t atSample) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pSession) m_pSession->Replace(atSample);
}

bool CContestEngine::CanSend(const ContestAction& action) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pSession && m_pSession->CanSend(action);
}

void CContestEngine::SetActivity(int activity, std::int64_t) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pSession) m_pSession->SetActivity(activity);
}

std::size_t CContestEngine::Generate(std::int16_t* out, std::size_t n) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pSession ? m_pSession->Generate(out, n) : 0;
}

std::int64_t CContestEngine::Position() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pSession ? m_pSession->Position() : 0;
}

int CContestEngine::SkippedNames() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pSession ? m_pSession->SkippedNames() : 0;
}

bool CContestEngine::Ended() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_pSession || m_pSession->Ended();
}

ContestSnapshot CContestEngine::Snapshot(std::size_t timelineFrom, std::size_t logFrom) const {
    ContestSnapshot snapshot;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pSession) m_pSession->Fill(snapshot, timelineFrom, logFrom);
    return snapshot;
}

std::vector<LoggedQso> CContestEngine::CheckedLog(ContestSummary& summary) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_pSession) {
        summary = ContestSummary{};
        return {};
    }
    // The check works on this local log, which is also what is returned.
    std::vector<LoggedQso> log = m_pSession->Log();
    summary = CheckContestLog(log, m_pSession->StationLog(), m_pSession->SessionSamples());
    // The talk counts come from the session and must be set after the check, whose result replaces
    // the whole summary.
    summary.spoken = m_pSession->Talks();
    summary.recognised = m_pSession->TalksSent();
    return log;
}

std::vector<StationQso> CContestEngine::StationLog() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pSession ? m_pSession->StationLog() : std::vector<StationQso>{};
}

const ContestSettings& CContestEngine::Settings() const { return m_settings; }
