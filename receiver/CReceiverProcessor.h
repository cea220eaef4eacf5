// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The receiver stage on the output path: settings are written from any
// thread (the window's) into atomics, and taken up by the device's clock at
// the start of each block, so a change is heard within one device buffer.
// Install it with SetWaveOutBlockProcessor; CReceiverHook does both ends.

#include <atomic>

#include "dsp/CReceiverStage.h"
#include "platform/WaveOut.h"
#include "receiver/ReceiverSettings.h"

class CReceiverProcessor : public CWaveOutBlockProcessor {
public:
    CReceiverProcessor() = default;
    CReceiverProcessor(const CReceiverProcessor&) = delete;
    CReceiverProcessor& operator=(const CReceiverProcessor&) = delete;

    int IsReady() const { return m_stage.IsReady(); }

    void SetSettings(const ReceiverSettings& settings);
    // The noise level measured at start-up, to which the hiss is set.
    void SetReferenceLevel(double level) { m_dReference.store(level, std::memory_order_relaxed); }

    // On the clock's thread.
    void StreamStarted() override { m_stage.Restart(); }
    void Process(std::int16_t* samples, size_t count) override;

private:
    std::atomic<int> m_nRitHz{0};
    std::atomic<double> m_dGainDb{0};
    std::atomic<bool> m_bHiss{false};
    std::atomic<double> m_dHissDb{-20};
    std::atomic<double> m_dReference{20000};
    std::atomic<bool> m_bFilter{false};
    std::atomic<int> m_nLowHz{300};
    std::atomic<int> m_nHighHz{2700};
    std::atomic<bool> m_bAgc{false};
    std::atomic<int> m_nAgcReleaseMs{500};
    CReceiverStage m_stage;  // the clock's alone
};

// Installs a processor with the given settings for its lifetime.
class CReceiverHook {
public:
    CReceiverHook(const ReceiverSettings& settings, double referenceLevel);
    ~CReceiverHook();
    CReceiverHook(const CReceiverHook&) = delete;
    CReceiverHook& operator=(const CReceiverHook&) = delete;

    CReceiverProcessor& Processor() { return m_processor; }

private:
    CReceiverProcessor m_processor;
    CWaveOutBlockProcessor* m_pPrevious = nullptr;
};
