#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a user meets it: a real window under Xvfb, real sound through
# the private PulseAudio server. Starts voxhive in a folder of call files,
# clicks Start, records the null sink's monitor, clicks Stop, closes it with
# Escape, and keeps a screenshot. Needs PULSE_SERVER (scripts/pulse-start.sh).
#   real_use_check.sh BUILD_DIR ARTIFACT_DIR
set -euo pipefail
source "$(dirname "$0")/../support/real_use.sh"
check_begin real_use_check "$1" "$2"

# The call folder is the program's own folder.
cp "$build/bin/voxhive" "$work/"
"$build/bin/voxhive-calls" --count 12 --seed 5 --folder "$work" >/dev/null

start_display 800x600

start_voxhive

parec --device=voxhive_null.monitor --rate=11025 --channels=1 --format=s16le --raw \
  --latency-msec=20 >"$work/heard.raw" &
pids+=($!)
sleep 0.5
xdotool mousemove --window "$window" $(at 16 10) click 1       # Start
sleep 4
import -window root "$artifacts/voxhive-running.png"
xdotool mousemove --window "$window" $(at 38 10) click 1       # Stop
sleep 0.5
kill "${pids[2]}" 2>/dev/null || true
import -window root "$artifacts/voxhive-stopped.png"
xdotool windowfocus --sync "$window" key Escape                 # close
for _ in $(seq 1 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then echo "real_use_check: Escape did not close the window" >&2; exit 1; fi

# After the primed silence the pileup must be heard.
seconds=$(( $(stat -c %s "$work/heard.raw") / 22050 ))
rms=$(sox -t raw -r 11025 -e signed -b 16 -c 1 "$work/heard.raw" -n trim 2 3 stats 2>&1 \
  | awk '/RMS lev dB/ {print $4}')
echo "real_use_check: recorded ${seconds} s, RMS level ${rms} dB over 2..5 s"
cp "$work/heard.raw" "$artifacts/voxhive-heard.raw"
awk -v r="$rms" 'BEGIN { exit !(r != "" && r != "-inf" && r > -45) }' \
  || { echo "real_use_check: no pileup heard" >&2; cat "$work/voxhive.log" >&2; exit 1; }
