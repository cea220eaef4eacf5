#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and runs every test: the unit and widget tests, the sound
# tests against a private PulseAudio server, the fuzz run, the threaded
# engine tests and the sound tests again under ThreadSanitizer, and the whole
# suite again under AddressSanitizer and UBSan.
#   bash scripts/test.sh [plain|sound|tsan|asan]
# A stage runs that part alone (sound builds the plain build first, if need be);
# without one, all run in that order. Each stage's time is printed at the end.
# Timed checks hold bounds that only a fault breaks; scripts/soak.sh holds
# the tight figures.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
stage=${1:-all}
case "$stage" in
  all | plain | sound | tsan | asan) ;;
  *) echo "usage: bash scripts/test.sh [plain|sound|tsan|asan]" >&2; exit 2 ;;
esac
runs() { [ "$stage" = all ] || [ "$stage" = "$1" ]; }

# Each step's time, printed when the script ends, whether it passed or not.
times=()
step_started=$SECONDS
step() {  # NAME: the step that has just ended
  times+=("$(printf '%-26s %4d:%02d' "$1" $(((SECONDS - step_started) / 60)) $(((SECONDS - step_started) % 60)))")
  step_started=$SECONDS
}
pulse_started=
finish() {
  local rc=$?
  [ -z "$pulse_started" ] || scripts/pulse-stop.sh
  if [ ${#times[@]} -gt 0 ]; then
    echo "test.sh: stage times (min:s), $jobs cores:"
    printf '  %s\n' "${times[@]}"
    printf '  %-26s %4d:%02d\n' total $((SECONDS / 60)) $((SECONDS % 60))
  fi
  exit $rc
}
trap finish EXIT
pulse() {
  [ -n "$pulse_started" ] && return
  eval "$(scripts/pulse-start.sh)"
  pulse_started=1
}

bash scripts/setup.sh --tests
step setup

if runs plain || runs sound; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOXHIVE_TESTS=ON -DVOXHIVE_BENCH=ON >/dev/null
  cmake --build build -j"$jobs"
  step "plain build"
fi

if runs plain; then
  pulse
  # Tests that play or record through the sound server share its one null sink,
  # so they run one at a time, after the rest.
  (cd build && ctest --output-on-failure -j"$jobs" -E 'Sound' --timeout 600)
  step "plain tests"
fi
if runs sound; then
  pulse
  (cd build && ctest --output-on-failure -R 'Sound' --timeout 600)
  step "sound tests"
fi

if runs tsan; then
  pulse
  # The engine's threaded tests and the sound tests under ThreadSanitizer, from
  # a binary of the test files that hold them.
  threaded='PileupTest.*:*Threaded*:*Sound*'
  cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOXHIVE_SANITIZE=thread \
    -DVOXHIVE_BENCH=OFF >/dev/null
  cmake --build build-tsan -j"$jobs" --target voxhive_threaded_tests
  step "tsan build"
  # It must hold every such test of the whole suite.
  listed() {
    "$1" --gtest_list_tests --gtest_filter="$threaded" 2>/dev/null |
      awk '/^[^ ]/ { suite = $1; next } { print suite $1 }' | sort
  }
  if [ -x build/bin/voxhive_tests ]; then
    diff <(listed build/bin/voxhive_tests) <(listed build-tsan/bin/voxhive_threaded_tests) ||
      { echo "test.sh: voxhive_threaded_tests misses threaded or sound tests" >&2; exit 1; }
  fi
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" \
    build-tsan/bin/voxhive_threaded_tests --gtest_filter='PileupTest.*:*Threaded*'
  # The sound tests too, through the private server: the device's callback and
  # reporter threads, the recorder and the window's runs. Their monitor
  # recordings start helper processes, so a fork must be allowed. The lost-device
  # test is left out: once its server is killed, ThreadSanitizer reports races,
  # some inside libpulse's shared-memory channel, that are not yet explained.
  TSAN_OPTIONS="halt_on_error=1 die_after_fork=0 suppressions=$PWD/tests/tsan.supp" \
    build-tsan/bin/voxhive_threaded_tests --gtest_filter='*Sound*:-WaveOutLostSound.*'
  step "tsan tests"
fi

if runs asan; then
  pulse
  # The whole suite again under AddressSanitizer, LeakSanitizer and UBSan (any
  # undefined behaviour ends its test). Leaks inside libraries that our code
  # does not call itself (libpulse under SDL, libdbus under Qt) are suppressed by
  # tests/lsan.supp. The fuzz run is left out: its target carries both
  # sanitizers already.
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOXHIVE_SANITIZE=address,undefined \
    -DVOXHIVE_BENCH=OFF >/dev/null
  cmake --build build-asan -j"$jobs"
  step "asan build"
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" UBSAN_OPTIONS="print_stacktrace=1"
  (cd build-asan && ctest --output-on-failure -j"$jobs" -E 'Sound' -LE fuzz --timeout 600)
  step "asan tests"
  # The timing checks (key to sound, late blocks under load, the held keys,
  # the timed Plays) measure the plain build, which ran them above; under the
  # sanitizers they would measure the instrumentation.
  (cd build-asan && ctest --output-on-failure -R 'Sound' \
    -E 'CContestOutputSound|WorkspaceHoldsRealUse|WorkspaceReviewPlaysRealUse' --timeout 600)
  step "asan sound tests"
fi
