#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The contest window as an operator meets it: a real window under Xvfb, real
# sound through the private PulseAudio server. Opens the window with Ctrl+T,
# presses F1, waits for callers, types the first caller's call as the
# session's own record has it, Enter, its number, Enter; works three QSOs (the
# second with the call wrong by one character), lets the one-minute clock run
# out, and checks the verdicts shown, the history record, the Cabrillo file
# and the time from F1 to the first sample of CQ on the monitor. A third QSO
# is worked when the clock leaves time for it. Keeps
# screenshots. Needs PULSE_SERVER (scripts/pulse-start.sh).
#   contest_check.sh BUILD_DIR ARTIFACT_DIR
set -euo pipefail
source "$(dirname "$0")/../support/real_use.sh"
check_begin contest_check "$1" "$2"

cp "$build/bin/voxhive" "$work/"
"$build/bin/voxhive-calls" --count 8 --seed 3 --folder "$work" >/dev/null
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
export VOXHIVE_CONTEST_TIMELINE="$work/timeline.tsv" VOXHIVE_CONTEST_SEED=12
mkdir -p "$XDG_CONFIG_HOME/voxhive"
printf 'mycall=DL1ABC\nmode=pileup\nminutes=1\nactivity=5\nssb=1\nqsb=0\ndrift=0\nnoise=0\nmonitor=-6\n' \
  >"$XDG_CONFIG_HOME/voxhive/contest.conf"

start_display 1600x900
start_voxhive
open_contest_window

parec --device=voxhive_null.monitor --rate=11025 --channels=1 --format=s16le --raw \
  --latency-msec=10 >"$work/heard.raw" &
pids+=($!)
for _ in $(seq 1 300); do [ "$(stat -c %s "$work/heard.raw")" -ge 4410 ] && break; sleep 0.01; done
t0=$(date +%s.%N)
n0=$(stat -c %s "$work/heard.raw")
sleep 0.3
tkey=$(date +%s.%N)
xdotool key F1                                                   # starts the session and calls CQ
import -window root "$artifacts/contest-check-start.png" &

now_sample() { python3 -c "import time; print(int((time.time() - $tkey) * 11025))"; }
# The first row of the record from sample $1 on that matches the awk test $2;
# prints "start end who text" once it is there and over.
wait_row() {
  local from=$1 test=$2 tries=${3:-400} row
  for _ in $(seq 1 "$tries"); do
    row=$(awk -F'\t' -v from="$from" "NR > 1 && \$1 >= from && ($test) { print \$1, \$2, \$3, \$4; exit }" \
      "$VOXHIVE_CONTEST_TIMELINE" 2>/dev/null || true)
    if [ -n "$row" ]; then
      local end=${row#* }; end=${end%% *}
      while [ "$(now_sample)" -lt $((end + 1500)) ]; do sleep 0.05; done
      echo "$row"
      return 0
    fi
    sleep 0.1
  done
  [ "$tries" -lt 400 ] && return 1
  cp "$VOXHIVE_CONTEST_TIMELINE" "$artifacts/contest-check-timeline.tsv" 2>/dev/null || true
  fail "no row with $test from sample $from in the record"
}

worked=" "
logged=()
qso() {
  local wrong=$1 optional=${2:-0} from row call typed nr sent answered=0
  # A caller that called over the exchange did not hear it, and one that has
  # called its last time leaves: then the next one.
  for _ in 1 2 3 4; do
    from=$(now_sample)
    if [ "$optional" = 1 ]; then
      row=$(wait_row "$from" "\$3 != \"operator\" && \$3 == \$4 && index(\"$worked\", \" \" \$3 \" \") == 0" 150) ||
        break
    else
      row=$(wait_row "$from" "\$3 != \"operator\" && \$3 == \$4 && index(\"$worked\", \" \" \$3 \" \") == 0")
    fi
    call=$(echo "$row" | awk '{print $3}')
    worked="$worked$call "
    typed=$call
    if [ "$wrong" = 1 ]; then
      last=${call: -1}
      if [ "$last" = Q ]; then typed="${call%?}R"; else typed="${call%?}Q"; fi
    fi
    xdotool type --delay 10 "$(echo "$typed" | tr A-Z a-z)"
    sent=$(now_sample)
    xdotool key Return                                            # the exchange
    answered=0
    # The exchange takes about four seconds, the answer as long again.
    if row=$(wait_row "$sent" "\$3 == \"$call\" && index(\$4, \"59 \") > 0" 110); then
      answered=1
      break
    fi
    echo "contest_check: $call did not answer; the next caller"
    # Once the clock has run out, F1 would start the next session.
    [[ "$(xdotool getwindowname "$contest")" == *"score"* ]] && break
    xdotool key alt+w F1                                          # wipe, and CQ again
  done
  if [ "$answered" != 1 ]; then
    [ "$optional" = 1 ] && { echo "contest_check: no third QSO before the clock ran out"; return 0; }
    fail "no caller answered the exchange"
  fi
  nr=${row##* }
  xdotool type --delay 40 "$nr"
  xdotool key Return                                              # logged, and TU
  logged+=("$typed $nr ($call)")
  if [ "$wrong" = 1 ]; then busted_typed=$typed; busted_call=$call; fi
  sleep 0.5
}

qso 0
qso 1
import -window root "$artifacts/contest-check-running.png"
qso 0 1                                                           # if the clock leaves time
echo "contest_check: logged ${logged[*]}"

# The clock runs out.
for _ in $(seq 1 900); do
  title=$(xdotool getwindowname "$contest")
  [[ "$title" == *"score"* ]] && break
  sleep 0.1
done
echo "contest_check: window says: $title"
import -window root "$artifacts/contest-check-result.png"
# A QSO still going out when the clock ran out is not in the log: the check
# holds the window to the QSOs logged, the busted one of them not verified.
n=$(echo "$title" | sed -n 's/.*(\([0-9]*\) of \([0-9]*\) QSOs verified).*/\2/p')
v=$(echo "$title" | sed -n 's/.*(\([0-9]*\) of \([0-9]*\) QSOs verified).*/\1/p')
# One logged in the last seconds may miss its TU: then it is nil too.
[ -n "$n" ] && [ "$n" -ge 2 ] && [ "$v" -ge 1 ] && [ "$v" -le $((n - 1)) ] ||
  fail "unexpected result: $title"

# The Cabrillo file, through "Save log..." (Ctrl+S).
xdotool windowactivate --sync "$contest" 2>/dev/null || xdotool windowfocus --sync "$contest"
xdotool key ctrl+s
sleep 1
xdotool key ctrl+a
xdotool type --delay 20 "$work/DL1ABC.log"
xdotool key Return
for _ in $(seq 1 50); do [ -f "$work/DL1ABC.log" ] && break; sleep 0.1; done
[ -f "$work/DL1ABC.log" ] || fail "no Cabrillo file written"
cp "$work/DL1ABC.log" "$artifacts/contest-check.log"
grep -q '^START-OF-LOG: 3.0' "$work/DL1ABC.log" || fail "not a Cabrillo file"
[ "$(grep -c '^QSO:' "$work/DL1ABC.log")" -eq "$n" ] || fail "expected $n QSO lines"

# The history record.
history="$XDG_DATA_HOME/voxhive/contest-history.jsonl"
[ -f "$history" ] || fail "no history file"
[ "$(wc -l <"$history")" -eq 1 ] || fail "expected one history record"
cp "$history" "$artifacts/contest-check-history.jsonl"
summary=$(jq -c '.summary | [.qsos, .verified]' "$history")
[ "$summary" = "[$n,$v]" ] || fail "history summary $summary"
jq -e --arg logged "$busted_typed" --arg station "$busted_call" \
  '.busted | any(.logged == $logged and .station == $station)' "$history" >/dev/null ||
  fail "the busted call is not in the history: $(jq -c .busted "$history")"
xdotool key alt+h
sleep 0.5
import -window root "$artifacts/contest-check-history.png"

# The time from F1 to the first sample of CQ on the monitor.
cp "$work/heard.raw" "$artifacts/contest-check-heard.raw"
python3 - "$work/heard.raw" "$t0" "$n0" "$tkey" <<'PY'
import struct, sys
path, t0, n0, tkey = sys.argv[1], float(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
data = open(path, 'rb').read()
samples = struct.unpack('<%dh' % (len(data) // 2), data[: len(data) // 2 * 2])
key = n0 // 2 + int((tkey - t0) * 11025)
onset = next((i for i in range(max(0, key - 550), len(samples)) if abs(samples[i]) > 1500), None)
if onset is None:
    sys.exit('contest_check: no CQ heard after F1')
delay = (onset - key) / 11025.0
# This F1 also starts the session (the speech engines, the call files, a new
# sound stream); the key-to-sound time within a session is the output's
# sound test (CContestOutputSound).
print('contest_check: F1 (starting the session) to the first sample of CQ: %.0f ms'
      % (delay * 1000))
if not 0 <= delay <= 1.0:
    sys.exit('contest_check: key to sound %.0f ms' % (delay * 1000))
PY

xdotool windowfocus --sync "$window" key Escape                  # close the program
