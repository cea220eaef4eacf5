#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The receiver as a user meets it: a real window under Xvfb, real sound through
# the private PulseAudio server. One steady 1000 Hz call plays (SSB and QSB
# off, so it stays on 1000 Hz); the receiver window is opened with Ctrl+R and
# the RIT moved up 500 Hz with Page Up; the tone must be heard moving within
# 0.2 s and settle at 1500 Hz. Needs PULSE_SERVER (scripts/pulse-start.sh).
#   receiver_real_use_check.sh BUILD_DIR ARTIFACT_DIR
set -euo pipefail
source "$(dirname "$0")/../support/real_use.sh"
check_begin receiver_real_use_check "$1" "$2"

cp "$build/bin/voxhive" "$work/"
sox -n -r 11025 -b 16 -c 1 "$work/TONE.wav" synth 9 sine 1000 vol 0.5
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data

start_display 800x600

start_voxhive

xdotool mousemove --window "$window" $(at 166 15) click 1      # SSB off
xdotool mousemove --window "$window" $(at 166 30) click 1      # QSB off
parec --device=voxhive_null.monitor --rate=11025 --channels=1 --format=s16le --raw \
  --latency-msec=10 >"$work/heard.raw" &
pids+=($!)
sleep 0.3
xdotool mousemove --window "$window" $(at 16 10) click 1       # Start
sleep 2.5
xdotool windowfocus --sync "$window" key ctrl+r
receiver=$(xdotool search --sync --onlyvisible --name '^Receiver$' | head -1)
xdotool windowfocus --sync "$receiver"
sleep 1
# Where the recording is when the RIT moves.
moved_at=$(( $(stat -c %s "$work/heard.raw") / 2 ))
xdotool key --window "$receiver" --delay 1 Prior Prior Prior Prior Prior
sleep 1.5
import -window root "$artifacts/receiver-window.png"
xdotool mousemove --window "$window" $(at 38 10) click 1       # Stop
sleep 0.3
kill "${pids[2]}" 2>/dev/null || true
cp "$work/heard.raw" "$artifacts/receiver-heard.raw"
cp "$work/config/voxhive/receiver.conf" "$artifacts/receiver.conf" 2>/dev/null || true

python3 - "$work/heard.raw" "$moved_at" <<'PY'
import math, struct, sys
data = open(sys.argv[1], 'rb').read()
x = struct.unpack('<%dh' % (len(data) // 2), data[:len(data) // 2 * 2])
moved = int(sys.argv[2])
rate, win = 11025, 220  # 20 ms windows

def power(seg, hz):
    # Goertzel at hz
    k = 2 * math.cos(2 * math.pi * hz / rate)
    s1 = s2 = 0.0
    for v in seg:
        s1, s2 = v + k * s1 - s2, s1
    return s1 * s1 + s2 * s2 - k * s1 * s2

def peak(seg):
    # The strongest of 900..1600 Hz in 10 Hz steps.
    return max(range(900, 1610, 10), key=lambda f: power(seg, f))

before = [peak(x[i:i + win]) for i in range(moved - 5 * win, moved, win)]
if not all(abs(f - 1000) <= 20 for f in before):
    print("receiver_real_use_check: not a steady 1000 Hz before the move:", before)
    sys.exit(1)
first = None
for i in range(moved, min(len(x) - win, moved + rate), win // 4):
    if peak(x[i:i + win]) >= 1100:
        first = i + win
        break
if first is None:
    print("receiver_real_use_check: the tone did not move")
    sys.exit(1)
delay = (first - moved) / rate
settled = peak(x[moved + rate - win:moved + rate])
print("receiver_real_use_check: tone moved %.3f s after the key, settled at %d Hz" % (delay, settled))
sys.exit(0 if delay <= 0.2 and abs(settled - 1500) <= 10 else 1)
PY
