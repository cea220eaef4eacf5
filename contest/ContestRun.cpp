// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/ContestRun.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "contest/CAutoOperator.h"
#include "contest/CBothOperator.h"
#include "contest/CContestEngine.h"
#include "contest/CRunFrequency.h"
#include "contest/CSpOperator.h"

namespace {
// Drives an engine to the end of its session and hands the samples to a sink. RunContest goes one
// of three ways: an automatic operator decides before each block, a script is given to the engine
// in full beforehand, or a script with recordings goes to RunSpoken, which applies each action as
// its sample is reached. The loops take a block shorter than asked for as the end of the session.
// EndContestNow finishes an engine whose loop has stopped and throws the remaining samples away.
constexpr std::int64_t kTail = 10 * 11025;
// The perfect operator looks at the band this often (23 ms).
constexpr std::size_t kAutoBlock = 256;
// About 370 ms. A script is not decided block by block, so larger blocks do.
constexpr std::size_t kScriptBlock = 4096;

// Each action applied once the session has made the samples before it.
int RunSpoken(CContestEngine& engine, const std::vector<TimedAction>& script,
              const ContestSink& sink, const ContestProgress& progress,
              const ContestSpoken& spoken) {
    std::vector<std::int16_t> block(kScriptBlock);
    std::vector<TimedAction> timed = script;
    if (std::none_of(timed.begin(), timed.end(), [](const TimedAction& a) {
            return a.action.kind == ContestActionKind::kEnd;
        })) {
        TimedAction end;
        end.action.kind = ContestActionKind::kEnd;
        // A last action at 5 s puts the end at 15 s; an empty script ends at 10 s.
        end.atSample = (timed.empty() ? 0 : timed.back().atSample) + kTail;
        timed.push_back(end);
    }
    std::size_t next = 0;
    for (;;) {
        // Applies everything due before making more samples. What is left lies after the position,
        // so the next block asks for at least one sample.
        while (next < timed.size() && timed[next].atSample <= engine.Position()) {
            ContestAction action = timed[next].action;
            // Only a recording goes through spoken, which may rewrite this copy of the action. A
            // dropped one is still passed over by next.
            const bool apply = action.kind != ContestActionKind::kSay ||
                               spoken(engine.Snapshot(SIZE_MAX, SIZE_MAX), action);
            if (apply) engine.Apply(action, timed[next].atSample);
            ++next;
        }
        // Cut short where the next action is due, so the engine stands exactly at its sample when
        // it is applied.
        std::size_t want = block.size();
        if (next < timed.size())
            want = static_cast<std::size_t>(
                std::min<std::int64_t>(want, timed[next].atSample - engine.Position()));
        const std::size_t n = engine.Generate(block.data(), want);
        if (n > 0 && !sink(block.data(), n)) return 0;
        if (progress) progress(engine.Position());
        if (n < want) return 1;
    }
}

}  // namespace

int RunContest(CContestEngine& engine, const std::vector<TimedAction>& script, bool autoOperator,
               const ContestSink& sink, const ContestProgress& progress,
               const ContestSpoken& spoken) {
    const bool says = std::any_of(script.begin(), script.end(), [](const TimedAction& a) {
        return a.action.kind == ContestActionKind::kSay;
    });
    // Without a spoken callback, a recording's action goes to the engine like the others.
    if (!autoOperator && says && spoken) return RunSpoken(engine, script, sink, progress, spoken);
    std::vector<std::int16_t> block(autoOperator ? kAutoBlock : kScriptBlock);
    CAutoOperator op;
    CSpOperator sp(engine.Settings().mycall);
    // The two flags choose which operator is asked; pileup and single both use the plain
    // CAutoOperator.
    const bool pounce = engine.Settings().mode == ContestMode::kSp;
    const bool both = engine.Settings().mode == ContestMode::kBoth;
    CBothOperator runAndPounce(engine.Settings().mycall,
                               std::llround(CRunFrequency::For(engine.Settings())));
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
        if (autoOperator && both) {
            // The actions are applied at the snapshot's position, before the next block is made,
            // so a decision takes effect where it was taken.
            const ContestSnapshot snap = engine.Snapshot(runAndPounce.TimelineSeen(), SIZE_MAX);
            for (const ContestAction& a : runAndPounce.Decide(snap)) engine.Apply(a, snap.position);
        } else if (autoOperator && pounce) {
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

void EndContestNow(CContestEngine& engine) {
    if (engine.Ended()) return;
    ContestAction end;
    end.kind = ContestActionKind::kEnd;
    engine.Apply(end, engine.Position());
    std::vector<std::int16_t> sink(4096);
    // At most 200 blocks, 819200 samples or about 74 s, so an engine that does not end can't hold
    // the caller here for good.
    for (int i = 0; i < 200 && !engine.Ended(); ++i) engine.Generate(sink.data(), sink.size());
}
