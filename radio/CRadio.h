// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operator's radio: tuned to its VFO, it mixes what is on the air in
// earshot of it with the band's own sounds, runs it through its receiver
// (RIT, gain, hiss, filter, AGC) and, while he transmits, gives way to his
// monitor; the result goes to a plain output.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "air/CAir.h"
#include "band/COffsetReceiver.h"
#include "dsp/CReceiverStage.h"
#include "radio/CMonitorCrossfade.h"
#include "radio/IBandSound.h"
#include "radio/ISampleSink.h"

class CRadio {
public:
    // The air's signals together enter at mixShare, so that a few strong
    // ones do not clip; blocks are at most maxBlock samples.
    CRadio(const CAir& air, double vfoHz, std::size_t maxBlock, double mixShare);

    bool IsReady() const { return m_receiver.IsReady(); }
    void Tune(double vfoHz) { m_dVfoHz = vfoHz; }
    double Vfo() const { return m_dVfoHz; }
    void SetRit(double hz) { m_receiver.SetRit(hz); }
    // Gain, hiss, filter, AGC and its reference level.
    CReceiverStage& Receiver() { return m_receiver; }
    // What he hears of himself (a gain; 0: silence while he transmits).
    void SetMonitor(double gain) { m_dMonitorGain = gain; }
    // A band of stations on frequencies of their own, each heard through
    // the passband at his offset from the VFO (high or low, garbled, gone
    // far off); its transmitters are at most transmitters.
    void HearBand(const CAir& band, int transmitters);
    // Heard in the order added.
    void Add(IBandSound& sound) { m_sounds.push_back(&sound); }

    // His next transmission, to be filled before Key.
    std::vector<std::int16_t>& Message() { return m_message; }
    void Key(std::int64_t start);
    void Unkey() { m_bKeyed = false; }
    bool Keyed() const { return m_bKeyed; }

    // n samples (at most maxBlock) from sample now to out.
    void Render(std::int64_t now, std::size_t n, ISampleSink& out);

private:
    const CAir& m_air;
    double m_dVfoHz;
    double m_dMixShare;
    std::vector<double> m_mix;
    std::vector<std::int16_t> m_block;
    std::vector<IBandSound*> m_sounds;
    void AddBand(double* mix, std::int64_t now, std::size_t n);
    const CAir* m_pBand = nullptr;
    struct SOffsetPath {
        COffsetReceiver receiver;
        std::int64_t start = -1;  // of the transmission in it
    };
    std::vector<SOffsetPath> m_paths;
    std::vector<double> m_pathIn, m_pathOut;
    CReceiverStage m_receiver;
    std::vector<std::int16_t> m_message;
    std::int64_t m_nKeyedAt = 0;
    bool m_bKeyed = false;
    double m_dMonitorGain = 0;
    CMonitorCrossfade m_monitorFade;
};
