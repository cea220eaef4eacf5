// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operator's receiver, after the mixer: clarifier (RIT), a steady hiss,
// the receiver's passband, the AGC and the AF gain with a soft limit, in that
// order. With every control at its neutral setting (RIT 0, gain 0 dB, no
// hiss, no filter, no AGC) the sound passes untouched, bit for bit and without delay. Leaving
// or reaching that setting crossfades between the untouched sound and the
// receiver's (which lags it by kDelay samples) over kFadeSamples.
//
// Setters and Process belong to one thread. Process allocates nothing.

#include <cstddef>
#include <cstdint>

#include "dsp/CAgc.h"
#include "dsp/CHissSource.h"
#include "dsp/CReceiverFilter.h"
#include "dsp/CRitShifter.h"
#include "dsp/CSoftLimiter.h"

class CReceiverStage {
public:
    static constexpr int kDelay =
        CRitShifter::kDelay + CReceiverFilter::kDelay + CSoftLimiter::kDelay;
    static constexpr int kFadeSamples = 256;

    CReceiverStage();
    CReceiverStage(const CReceiverStage&) = delete;
    CReceiverStage& operator=(const CReceiverStage&) = delete;

    int IsReady() const;

    void SetRit(double hz) { m_dRitHz = hz; }
    void SetGainDb(double db) { m_dGainDb = db; }
    // The hiss's RMS is the reference level times db (before filter and gain).
    void SetHiss(bool on, double db) {
        m_bHiss = on;
        m_dHissDb = db;
    }
    void SetReferenceLevel(double level) { m_dReference = level; }
    void SetFilter(bool on, int lowHz, int highHz) {
        m_bFilter = on;
        m_nLowHz = lowHz;
        m_nHighHz = highHz;
    }
    void SetAgc(bool on, double releaseSeconds) {
        m_bAgc = on;
        m_dAgcRelease = releaseSeconds;
    }
    const CAgc& Agc() const { return m_agc; }

    bool IsNeutral() const;

    void Process(std::int16_t* samples, size_t count);

    // A new stream: the sound held in the delays is dropped; the settings
    // and the hiss run on.
    void Restart();

private:
    // Enough of the untouched sound to fill every delay of the receiver
    // when it comes into use.
    static constexpr int kPrimeSamples = 1024;

    double Receive(double x);
    void Prime();

    CRitShifter m_rit;
    CHissSource m_hiss;
    CReceiverFilter m_filter;
    CSoftLimiter m_limiter;
    CAgc m_agc;
    CSampleWindow m_recent;  // the untouched input, while bypassed

    double m_dRitHz = 0;
    double m_dGainDb = 0;
    bool m_bHiss = false;
    double m_dHissDb = -20;
    double m_dReference = 20000;
    bool m_bFilter = false;
    int m_nLowHz = 300;
    int m_nHighHz = 2700;
    bool m_bAgc = false;
    double m_dAgcRelease = 0.5;

    double m_dGain = 1;       // linear, following the setting
    double m_dHissLevel = 0;  // RMS, following the setting
    double m_dWet = 0;        // 0: untouched, 1: the receiver's sound
    bool m_bPrimed = false;
};
