#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes as a user makes them: a real window under Xvfb, the private PulseAudio
# server's monitor as the microphone. Holds Space 40 times in a row (the soak
# run: 100), with the X server repeating a held key quickly, and checks that
# every take is as long as its hold, within 100 ms (the soak run: 60 ms): a
# repeated release taken for real would end a take early and start another.
# Needs PULSE_SERVER (scripts/pulse-start.sh).
#   holds_check.sh BUILD_DIR ARTIFACT_DIR [HOLDS]
set -euo pipefail
source "$(dirname "$0")/../support/real_use.sh"
check_begin holds_check "$1" "$2"
if soak_run; then holds=${3:-100} slack=0.06; else holds=${3:-40} slack=0.10; fi

cp "$build/bin/voxhive" "$work/"
"$build/bin/voxhive-calls" --count 2 --seed 3 --folder "$work" >/dev/null 2>&1
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
# A held key repeats after 150 ms, every 25 ms.
start_display 1366x768 -ardelay 150 -arinterval 25
start_voxhive
xdotool windowfocus --sync "$window"

bad=0 worst=0
for i in $(seq 1 "$holds"); do
  hold=$(awk -v s="$i" 'BEGIN { srand(s); printf "%.2f", 0.3 + 0.4 * rand() }')
  pressed=$(date +%s%N)
  xdotool keydown space
  sleep "$hold"
  xdotool keyup space
  released=$(date +%s%N)
  # The take is saved once its last sound is in.
  for _ in $(seq 1 100); do [ -s "$work/tempwav.tmp" ] && break; sleep 0.03; done
  sleep 0.05
  bytes=$(stat -c %s "$work/tempwav.tmp" 2>/dev/null || echo 44)
  line=$(awk -v b="$bytes" -v p="$pressed" -v r="$released" -v slack="$slack" 'BEGIN {
    take = (b - 44) / 2 / 11025; held = (r - p) / 1e9; d = take - held; if (d < 0) d = -d
    printf "hold %.3f s, take %.3f s, %d ms apart", held, take, d * 1000; exit (d > slack) }') \
    || { bad=$((bad + 1)); echo "holds_check: $line" >&2; }
  echo "$line" >>"$artifacts/holds.txt"
  apart=$(echo "$line" | awk '{ print $7 }')
  [ "$apart" -le "$worst" ] || worst=$apart
done
echo "holds_check: $bad of $holds takes not within $slack s of their hold; the farthest $worst ms apart"
[ "$bad" -eq 0 ] || fail "$bad takes cut"
