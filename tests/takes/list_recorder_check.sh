#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Recording a call list as a user does it: the real window under Xvfb, the
# real recorder through the private PulseAudio server. Enters "Record a call
# list..." from the window menu, picks a list of two calls in the file dialog,
# and for each holds the Record button while a tone plays into the server,
# plays the take with Tab (heard on the null sink) and saves it with Enter.
# (Space is held by the widget tests: a key held through XTest under Xvfb
# comes with auto-repeat releases that are not always marked as such.) Then checks the
# two files (trimmed, -6 dBFS peak), that the window is itself again, and
# keeps screenshots. Needs PULSE_SERVER (scripts/pulse-start.sh).
#   list_recorder_check.sh BUILD_DIR ARTIFACT_DIR
set -euo pipefail
source "$(dirname "$0")/../support/real_use.sh"
check_begin list_recorder_check "$1" "$2"

cp "$build/bin/voxhive" "$work/"
"$build/bin/voxhive-calls" --count 3 --seed 5 --folder "$work" >/dev/null
printf '# two calls\nK1ABC\ng4xyz/p\n' >"$work/list.txt"
# The "call": 0.6 s of 700 Hz at -12 dBFS; the room: hiss at about -65 dBFS,
# played all along (an idle null sink's monitor hands the recorder nothing).
sox -n -r 11025 -c 1 -b 16 -e signed "$work/tone.raw" synth 0.6 sine 700 vol 0.25
sox -n -r 11025 -c 1 -b 16 -e signed "$work/room.raw" synth 100 whitenoise vol 0.001
pacat --rate=11025 --channels=1 --format=s16le --latency-msec=20 "$work/room.raw" &
pids+=($!)

start_display 800x600

start_voxhive
waittitle() {  # waits for a window title; fails after 10 s
  for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  import -window root "$artifacts/list-recorder-stuck.png" || true
  fail "no window titled $1"
}

# The window menu is the window's context menu; its item by its mnemonic.
xdotool mousemove --window "$window" 200 100 click 3
sleep 0.5
xdotool key l
waittitle '^Record a call list$'
sleep 0.3
xdotool type --delay 20 "$work/list.txt"
xdotool key Return
waittitle '^Voxhive - 1 of 2$'
import -window root "$artifacts/list-recorder-1-of-2.png"

take() {  # title now, title after
  xdotool windowfocus --sync "$window"
  xdotool mousemove --window "$window" $(at 60 10) mousedown 1   # Record, held
  # The capture takes a moment to start (its stream shows on the server);
  # the call comes a little after it has.
  for _ in $(seq 1 100); do
    [ -n "$(pactl list short source-outputs 2>/dev/null)" ] && break
    sleep 0.05
  done
  sleep 0.5
  pacat --rate=11025 --channels=1 --format=s16le --latency-msec=20 "$work/tone.raw"
  sleep 0.5
  xdotool mouseup 1
  sleep 0.5
  parec --device=voxhive_null.monitor --rate=11025 --channels=1 --format=s16le --raw \
    --latency-msec=20 >"$work/heard.raw" &
  local rec=$!
  sleep 0.5
  xdotool key Tab
  sleep 3.5
  kill $rec 2>/dev/null || true
  wait $rec 2>/dev/null || true
  local level
  level=$(sox -t raw -r 11025 -e signed -b 16 -c 1 "$work/heard.raw" -n stats 2>&1 \
    | awk '/Pk lev dB/ {print $4}')
  echo "list_recorder_check: take of $1 played back at a peak of ${level} dB"
  awk -v l="$level" 'BEGIN { exit !(l != "" && l != "-inf" && l > -20) }' \
    || fail "the take of $1 was not heard on Tab"
  cp "$work/tempwav.tmp" "$artifacts/list-recorder-take-${1%%/*}.wav" 2>/dev/null || true
  xdotool key Return
}
take K1ABC
waittitle '^Voxhive - 2 of 2$'
take G4XYZ/P
# The end of the list is told in a box; the window is itself again.
sleep 0.5
import -window root "$artifacts/list-recorder-done.png"
xdotool key Return
waittitle '^Voxhive$'

for f in K1ABC.WAV G4XYZP.WAV; do
  [ -f "$work/$f" ] || fail "$f was not saved"
  length=$(soxi -D "$work/$f")
  peak=$(sox "$work/$f" -n stats 2>&1 | awk '/Pk lev dB/ {print $4}')
  echo "list_recorder_check: $f: ${length} s, peak ${peak} dB"
  # 0.6 s of tone and a tenth of a second on each side.
  awk -v d="$length" 'BEGIN { exit !(d > 0.7 && d < 0.9) }' || fail "$f is $length s long"
  awk -v p="$peak" 'BEGIN { exit !(p > -6.1 && p < -5.9) }' || fail "$f peaks at $peak dB"
  cp "$work/$f" "$artifacts/list-recorder-$f"
done

# Escape closes the window again, as it does outside the mode.
xdotool windowfocus --sync "$window" key Escape
for _ in $(seq 1 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then fail "Escape did not close the window after the list"; fi
echo "list_recorder_check: passed"
