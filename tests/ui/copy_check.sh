#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The copy check as a user meets it: a real window under Xvfb, real sound
# through the private PulseAudio server. Opens the copy sheet with its
# shortcut, starts a pileup of four stations over four calls, types into the
# sheet while it plays (two right, one busted, one phantom), stops, and checks
# the result shown and the history record. Keeps screenshots.
# Needs PULSE_SERVER (scripts/pulse-start.sh).
#   copy_check.sh BUILD_DIR ARTIFACT_DIR
set -euo pipefail
source "$(dirname "$0")/../support/real_use.sh"
check_begin copy_check "$1" "$2"

# The call folder is the program's own folder; the history goes to a data folder of its own.
cp "$build/bin/voxhive" "$work/"
"$build/bin/voxhive-calls" --count 4 --seed 5 --folder "$work" >/dev/null
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mapfile -t calls < <(cd "$work" && shopt -s nocaseglob && for f in *.wav; do echo "${f%????}"; done \
  | tr a-z A-Z)
[ ${#calls[@]} -eq 4 ] || fail "expected 4 call files, got ${#calls[@]}"
# One right call busted: its last character changed.
busted=${calls[2]}
last=${busted: -1}
if [ "$last" = A ]; then busted="${busted%?}B"; else busted="${busted%?}A"; fi
entries=("${calls[0]}" "${calls[1]}" "$busted" "XX9XXXXX")

start_display 1280x800

start_voxhive

xdotool windowfocus --sync "$window" key ctrl+k
sheet=$(xdotool search --sync --onlyvisible --name '^Copy sheet' | head -1)
[ -n "$sheet" ] || fail "the shortcut did not open the copy sheet"

parec --device=voxhive_null.monitor --rate=11025 --channels=1 --format=s16le --raw \
  --latency-msec=20 >"$work/heard.raw" &
recorder=$!
pids+=($recorder)
sleep 0.5
xdotool mousemove --window "$window" $(at 16 10) click 1       # Start
sleep 3
xdotool windowactivate --sync "$sheet" 2>/dev/null || xdotool windowfocus --sync "$sheet"
for entry in "${entries[@]}"; do
  xdotool type --delay 60 "$entry"
  xdotool key Return
  sleep 0.3
done
import -window root "$artifacts/copy-check-running.png"
xdotool mousemove --window "$window" $(at 38 10) click 1       # Stop
sleep 1
kill "$recorder" 2>/dev/null || true
import -window root "$artifacts/copy-check-result.png"
xdotool windowactivate --sync "$sheet" 2>/dev/null || xdotool windowfocus --sync "$sheet"
xdotool key alt+h                                               # the History tab
sleep 0.5
import -window root "$artifacts/copy-check-history.png"

# The result shown: the sheet's title carries the accuracy.
title=$(xdotool getwindowname "$sheet")
echo "copy_check: sheet says: $title"
[[ "$title" == *"accuracy 50% (2 of 4 played copied)"* ]] || fail "unexpected result: $title"

# The history record.
history="$XDG_DATA_HOME/voxhive/copy-history.jsonl"
[ -f "$history" ] || fail "no history file"
[ "$(wc -l <"$history")" -eq 1 ] || fail "expected one history record"
cp "$history" "$artifacts/copy-check-history.jsonl"
summary=$(jq -c '.summary | [.played, .copied, .correct, .busted, .phantom, .dupes, .missed]' "$history")
[ "$summary" = "[4,4,2,1,1,0,1]" ] || fail "history summary $summary"
confusions=$(jq -c '.confusions | length' "$history")
[ "$confusions" -eq 1 ] || fail "history confusions: $(jq -c .confusions "$history")"
# The command-line tool scores the same entries the same way.
printf '%s\n' "${calls[@]}" >"$work/played.txt"
printf '%s\n' "${entries[@]}" >"$work/copied.txt"
tool=$("$build/bin/voxhive-score" --json "$work/played.txt" "$work/copied.txt" \
  | jq -c '[.played, .copied, .correct, .busted, .phantom, .dupes, .missed]')
[ "$tool" = "$summary" ] || fail "voxhive-score says $tool, the sheet $summary"

xdotool windowfocus --sync "$window" key Escape                 # close
for _ in $(seq 1 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then fail "Escape did not close the window"; fi

rms=$(sox -t raw -r 11025 -e signed -b 16 -c 1 "$work/heard.raw" -n trim 1.5 2 stats 2>&1 \
  | awk '/RMS lev dB/ {print $4}')
echo "copy_check: RMS level ${rms} dB over 1.5..3.5 s"
awk -v r="$rms" 'BEGIN { exit !(r != "" && r != "-inf" && r > -45) }' || fail "no pileup heard"
