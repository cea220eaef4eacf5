// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CPileupRenderer.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "audio/WaveOutRing.h"
#include "dsp/SampleClock.h"
#include "engine/CCallReadAhead.h"
#include "engine/CPileupEngine.h"
#include "engine/CPlannedSchedule.h"
#include "engine/CRenderClock.h"
#include "engine/CRenderSchedule.h"
#include "library/CallList.h"
#include "library/WaveReader.h"
#include "platform/CFileWaveOut.h"
#include "platform/DirList.h"
#include "platform/MessageBox.h"
#include "receiver/CReceiverProcessor.h"

namespace {
constexpr int kPrimingSamples = kWaveBlockCount * kBlockSamples;

// Whether at least one of the folder's call files can be read; none at all
// counts as readable here (the start reports an empty folder itself).
bool AnyCallReadable(CPileupEngine& engine, std::string& error) {
    const std::vector<std::string> names = ListMatchingFiles(engine.m_szCallPattern, kMaxCallName);
    if (names.empty()) return true;
    const std::string folder = engine.CallFolder();
    for (const std::string& name : names) {
        short* samples = nullptr;
        unsigned bytes = 0;
        if (ReadWaveFileQuiet(nullptr, (folder + name).c_str(), &samples, &bytes)) return true;
    }
    error = "none of the " + std::to_string(names.size()) + " call files in " + folder +
            " can be read (16-bit mono PCM WAVE at 11025 Hz)";
    return false;
}
}  // namespace

int CPileupRenderer::Render(const PileupRenderSettings& settings, std::vector<std::string>& log,
                            std::string& error) {
    const auto total = static_cast<std::uint64_t>(kPrimingSamples + settings.seconds * 11025 + 0.5);

    // A render is a run of the program from its start: the shared clocks
    // start at 0 there, so they do here, whatever ran before in this process.
    SetClock(g_sampleClock, 0);
    SetClock(g_fadeClock, 0);
    CPileupEngine engine;
    engine.m_seedOverride = settings.seed;
    engine.m_callFolderOverride = settings.callFolder;
    engine.PrepareEngine();
    engine.m_dNoiseLevel = engine.MeasureNoiseLevel();
    CReceiverHook receiver(settings.receiver, engine.m_dNoiseLevel);

    engine.m_nStations = settings.stations;
    engine.m_bSsb = settings.ssb;
    engine.m_bQsb = settings.qsb;
    engine.m_bDrift = settings.drift;
    engine.m_bNoise = settings.noise;
    engine.m_bLoop = settings.loop;
    engine.m_bLog = settings.log;

    if (!AnyCallReadable(engine, error)) return 0;

    CFileWaveOut output(settings.output);
    const int producers = settings.stations + (settings.noise ? 1 : 0);
    CRenderSchedule schedule(producers);
    CRenderClock clock(engine, schedule);
    // With only the stations and the noise mixed, and nobody told what the
    // run plays block by block, the turns are taken ahead of the mix.
    const std::uint64_t blocks = (total + kBlockSamples - 1) / kBlockSamples;
    std::unique_ptr<CPlannedSchedule> planned;
    if (m_bTurnsAhead && !m_pBandHook && !m_pObserver) {
        planned = std::make_unique<CPlannedSchedule>(engine, producers, blocks);
        if (!planned->IsReady()) planned.reset();
    }
    CCallReadAhead readAhead([folder = engine.CallFolder()](const std::string& name,
                                                            std::vector<std::int16_t>& samples) {
        return ReadCallSamples(folder + name, samples);
    });
    schedule.SetReadAhead(&readAhead);
    if (planned) planned->SetReadAhead(&readAhead);
    const auto release = [&] {
        schedule.Release();
        if (planned) planned->Release();
    };
    engine.m_pSchedule = planned ? static_cast<CProducerSchedule*>(planned.get()) : &schedule;
    engine.m_pBandHook = m_pBandHook;

    if (m_pObserver) engine.m_runWatch.AddObserver(m_pObserver);
    engine.StartPileup();
    int ok = engine.m_bStreaming;
    if (ok && !output.OpenFile(11025)) {
        // Said as a device that cannot be opened says it.
        ShowMessageBox(nullptr, output.ErrorText().c_str(), nullptr, MB_OK);
        ShowMessageBox(nullptr, "Wave form device open failure", nullptr, MB_OK);
        release();
        engine.StopPileup();
        ok = 0;
    }
    if (ok) {
        // As from the device: each block mixed is heard after the 128 blocks
        // queued before it, the first 128 being the silence it is primed with.
        std::vector<std::int16_t> ring(static_cast<size_t>(kPrimingSamples), 0);
        CReceiverProcessor& stage = receiver.Processor();
        stage.StreamStarted();
        int next = 0;
        std::int16_t heard[kBlockSamples];
        auto lastReport = std::chrono::steady_clock::now();
        while (output.SamplesWritten() < total) {
            std::int16_t* block = ring.data() + static_cast<size_t>(next) * kBlockSamples;
            std::copy(block, block + kBlockSamples, heard);
            stage.Process(heard, kBlockSamples);
            if (!output.WriteSamples(heard, kBlockSamples)) {
                ok = 0;
                break;
            }
            if (planned) {
                planned->MixNext(block);
            } else {
                clock.MixNext(block);
            }
            next = next + 1 == kWaveBlockCount ? 0 : next + 1;
            if (m_progress) {
                const auto now = std::chrono::steady_clock::now();
                if (now - lastReport > std::chrono::milliseconds(250)) {
                    lastReport = now;
                    const std::uint64_t written = output.SamplesWritten();
                    m_progress((written > kPrimingSamples ? written - kPrimingSamples : 0) /
                               11025.0);
                }
            }
        }
        if (planned) {
            planned->Settle();
        } else {
            clock.Settle();
        }
        release();
        engine.StopPileup();
        // Without a device no block can come late.
        m_nLateBlocks = 0;
    }
    release();
    engine.WaitForProducers();
    engine.m_pSchedule = nullptr;
    engine.m_pBandHook = nullptr;
    m_nSamplesWritten = output.SamplesWritten();
    if (m_pObserver) engine.m_runWatch.RemoveObserver(m_pObserver);

    if (!ok) {
        error = output.Failed() ? output.ErrorText() : "the pileup could not start";
    } else if (!output.Commit()) {
        error = output.ErrorText();
        ok = 0;
    } else {
        log = engine.LoggedCalls();
    }
    return ok;
}
