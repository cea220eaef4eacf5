#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The last run survives closing: a real window under Xvfb, sound through the
# private PulseAudio server. Plays a pileup with the copy sheet, then two
# Escapes (Stop, then close, as the main window's keys say), starts the
# program again and finds the run in the review window's list, with its
# accuracy, and its calls playable. Keeps screenshots.
# Needs PULSE_SERVER (scripts/pulse-start.sh).
#   kept_run_check.sh BUILD_DIR ARTIFACT_DIR
set -euo pipefail
source "$(dirname "$0")/../support/real_use.sh"
check_begin kept_run_check "$1" "$2"

cp "$build/bin/voxhive" "$work/"
"$build/bin/voxhive-calls" --count 6 --seed 7 --folder "$work" >/dev/null 2>&1
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
start_display 1366x768
start_voxhive
xdotool windowfocus --sync "$window" key ctrl+k                 # the copy sheet
sheet=$(xdotool search --sync --onlyvisible --name '^Copy sheet' | head -1)
xdotool mousemove --window "$window" $(at 16 10) click 1       # Start
sleep 4
first=$(head -1 <(ls "$work"/*.WAV | xargs -n1 basename | sed 's/\.WAV$//'))
xdotool windowfocus --sync "$sheet" type --delay 40 "$first"
xdotool key Return
sleep 1
xdotool windowfocus --sync "$window" key Escape                 # Stop
sleep 0.5
xdotool windowfocus --sync "$window" key Escape                 # close
for _ in $(seq 1 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then fail "two Escapes did not close the program"; fi

runs=("$XDG_DATA_HOME"/voxhive/runs/voxhive-run-*)
[ ${#runs[@]} -eq 1 ] && [ -d "${runs[0]}" ] || fail "the run was not kept: ${runs[*]}"
for f in mix.wav log.txt copy.txt copy.json stems.tsv record.tsv run.txt; do
  [ -s "${runs[0]}/$f" ] || fail "the kept run has no $f"
done
grep -q '^accuracy ' "${runs[0]}/run.txt" || fail "the kept run has no accuracy: $(cat "${runs[0]}/run.txt")"
played_json=$(jq .played "${runs[0]}/copy.json")
played_run=$(awk '$1 == "played" {print $2}' "${runs[0]}/run.txt")
[ "$played_json" = "$played_run" ] || fail "copy.json played $played_json, run.txt $played_run"

start_voxhive
xdotool windowfocus --sync "$window" key ctrl+j
review=$(xdotool search --sync --onlyvisible --name '^Review run$' | head -1)
[ -n "$review" ] || fail "the review window did not open after the restart"
# The list of runs at the window's top: the kept run is the second choice.
xdotool mousemove --window "$review" 100 18 click 1
sleep 0.5
import -window root "$artifacts/kept-run-choices.png"
xdotool key Down Return
sleep 0.5
import -window root "$artifacts/kept-run-shown.png"
parec --device=voxhive_null.monitor --rate=11025 --channels=1 --format=s16le --raw \
  --latency-msec=20 >"$work/heard.raw" &
recorder=$!
pids+=($recorder)
sleep 0.3
xdotool mousemove --window "$review" 33 65 click 1              # the first call's Play
sleep 2.5
kill "$recorder" 2>/dev/null || true
rms=$(sox -t raw -r 11025 -e signed -b 16 -c 1 "$work/heard.raw" -n stats 2>&1 \
  | awk '/RMS lev dB/ {print $4}')
echo "kept_run_check: the kept run's first call played at ${rms} dB RMS"
awk -v r="$rms" 'BEGIN { exit !(r != "" && r != "-inf" && r > -45) }' \
  || fail "the kept run's call was not heard"
