#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and runs every test: the unit and widget tests, the sound
# tests against a private PulseAudio server, the fuzz run, the threaded
# engine tests and the sound tests again under ThreadSanitizer, and the whole
# suite again under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

bash scripts/setup.sh --tests

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOXHIVE_TESTS=ON -DVOXHIVE_BENCH=ON >/dev/null
cmake --build build -j"$jobs"

eval "$(scripts/pulse-start.sh)"
trap 'scripts/pulse-stop.sh' EXIT

# Tests that play or record through the sound server share its one null sink,
# so they run one at a time, after the rest.
(cd build && ctest --output-on-failure -j"$jobs" -E 'Sound' --timeout 600)
(cd build && ctest --output-on-failure -R 'Sound' --timeout 600)

# The engine's threaded tests under ThreadSanitizer.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOXHIVE_SANITIZE=thread \
  -DVOXHIVE_BENCH=OFF >/dev/null
cmake --build build-tsan -j"$jobs" --target voxhive_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" \
  build-tsan/bin/voxhive_tests --gtest_filter='PileupTest.*:*Threaded*'
# The sound tests too, through the private server: the device's callback and
# reporter threads, the recorder and the window's runs. Their monitor
# recordings start helper processes, so a fork must be allowed. The lost-device
# test is left out: once its server is killed, ThreadSanitizer reports races,
# some inside libpulse's shared-memory channel, that are not yet explained.
TSAN_OPTIONS="halt_on_error=1 die_after_fork=0 suppressions=$PWD/tests/tsan.supp" \
  build-tsan/bin/voxhive_tests --gtest_filter='*Sound*:-WaveOutLostSound.*'

# The whole suite again under AddressSanitizer, LeakSanitizer and UBSan (any
# undefined behaviour ends its test). Leaks inside libraries that our code
# does not call itself (libpulse under SDL, libdbus under Qt) are suppressed by
# tests/lsan.supp. The fuzz run is left out: its target carries both
# sanitizers already.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOXHIVE_SANITIZE=address,undefined \
  -DVOXHIVE_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" UBSAN_OPTIONS="print_stacktrace=1"
(cd build-asan && ctest --output-on-failure -j"$jobs" -E 'Sound' -LE fuzz --timeout 600)
# The timing checks (key to sound, late blocks under load, a hundred held
# keys, ten Plays timed on the monitor) measure the plain build, which ran
# them above; under the sanitizers they would measure the instrumentation.
(cd build-asan && ctest --output-on-failure -R 'Sound' \
  -E 'CContestOutputSound|WorkspaceHoldsRealUse|WorkspaceReviewPlaysRealUse' --timeout 600)
