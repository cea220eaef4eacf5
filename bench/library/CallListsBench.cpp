// SPDX-License-Identifier: GPL-3.0-or-later
// Filling the two call lists from a large folder: the shuffled call list of a
// pileup start and the sorted call-name list. Both must grow as n log n.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "platform/MessageBox.h"
#include "support/WaveFiles.h"
#include "ui/CTrainerDlg.h"

namespace {

// One folder of n call files per size, kept for the whole run.
const std::string& CallFolder(int n) {
    static std::map<int, std::unique_ptr<CTempFolder>> folders;
    std::unique_ptr<CTempFolder>& folder = folders[n];
    if (!folder) {
        folder = std::make_unique<CTempFolder>();
        const WaveBytes call = MakeWaveBytes({100, -100});
        for (int k = 0; k < n; ++k) {
            WriteFileBytes(folder->File("K" + std::to_string(k) + "AB.WAV"), call);
        }
    }
    return folder->Path();
}

// A dialog made over an empty folder, then pointed at n files.
struct Dialog {
    explicit Dialog(int n) {
        dlg.m_callFolderOverride = empty.Path();
        dlg.Create();
        std::snprintf(dlg.m_szCallPattern, sizeof dlg.m_szCallPattern, "%s/*.wav",
                      CallFolder(n).c_str());
    }
    CTempFolder empty;
    CMessageBoxRecorder boxes;
    CTrainerDlg dlg;
};

void BM_ShuffleCallList(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Dialog d(n);
    for (auto _ : state) {
        if (d.dlg.ShuffleCallList() != 1 || static_cast<int>(d.dlg.m_listCalls.size()) != n) {
            state.SkipWithError("the call list was not filled");
            break;
        }
    }
    state.SetComplexityN(n);
}

void BM_FillCallNameList(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Dialog d(n);
    for (auto _ : state) {
        d.dlg.FillCallNameList();
        if (d.dlg.m_comboCallName.GetCount() != n) {
            state.SkipWithError("the call-name list was not filled");
            break;
        }
    }
    state.SetComplexityN(n);
}

}  // namespace

BENCHMARK(BM_ShuffleCallList)
    ->Arg(1250)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_FillCallNameList)
    ->Arg(1250)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
