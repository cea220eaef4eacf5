// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One station producer's band conditions on its calls: auroral flutter on
// all or a few of them, and each call's own level. Each has its own
// generator, per slot, so one on or off leaves the other's draws alone.

#include <cstdint>
#include <memory>

#include "bands/BandSettings.h"
#include "dsp/CBandRandom.h"
#include "dsp/CRayleighFlutter.h"
#include "dsp/CStationStrength.h"
#include "engine/CBandHook.h"

class CStationConditions : public CStationBand {
public:
    CStationConditions(const BandSettings& settings, std::uint64_t seed, int slot);

    int IsReady() const { return !m_flutter || m_flutter->IsReady(); }

    void BeginCall(std::int16_t* samples, int count) override;
    int Lookahead() const override { return m_bFlutterCall ? CRayleighFlutter::kDelay : 0; }
    void ProcessTo(int end) override;
    int Done() const override { return m_nDone; }

    // The current call's draws.
    bool Fluttering() const { return m_bFlutterCall; }
    double Spread() const { return m_flutter ? m_flutter->Spread() : 0; }
    double LevelDb() const { return m_strength ? m_strength->LevelDb() : 0; }

private:
    BandSettings::Flutter m_flutterSetting;
    std::unique_ptr<CRayleighFlutter> m_flutter;
    std::unique_ptr<CStationStrength> m_strength;
    std::int16_t* m_pSamples = nullptr;
    int m_nCount = 0;
    int m_nDone = 0;
    int m_nFed = 0;  // inputs given to the flutter
    bool m_bFlutterCall = false;
    double m_dGain = 1;
};
