// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the whole-render benchmarks share: voice-like calls in a temporary
// folder, a 300 s render of them once an iteration, and how many times real
// time it ran (times_real_time).

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/CBandHook.h"
#include "engine/CPileupRenderer.h"
#include "platform/MessageBox.h"
#include "support/WaveFiles.h"

class CRenderTiming {
public:
    CRenderTiming() {
        WriteVoiceLikeCalls(m_calls, "c");
        settings.callFolder = m_calls.Path();
        settings.seconds = 300;
        settings.output = m_outputs.File("out.wav");
    }

    // Renders settings once an iteration; bands, when given, makes each
    // render's band conditions (before the clock starts).
    void Run(benchmark::State& state,
             const std::function<std::unique_ptr<CBandHook>()>& bands = {}) const {
        double audio = 0, wall = 0;
        for (auto _ : state) {
            const std::unique_ptr<CBandHook> hook = bands ? bands() : nullptr;
            CPileupRenderer renderer;
            renderer.m_pBandHook = hook.get();
            std::vector<std::string> log;
            std::string error;
            const auto start = std::chrono::steady_clock::now();
            if (!renderer.Render(settings, log, error)) {
                state.SkipWithError(error.c_str());
                break;
            }
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            audio += settings.seconds;
        }
        state.counters["times_real_time"] = wall > 0 ? audio / wall : 0;
    }

    PileupRenderSettings settings;

private:
    CTempFolder m_calls;
    CTempFolder m_outputs;
    CMessageBoxRecorder m_boxes;
};
