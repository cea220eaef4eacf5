#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reviewing a run as a user does: a real window under Xvfb, real sound through
# the private PulseAudio server. Plays a short pileup, stops it, opens the
# review list with its shortcut, presses the first call's Play button and
# listens on the server's monitor. Keeps screenshots.
# Needs PULSE_SERVER (scripts/pulse-start.sh).
#   review_check.sh BUILD_DIR ARTIFACT_DIR
set -euo pipefail
source "$(dirname "$0")/../support/real_use.sh"
check_begin review_check "$1" "$2"

cp "$build/bin/voxhive" "$work/"
"$build/bin/voxhive-calls" --count 4 --seed 5 --folder "$work" >/dev/null
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"

start_display 1280x800

start_voxhive

xdotool mousemove --window "$window" $(at 16 10) click 1       # Start
sleep 4
xdotool mousemove --window "$window" $(at 38 10) click 1       # Stop
sleep 1.5                                                       # the ring plays out
xdotool windowfocus --sync "$window" key ctrl+j
review=$(xdotool search --sync --onlyvisible --name '^Review run$' | head -1)
[ -n "$review" ] || fail "the shortcut did not open the review list"
import -window root "$artifacts/review-check-list.png"

parec --device=voxhive_null.monitor --rate=11025 --channels=1 --format=s16le --raw \
  --latency-msec=20 >"$work/heard.raw" &
recorder=$!
pids+=($recorder)
sleep 0.5
silent=$(sox -t raw -r 11025 -e signed -b 16 -c 1 "$work/heard.raw" -n stats 2>&1 \
  | awk '/RMS lev dB/ {print $4}')
eval "$(xdotool getwindowgeometry --shell "$review")"
# The first call's Play, its first column, under the choice of kept runs.
xdotool mousemove --window "$review" 32 65 click 1
sleep 2.5
kill "$recorder" 2>/dev/null || true
import -window root "$artifacts/review-check-playing.png"

rms=$(sox -t raw -r 11025 -e signed -b 16 -c 1 "$work/heard.raw" -n trim 0.5 2 stats 2>&1 \
  | awk '/RMS lev dB/ {print $4}')
echo "review_check: RMS level ${silent} dB before Play, ${rms} dB after"
awk -v s="$silent" 'BEGIN { exit !(s == "-inf" || s < -60) }' || fail "sound before Play: $silent dB"
awk -v r="$rms" 'BEGIN { exit !(r != "" && r != "-inf" && r > -45) }' || fail "the call was not heard"

xdotool windowfocus --sync "$window" key Escape                 # close
for _ in $(seq 1 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then fail "Escape did not close the window"; fi
