#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The X server killed under the running program, as a closed remote session
# or a crashed server would end it: the program must end with status 1, not
# by a signal, having kept what a close keeps: the run that was playing is
# in the copy history, the receiver's setting changed just before is saved.
# Then a contest session with QSOs logged, whose record must be in the
# contest history as Stop would have written it; and once more with the
# window idle. Needs PULSE_SERVER.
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
  wait_app_end "its display went"
  [ "$status" -lt 128 ] || fail "the program ended by signal $((status - 128))"
  [ "$status" -eq 1 ] || fail "the program ended with status $status, not 1"
}

# 1. A pileup running, calls copied, the receiver just tuned.
start_display 1280x800
xserver=${pids[-1]}
start_voxhive
start_pileup_with_sheet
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

# 2. A contest session running in its window, two QSOs worked from its keys,
# one caller at a time.
export VOXHIVE_CONTEST_TIMELINE="$work/timeline.tsv" VOXHIVE_CONTEST_SEED=12
mkdir -p "$XDG_CONFIG_HOME/voxhive"
printf 'mycall=DL1ABC\nmode=single\nminutes=5\nactivity=3\nssb=1\nqsb=0\ndrift=0\nnoise=0\n' \
  >"$XDG_CONFIG_HOME/voxhive/contest.conf"
start_display 1600x900
xserver=${pids[-1]}
start_voxhive
open_contest_window
xdotool key F1 # starts the session and calls CQ
# The session's clock: its record appears with its first CQ, a little after
# the session's start, so this clock runs behind the session's.
wait_session_start
tstart=$(date +%s.%N)
cq=$(awk -F'\t' 'NR == 2 { print $1 }' "$VOXHIVE_CONTEST_TIMELINE")
now_sample() { python3 -c "import time; print($cq + int((time.time() - $tstart) * 11025))"; }
# The first row of the session's record from sample $1 on that matches the
# awk test $2, once it has been said: "start end who text".
wait_row() {
  local row end
  for _ in $(seq 1 "${3:-300}"); do
    row=$(awk -F'\t' -v from="$1" "NR > 1 && \$1 >= from && ($2) { print \$1, \$2, \$3, \$4; exit }" \
      "$VOXHIVE_CONTEST_TIMELINE" 2>/dev/null || true)
    if [ -n "$row" ]; then
      end=${row#* }; end=${end%% *}
      while [ "$(now_sample)" -lt $((end + 1500)) ]; do sleep 0.05; done
      echo "$row"
      return 0
    fi
    sleep 0.1
  done
  return 1
}
worked=" "
qsos=0
for _ in $(seq 1 6); do
  [ "$qsos" -eq 2 ] && break
  row=$(wait_row "$(now_sample)" "\$3 != \"operator\" && \$3 == \$4 && index(\"$worked\", \" \" \$3 \" \") == 0") ||
    { cp "$VOXHIVE_CONTEST_TIMELINE" "$artifacts/lost-display-timeline.tsv" 2>/dev/null; fail "no caller heard"; }
  call=$(echo "$row" | awk '{print $3}')
  xdotool type --delay 10 "$(echo "$call" | tr A-Z a-z)"
  sent=$(now_sample)
  xdotool key Return # the exchange
  if ! row=$(wait_row "$sent" "\$3 == \"$call\" && index(\$4, \"59 \") > 0" 110); then
    xdotool key alt+w F1 # it called over the exchange: wipe, and CQ again
    continue
  fi
  xdotool type --delay 40 "${row##* }"
  xdotool key Return # logged, and TU
  # Only a caller logged is left out after: one that called over the exchange
  # on a slow machine calls again, and in single mode he is the only one.
  worked="$worked$call "
  qsos=$((qsos + 1))
done
[ "$qsos" -eq 2 ] || fail "only $qsos QSOs worked"
# The display goes while the last TU is still going out.
sleep 0.5
lose_display
history="$XDG_DATA_HOME/voxhive/contest-history.jsonl"
[ -f "$history" ] || fail "the contest session was not recorded in the history"
[ "$(wc -l <"$history")" -eq 1 ] || fail "expected one contest history record"
summary=$(jq -c '.summary | [.qsos, .verified]' "$history")
[ "$summary" = "[2,2]" ] || fail "the contest history has $summary as [QSOs, verified], not [2,2]"
unset VOXHIVE_CONTEST_TIMELINE VOXHIVE_CONTEST_SEED
echo "lost_display_check: a contest session: status 1, its record with both QSOs kept"

# 3. The window idle.
start_display 1280x800
xserver=${pids[-1]}
start_voxhive
sleep 0.5
lose_display
echo "lost_display_check: an idle window: status 1"
