// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole session without a window: the script's actions (or the perfect
// operator's) applied at their samples, the output handed on block by block
// as fast as it is made.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "contest/ContestScript.h"
#include "contest/ContestTypes.h"

class CContestEngine;

// Takes each block of output; false stops the run.
using ContestSink = std::function<bool(const std::int16_t* samples, std::size_t count)>;
// Told the samples made so far, every block.
using ContestProgress = std::function<void(std::int64_t samples)>;

// Turns a recording the script says ("say") into the action recognised in
// it, with the session as it stands at its sample; false drops it.
using ContestSpoken = std::function<bool(const ContestSnapshot& snapshot, ContestAction& action)>;

// A script without "end" ends 10 s after its last action (or at the
// session's length). With autoOperator the script is not used.
// A script that says anything is applied as the session reaches each action,
// so the recording is recognised with what the session is at then.
// 1 when the session ran to its end; 0 when the sink stopped it.
int RunContest(CContestEngine& engine, const std::vector<TimedAction>& script, bool autoOperator,
               const ContestSink& sink, const ContestProgress& progress,
               const ContestSpoken& spoken = {});

// Ends a session whose output loop has stopped: the end applied now and
// generated past a message still going out.
void EndContestNow(CContestEngine& engine);
