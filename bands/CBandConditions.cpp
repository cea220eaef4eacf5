// SPDX-License-Identifier: GPL-3.0-or-later
#include "bands/CBandConditions.h"

#include <algorithm>

#include "bands/CQrmStation.h"
#include "bands/CStationConditions.h"

// Hands the settings and a per-run seed to the stages and mixes the shared sounds into blocks.
// RunStarted must come first in each run: it advances the count from which StationBand and the
// shared stages get their seed. AddToBlock then adds whichever of the station nearby and the
// crashes exist.
CBandConditions::CBandConditions(const BandSettings& settings, std::uint32_t seed)
    : m_settings(settings), m_nSeed(seed) {}

CBandConditions::~CBandConditions() = default;

void CBandConditions::SetQrm(std::unique_ptr<CQrmStation> qrm) { m_qrm = std::move(qrm); }

double CBandConditions::LoudestCrash(int divisor) {
    // Divisor 11 gives about 1489; 1, 0 or less give 8192.
    return std::min(8192.0, 2 * 8192.0 / std::max(divisor, 1));
}

std::uint64_t CBandConditions::RunSeed() const {
    // The run's index sits above the 32 seed bits: seed 7 gives 7 in the first run and 4294967303
    // in the second.
    return (static_cast<std::uint64_t>(m_nRuns > 0 ? m_nRuns - 1 : 0) << 32) | m_nSeed;
}

void CBandConditions::RunStarted(int /*stations*/, int divisor) {
    ++m_nRuns;
    m_crashes.reset();
    if (m_settings.qrnPerSecond > 0)
        m_crashes.emplace(RunSeed(), m_settings.qrnPerSecond, LoudestCrash(divisor));
    if (m_qrm) m_qrm->Start(RunSeed(), divisor);
}

std::unique_ptr<CStationBand> CBandConditions::StationBand(int slot) {
    if (m_settings.flutter == BandSettings::Flutter::kNone && !(m_settings.strengthsDb > 0))
        return nullptr;
    auto band = std::make_unique<CStationConditions>(m_settings, RunSeed(), slot);
    if (!band->IsReady()) return nullptr;
    return band;
}

void CBandConditions::AddToBlock(std::int16_t* block, int n) {
    if (m_qrm) m_qrm->AddTo(block, n);
    if (m_crashes && m_crashes->IsReady()) m_crashes->AddTo(block, n);
}
