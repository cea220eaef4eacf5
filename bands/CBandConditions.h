// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The band conditions of a run, as the producers and the mixer see them: the
// stations' stages on each call and the static crashes (and the station
// nearby) added to each block. Its draws come from the seed given here, never
// from the pileup's generator, so the pileup's own draws stay as they are.

#include <cstdint>
#include <memory>
#include <optional>

#include "bands/BandSettings.h"
#include "dsp/CStaticCrashes.h"
#include "engine/CBandHook.h"

class CQrmStation;

class CBandConditions : public CBandHook {
public:
    CBandConditions(const BandSettings& settings, std::uint32_t seed);
    ~CBandConditions() override;

    const BandSettings& Settings() const { return m_settings; }
    // The station nearby, made beforehand (its speech takes a while); the
    // conditions keep it. Without one, --qrm has no station to play.
    void SetQrm(std::unique_ptr<CQrmStation> qrm);
    CQrmStation* Qrm() const { return m_qrm.get(); }

    // The loudest crash's RMS for a mix divided by divisor: twice a full-scale
    // station's share, at most a quarter of full scale.
    static double LoudestCrash(int divisor);

    void RunStarted(int stations, int divisor) override;
    std::unique_ptr<CStationBand> StationBand(int slot) override;
    void AddToBlock(std::int16_t* block, int n) override;

private:
    BandSettings m_settings;
    std::uint32_t m_nSeed;
    // Each run draws afresh; the first from the seed itself.
    std::uint64_t RunSeed() const;
    int m_nRuns = 0;
    std::optional<CStaticCrashes> m_crashes;
    std::unique_ptr<CQrmStation> m_qrm;
};
