// SPDX-License-Identifier: GPL-3.0-or-later
// The band's costs on one core: the receiver's passband for one station off
// the VFO (ns a sample, and the share of a core at 11025 samples a second),
// and the band map repainting a full band (frames a second; 20 is needed).

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "band/CBandMap.h"
#include "band/COffsetReceiver.h"
#include "band/CRunnerField.h"
#include "band/CVfo.h"
#include "bandmap/CBandMapWidget.h"

namespace {

void BM_OffsetReceiver(benchmark::State& state) {
    COffsetReceiver rx;
    rx.SetOffset(-430);
    std::vector<double> in(11025), out(11025);
    for (size_t i = 0; i < in.size(); ++i) in[i] = 8000 * std::sin(0.41 * double(i));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        rx.ProcessBlock(in.data(), out.data(), int(in.size()));
        benchmark::DoNotOptimize(out.data());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double samples = double(state.iterations()) * double(in.size());
    state.counters["ns_per_sample"] = 1e9 * seconds / samples;
    state.counters["core_percent"] = 100.0 * 11025 * seconds / samples;
}
BENCHMARK(BM_OffsetReceiver)->Unit(benchmark::kMillisecond);

// A full band: the most runners 20 m phone holds at activity 9, each sending
// with a caller of his own beside him for ten minutes, and calls known for
// half of them.
void BM_BandMapRepaint(benchmark::State& state) {
    const SBandSegment segment;
    CRunnerField field(segment, 11);
    field.SetCount(CRunnerField::CountForActivity(9));
    field.Populate();
    CBandMap map(segment);
    CVfo vfo(segment);
    for (const SRunnerSpot& r : field.Runners()) {
        const std::string who = "r" + std::to_string(r.id);
        for (int over = 0; over < 200; ++over) {
            map.AddTransmission({r.hz, 20.0 + r.id % 30, over * 3.0, over * 3.0 + 2.5, who});
            map.AddTransmission({r.hz + 200, 8, over * 3.0 + 2.6, over * 3.0 + 2.9, who + "c"});
        }
        if (r.id % 2) map.SetCall(who, "K" + std::to_string(r.id) + "ABC");
        if (r.id % 4 == 1) map.MarkWorked(who, "K" + std::to_string(r.id) + "ABC");
    }
    CBandMapWidget widget(map, vfo);
    widget.resize(1200, 140);
    QImage target(widget.size(), QImage::Format_RGB32);
    double t = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        t += 0.05;
        widget.SetTime(std::fmod(t, 600.0));
        widget.render(&target);
        benchmark::DoNotOptimize(target.bits());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["frames_per_second"] = double(state.iterations()) / seconds;
    state.counters["runners"] = double(field.Runners().size());
    state.counters["transmissions"] = double(map.Transmissions());
}
BENCHMARK(BM_BandMapRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
