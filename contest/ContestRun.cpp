// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/ContestRun.h"

#include <cstdint>

#include "contest/CAutoOperator.h"
#include "contest/CContestEngine.h"
#include "contest/CSpOperator.h"

namespace {
constexpr std::int64_t kTail = 10 * 11025;
// The perfect operator looks at the band this often (23 ms).
constexpr std::size_t kAutoBlock = 256;
constexpr std::size_t kScriptBlock = 4096;
}  // namespace

int RunContest(CContestEngine& engine, const std::vector<TimedAction>& script, bool autoOperator,
               const ContestSink& sink, const ContestProgress& progress) {
    std::vector<std::int16_t> block(autoOperator ? kAutoBlock : kScriptBlock);
    CAutoOperator op;
    CSpOperator sp(engine.Settings().mycall);
    const bool pounce = engine.Settings().mode == ContestMode::kSp;
    if (!autoOperator) {
        bool ended = false;
        std::int64_t last = 0;
        for (const TimedAction& a : script) {
            engine.Apply(a.action, a.atSample);
            last = a.atSample;
            ended = ended || a.action.kind == ContestActionKind::kEnd;
        }
        if (!ended) {
            ContestAction end;
            end.kind = ContestActionKind::kEnd;
            engine.Apply(end, last + kTail);
        }
    }
    for (;;) {
        if (autoOperator && pounce) {
            const ContestSnapshot snap = engine.Snapshot(sp.TimelineSeen(), SIZE_MAX);
            for (const ContestAction& a : sp.Decide(snap)) engine.Apply(a, snap.position);
        } else if (autoOperator) {
            const ContestSnapshot snap = engine.Snapshot(op.TimelineSeen(), SIZE_MAX);
            for (const ContestAction& a : op.Decide(snap)) engine.Apply(a, snap.position);
        }
        const std::size_t n = engine.Generate(block.data(), block.size());
        if (n > 0 && !sink(block.data(), n)) return 0;
        if (progress) progress(engine.Position());
        if (n < block.size()) return 1;
    }
}
