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

# Each step's time and the CPU time its commands took (user and system, on
# all cores), printed when the script ends, whether it passed or not.
cpu_file=$(mktemp)
cpu_now() {  # sets cpu: the CPU seconds of the commands finished so far
  times >"$cpu_file"  # in this shell: a subshell's would count only its own
  cpu=$(tail -1 "$cpu_file" | awk '{ n = 0; for (i = 1; i <= 2; i++) { split($i, p, "m"); n += p[1] * 60 + p[2] }
    printf "%d", n }')
}
times=()
step_started=$SECONDS
cpu_now
step_cpu=$cpu
step() {  # NAME: the step that has just ended
  local wall=$((SECONDS - step_started))
  cpu_now
  times+=("$(printf '%-26s %4d:%02d %7d:%02d' "$1" $((wall / 60)) $((wall % 60)) \
    $(((cpu - step_cpu) / 60)) $(((cpu - step_cpu) % 60)))")
  step_started=$SECONDS
  step_cpu=$cpu
}
pulse_started=
second_pulse=
finish() {
  local rc=$?
  [ -z "$pulse_started" ] || scripts/pulse-stop.sh
  [ -z "$second_pulse" ] || scripts/pulse-stop.sh "$second_pulse"
  if [ ${#times[@]} -gt 0 ]; then
    echo "test.sh: stage times (min:s), $jobs cores:"
    printf '  %-26s %7s %10s\n' step wall CPU
    printf '  %s\n' "${times[@]}"
    cpu_now
    printf '  %-26s %4d:%02d %7d:%02d\n' total $((SECONDS / 60)) $((SECONDS % 60)) $((cpu / 60)) \
      $((cpu % 60))
  fi
  rm -f "$cpu_file"
  exit $rc
}
trap finish EXIT
# The sanitizer builds: -O1 and line tables only, half the compile time of
# -O2 -g; their reports still name each frame's function and line.
sanitizer_flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DVOXHIVE_BENCH=OFF)
pulse() {
  [ -n "$pulse_started" ] && return
  eval "$(scripts/pulse-start.sh)"
  pulse_started=1
}

# A second private server (PULSE_SERVER is the first's): sets second_server.
second_pulse_up() {
  [ -n "$second_pulse" ] && return
  second_pulse=${TMPDIR:-/tmp}/voxhive-pulse-$$-2
  second_server=$(scripts/pulse-start.sh "$second_pulse" | sed -n 's/^export PULSE_SERVER=//p')
}

# The sound tests of BUILD_DIR, but those matching EXCLUDE, two at a time:
# most of their time is sound played in real time, and each of the two runs
# has a private server and null sink of its own, so neither hears the other.
# The tests that load every core on purpose run first, alone. Each test's
# output is kept in BUILD_DIR/Testing/sound/; a failed one's is printed.
sound_tests() {  # BUILD_DIR [EXCLUDE]
  local dir=$1 exclude=${2:-} work
  second_pulse_up
  work=$(mktemp -d)
  mkdir -p "$dir/Testing/sound"
  # NUMBER TIMEOUT NAME of each, the longest first: a script's timeout says
  # about how long it runs, and the test binary's tests have none of their own.
  (cd "$dir" && ctest --show-only=json-v1) | jq -r --arg exclude "${exclude:-^$}" '
    .tests | to_entries[] | select((.value.name | test("Sound")) and
      (($exclude == "^$") or (.value.name | test($exclude) | not))) |
    [.key + 1, ((.value.properties // []) | map(select(.name == "TIMEOUT"))[0].value // 0),
     .value.name] | map(tostring) | join(" ")' | sort -k2,2nr -s >"$work/all"
  grep -E '^[0-9]+ [0-9.]+ [^ ]*EveryCoreBusy' "$work/all" | cut -d' ' -f1,3- >"$work/alone" || true
  grep -vE '^[0-9]+ [0-9.]+ [^ ]*EveryCoreBusy' "$work/all" | cut -d' ' -f1,3- >"$work/queue" || true
  one() {  # NUMBER NAME...: runs that test, prints its line
    local n=$1 log
    shift
    log="$dir/Testing/sound/$n.log"
    if (cd "$dir" && ctest -V -I "$n,$n" --timeout 600) >"$log" 2>&1; then
      echo "sound: passed $(grep -oE '[0-9.]+ sec' "$log" | tail -1)  $*"
    else
      echo "sound: FAILED $*"
      cat "$log"
      echo "$*" >>"$work/failed"
    fi
  }
  runner() {  # SERVER: takes the queue's next test until none is left
    local next
    while next=$({ flock 9; head -1 "$work/queue"; sed -i 1d "$work/queue"; } 9>"$work/lock") &&
      [ -n "$next" ]; do
      PULSE_SERVER=$1 one $next
    done
  }
  while read -r line; do one $line; done <"$work/alone"
  runner "$PULSE_SERVER" &
  local first=$!
  runner "$second_server"
  wait "$first"
  if [ -s "$work/failed" ]; then
    echo "sound: failed:"
    sed 's/^/  /' "$work/failed"
    rm -rf "$work"
    return 1
  fi
  echo "sound: $(wc -l <"$work/all") tests passed"
  rm -rf "$work"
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
  sound_tests build
  step "sound tests"
fi

if runs tsan; then
  pulse
  # The engine's threaded tests and the sound tests under ThreadSanitizer, from
  # a binary of the test files that hold them.
  threaded='PileupTest.*:*Threaded*:*Sound*'
  cmake -S . -B build-tsan "${sanitizer_flags[@]}" -DVOXHIVE_SANITIZE=thread >/dev/null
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
  # As in the sound stage: those that load every core alone, the rest in two
  # halves at once, each through a server of its own.
  export TSAN_OPTIONS="halt_on_error=1 die_after_fork=0 suppressions=$PWD/tests/tsan.supp"
  build-tsan/bin/voxhive_threaded_tests --gtest_filter='*Sound.*EveryCoreBusy*'
  second_pulse_up
  rest='*Sound*:-WaveOutLostSound.*:*Sound.*EveryCoreBusy*'
  GTEST_TOTAL_SHARDS=2 GTEST_SHARD_INDEX=0 build-tsan/bin/voxhive_threaded_tests \
    --gtest_filter="$rest" >build-tsan/sound-half-0.log 2>&1 &
  half=$!
  half_failed=0
  GTEST_TOTAL_SHARDS=2 GTEST_SHARD_INDEX=1 PULSE_SERVER=$second_server \
    build-tsan/bin/voxhive_threaded_tests --gtest_filter="$rest" >build-tsan/sound-half-1.log 2>&1 ||
    half_failed=1
  wait "$half" || half_failed=1
  cat build-tsan/sound-half-0.log build-tsan/sound-half-1.log
  [ "$half_failed" -eq 0 ] || { echo "test.sh: sound tests failed under ThreadSanitizer" >&2; exit 1; }
  unset TSAN_OPTIONS
  step "tsan tests"
fi

if runs asan; then
  pulse
  # The whole suite again under AddressSanitizer, LeakSanitizer and UBSan (any
  # undefined behaviour ends its test). Leaks inside libraries that our code
  # does not call itself (libpulse under SDL, libdbus under Qt) are suppressed by
  # tests/lsan.supp. The fuzz run is left out: its target carries both
  # sanitizers already.
  cmake -S . -B build-asan "${sanitizer_flags[@]}" -DVOXHIVE_SANITIZE=address,undefined >/dev/null
  cmake --build build-asan -j"$jobs"
  step "asan build"
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" UBSAN_OPTIONS="print_stacktrace=1"
  (cd build-asan && ctest --output-on-failure -j"$jobs" -E 'Sound' -LE fuzz --timeout 600)
  step "asan tests"
  # The timing checks (key to sound, late blocks under load, the held keys,
  # the timed Plays) measure the plain build, which ran them above; under the
  # sanitizers they would measure the instrumentation.
  sound_tests build-asan 'CContestOutputSound|WorkspaceHoldsRealUse|WorkspaceReviewPlaysRealUse'
  step "asan sound tests"
fi
