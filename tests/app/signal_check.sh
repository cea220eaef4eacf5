#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SIGTERM, SIGINT and SIGHUP under the running program end it as a close
# does, with status 128 and the signal's number: the run that was playing is
# kept and in the copy history, the receiver's setting changed just before is
# saved. A contest session running is recorded in the contest history, when
# a signal ends the program and when its main window is closed. Needs
# PULSE_SERVER.
#   signal_check.sh BUILD_DIR ARTIFACT_DIR
set -euo pipefail
source "$(dirname "$0")/../support/real_use.sh"
check_begin signal_check "$1" "$2"

cp "$build/bin/voxhive" "$work/"
"$build/bin/voxhive-calls" --count 4 --seed 5 --folder "$work" >/dev/null
mapfile -t calls < <(cd "$work" && for f in *.WAV; do echo "${f%.WAV}"; done)

number=0
for signal in TERM INT HUP; do
  number=$((number + 1))
  export XDG_DATA_HOME="$work/data$number" XDG_CONFIG_HOME="$work/config$number"
  start_display 1280x800
  start_voxhive
  start_pileup_with_sheet
  xdotool type --delay 40 "${calls[0]}"
  xdotool key Return
  xdotool windowfocus --sync "$window" key ctrl+r
  receiver=$(xdotool search --sync --onlyvisible --name '^Receiver' | head -1)
  # The setting is saved 400 ms after the change: the signal comes before.
  xdotool windowfocus --sync "$receiver" key Up
  sleep 0.1
  kill -"$signal" "$app"
  wait_app_end "SIG$signal"
  want=$((128 + $(kill -l "$signal")))
  [ "$status" -eq "$want" ] || fail "SIG$signal: the program ended with status $status, not $want"
  history="$XDG_DATA_HOME/voxhive/copy-history.jsonl"
  [ -f "$history" ] || fail "SIG$signal: the run was not recorded in the history"
  copied=$(jq -r '.summary.copied' "$history")
  [ "$copied" -eq 1 ] || fail "SIG$signal: the history has $copied entries, not 1"
  compgen -G "$XDG_DATA_HOME/voxhive/runs/voxhive-run-*/mix.wav" >/dev/null ||
    fail "SIG$signal: the run was not kept"
  settings="$XDG_CONFIG_HOME/voxhive/receiver.conf"
  grep -qx 'rit=10' "$settings" 2>/dev/null ||
    fail "SIG$signal: the receiver's RIT was not saved: $(cat "$settings" 2>&1)"
  stop_display
  echo "signal_check: SIG$signal in a pileup: status $status, the run, its record and the receiver kept"
done

# A menu open runs a loop of its own: the signal still ends the program.
number=$((number + 1))
export XDG_DATA_HOME="$work/data$number" XDG_CONFIG_HOME="$work/config$number"
start_display 1280x800
start_voxhive
xdotool windowfocus --sync "$window" key Menu
sleep 0.5
kill -TERM "$app"
wait_app_end "SIGTERM with the window menu open"
[ "$status" -eq 143 ] || fail "SIGTERM with the window menu open: status $status, not 143"
stop_display
echo "signal_check: SIGTERM with the window menu open: status $status"

# A contest session, ended by SIGTERM and then by closing the main window.
for how in signal close; do
  number=$((number + 1))
  export XDG_DATA_HOME="$work/data$number" XDG_CONFIG_HOME="$work/config$number"
  export VOXHIVE_CONTEST_TIMELINE="$work/timeline$number.tsv" VOXHIVE_CONTEST_SEED=12
  mkdir -p "$XDG_CONFIG_HOME/voxhive"
  printf 'mycall=DL1ABC\nmode=single\nminutes=5\n' >"$XDG_CONFIG_HOME/voxhive/contest.conf"
  start_display 1600x900
  start_voxhive
  open_contest_window
  xdotool key F1 # starts the session and calls CQ
  wait_session_start
  sleep 1
  if [ "$how" = signal ]; then
    kill -TERM "$app"
  else
    xdotool windowfocus --sync "$window" key Escape # the main window's close
  fi
  wait_app_end "the $how"
  history="$XDG_DATA_HOME/voxhive/contest-history.jsonl"
  [ -f "$history" ] || fail "$how: the contest session was not recorded in the history"
  [ "$(wc -l <"$history")" -eq 1 ] || fail "$how: expected one contest history record"
  stop_display
  echo "signal_check: a contest session ended by the $how: status $status, its record kept"
done
unset VOXHIVE_CONTEST_TIMELINE VOXHIVE_CONTEST_SEED
