#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The timing figures a quiet machine holds, which the test command only
# bounds loosely (a busy machine decides them there): key to sound in the
# contest (80 ms median, 120 ms worst), no late block and no broken period
# with every core busy, Start and Stop clicks within 200 ms over 300 cycles,
# captures starting within 100 ms, a hundred held keys each within 60 ms of
# its take, twenty review Plays each within 100 ms of the quickest, and the
# live pileup's late blocks on two busy cores; and, a figure only, the share
# of one core a live contest takes (activity 9, noise, QRN and QRM, under 10 %
# on this machine). Every check runs, then the
# figures are printed together; the exit code says whether all held.
#   bash scripts/soak.sh              (e.g. under taskset -c 0,1)
# VOXHIVE_CONTEST_LOAD_SECONDS (default 8) lengthens the contest's load run,
# VOXHIVE_HOLDS (default 100) the held keys, VOXHIVE_LIVE_SECONDS (default
# 60) the live pileup and the live contest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
eval "$(scripts/pulse-start.sh)"
trap 'scripts/pulse-stop.sh' EXIT
export VOXHIVE_SOAK=1
log=$(mktemp)
failed=()
run() {  # NAME COMMAND...: runs it, keeps its output, notes a failure
  local name=$1
  shift
  echo "soak: $name" >&2
  if ! "$@" 2>&1 | tee -a "$log"; then failed+=("$name"); fi
}

run "timed sound tests" build/bin/voxhive_tests \
  --gtest_filter='CContestOutputSound.*:WaveOutLoadSound.*:WaveOutSound.*:PileupCyclesSound.*:CallRecorderSound.*'
run "held keys" bash tests/workspace/holds_check.sh build build/artifacts "${VOXHIVE_HOLDS:-100}"
run "review Plays" bash tests/workspace/review_plays_check.sh build build/artifacts
run "live pileup" build/bin/voxhive_bench --benchmark_filter=LivePileup
run "live contest" build/bin/voxhive_bench --benchmark_filter=LiveContest

echo
echo "soak: the figures"
grep -E '^(key to sound|[0-9]+ s under load|9 s under load|tone heard|a new device|[0-9]+ cycles|500 runs|first captured|12 takes|6 taps|holds_check:|[0-9]+ Plays:|BM_LivePileup|live contest:)' "$log" || true
rm -f "$log"
if [ ${#failed[@]} -gt 0 ]; then
  echo "soak: not held: ${failed[*]}"
  exit 1
fi
echo "soak: every figure held"
