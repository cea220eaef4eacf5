#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The X server killed under the running program, as a closed remote session
# or a crashed server would end it: the program must end with status 1, not
# by a signal, having kept what a close keeps: the run that was playing is
# in the copy history, the receiver's setting changed just before is saved.
# Then once more with the window idle. Needs PULSE_SERVER.
#   lost_display_check.sh BUILD_DIR ARTIFACT_DIR
set -euo pipefail
source "$(dirname "$0")/../support/real_use.sh"
check_begin lost_display_check "$1" "$2"

cp "$build/bin/voxhive" "$work/"
"$build/bin/voxhive-calls" --count 4 --seed 5 --folder "$work" >/dev/null
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mapfile -t calls < <(cd "$work" && for f in *.WAV; do echo "${f%.WAV}"; done)

# Kills the X server at once and waits for the program; sets status.
lose_display() {
  kill -KILL "$xserver"
  wait "$xserver" 2>/dev/null || true
  for _ in $(seq 1 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app" 2>/dev/null && fail "the program still runs 10 s after its display went"
  set +e
  wait "$app"
  status=$?
  set -e
  [ "$status" -lt 128 ] || fail "the program ended by signal $((status - 128))"
  [ "$status" -eq 1 ] || fail "the program ended with status $status, not 1"
}

# 1. A pileup running, calls copied, the receiver just tuned.
start_display 1280x800
xserver=${pids[-1]}
start_voxhive
xdotool windowfocus --sync "$window" key ctrl+k
sheet=$(xdotool search --sync --onlyvisible --name '^Copy sheet' | head -1)
xdotool mousemove --window "$window" $(at 16 10) click 1 # Start
sleep 3
xdotool windowactivate --sync "$sheet" 2>/dev/null || xdotool windowfocus --sync "$sheet"
for entry in "${calls[0]}" "${calls[1]}"; do
  xdotool type --delay 40 "$entry"
  xdotool key Return
done
xdotool windowfocus --sync "$window" key ctrl+r
receiver=$(xdotool search --sync --onlyvisible --name '^Receiver' | head -1)
# The setting is saved 400 ms after the change: the display goes before that.
xdotool windowfocus --sync "$receiver" key Up Up Up
sleep 0.1
lose_display
grep -q 'X11 connection broke' "$work/voxhive.log" || fail "no word of the lost display"
history="$XDG_DATA_HOME/voxhive/copy-history.jsonl"
[ -f "$history" ] || fail "the run was not recorded in the history"
[ "$(wc -l <"$history")" -eq 1 ] || fail "expected one history record"
copied=$(jq -r '.summary.copied' "$history")
[ "$copied" -eq 2 ] || fail "the history has $copied entries, not 2"
settings="$XDG_CONFIG_HOME/voxhive/receiver.conf"
grep -qx 'rit=30' "$settings" 2>/dev/null || fail "the receiver's RIT was not saved: $(cat "$settings" 2>&1)"
echo "lost_display_check: a running pileup: status 1, the run and the receiver kept"

# 2. The window idle.
start_display 1280x800
xserver=${pids[-1]}
start_voxhive
sleep 0.5
lose_display
echo "lost_display_check: an idle window: status 1"
