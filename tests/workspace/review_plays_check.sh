#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Review playback as a user hears it: a real window under Xvfb, the private
# PulseAudio server's monitor recorded. Plays a pileup, stops it, then presses
# Play five times in a row on the review list (the soak run: ten), alone and
# then "as it sat in the mix", and measures on the monitor how long after each
# press the sound began (the sound's own quiet start taken off), each after the
# one before ended. The recorder gets the monitor's sound a fixed latency late,
# so each Play is measured against the quickest: none may begin more than a
# second after it, nor the median Play more than 75 ms (a Play that waits for
# the device before it to close is about 100 ms late every time); the soak run
# holds every Play to 100 ms.
# Needs PULSE_SERVER (scripts/pulse-start.sh).
#   review_plays_check.sh BUILD_DIR ARTIFACT_DIR
set -euo pipefail
source "$(dirname "$0")/../support/real_use.sh"
check_begin review_plays_check "$1" "$2"

cp "$build/bin/voxhive" "$work/"
"$build/bin/voxhive-calls" --count 8 --seed 11 --folder "$work" >/dev/null 2>&1
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
start_display 1366x768
start_voxhive
xdotool mousemove --window "$window" $(at 165 30) click 1      # QSB off: no fade at a call's start
xdotool mousemove --window "$window" $(at 16 10) click 1       # Start
sleep 6
xdotool mousemove --window "$window" $(at 38 10) click 1       # Stop
sleep 1.5
xdotool windowfocus --sync "$window" key ctrl+j
review=$(xdotool search --sync --onlyvisible --name '^Review run$' | head -1)
[ -n "$review" ] || fail "the shortcut did not open the review list"
run=$(ls -d "$XDG_DATA_HOME"/voxhive/runs/voxhive-run-* 2>/dev/null | tail -1)
[ -n "$run" ] || fail "the stopped run was not kept"

# The list's Play buttons: first column, rows of 22 pixels under the header.
if soak_run; then rows=(4 5 6 7 8 4 5 6 7 8) most=100; else rows=(4 5 6 7 8) most=1000; fi
# How long each listed call sounds, in the list's order, from the kept record.
lengths=($(awk -F'\t' '$1 == "sound" && $5 == 0 {print $2, $8}' "$run/record.tsv" | sort -n \
  | awk '{printf "%.2f ", $2 / 11025}'))
press_ten() {  # $1: alone or mix; $2: seconds the clip lasts beyond the call
  for r in "${rows[@]}"; do
    xdotool mousemove --window "$review" 33 $(( 65 + 22 * r )) click 1
    echo "$1 $r $(date +%s.%N)" >>"$work/presses.txt"
    sleep "$(awk -v a="${lengths[$r]}" -v b="$2" 'BEGIN { print a + b + 0.7 }')"
  done
}
# Each stretch of the recording is stamped with the time it arrived: the
# presses are placed on the recording by those stamps.
mkfifo "$work/monitor"
parec --device=voxhive_null.monitor --rate=11025 --channels=1 --format=s16le --raw \
  --latency-msec=10 >"$work/monitor" &
recorder=$!
pids+=($recorder)
python3 -u -c '
import sys, time
out = open(sys.argv[1], "wb"); stamps = open(sys.argv[2], "w"); total = 0
while True:
    chunk = sys.stdin.buffer.read1(4096)
    if not chunk:
        break
    total += len(chunk); out.write(chunk); out.flush()
    stamps.write(f"{total} {time.time():.6f}\n"); stamps.flush()
' "$work/heard.raw" "$work/stamps.txt" <"$work/monitor" &
stamper=$!
sleep 0.5
press_ten alone 0
xdotool windowfocus --sync "$review" key alt+m                 # as it sat in the mix
sleep 0.3
press_ten mix 2
sleep 0.5
kill "$recorder" 2>/dev/null || true
wait "$stamper" 2>/dev/null || true
import -window root "$artifacts/review-plays.png"

python3 - "$work/heard.raw" "$work/presses.txt" "$work/stamps.txt" "$run" "$work" "$most" <<'PY' || fail "late Plays"
import array, bisect, os, statistics, sys
heard_path, presses_path, stamps_path, run, calls = sys.argv[1:6]
most = float(sys.argv[6])
rate, threshold = 11025, 400
heard = array.array('h', open(heard_path, 'rb').read())
# The sample heard at a time: the last sample of a stretch arrived with it.
stamps = [(float(t), int(b) // 2) for b, t in (l.split() for l in open(stamps_path))]
stamp_times = [t for t, _ in stamps]
def sample_at(when):
    i = min(max(bisect.bisect_left(stamp_times, when), 0), len(stamps) - 1)
    t, end = stamps[i]
    return int(end - (t - when) * rate)

def wave(path):
    data = open(path, 'rb').read()
    at = data.find(b'data')
    return array.array('h', data[at + 8:])

def onset(samples, begin=0, end=None):
    end = len(samples) if end is None else min(end, len(samples))
    for i in range(max(0, begin), end):
        if abs(samples[i]) > threshold:
            return i
    return None

mix = wave(os.path.join(run, 'mix.wav'))
info = dict(l.split(' ', 1) for l in open(os.path.join(run, 'run.txt')).read().splitlines())
mix_from = int(info['mix_from'])
calls_in_order = []
for line in open(os.path.join(run, 'record.tsv')).read().splitlines()[1:]:
    f = line.split('\t')
    if f[0] == 'sound' and f[4] == '0':
        calls_in_order.append((int(f[1]), int(f[3]), int(f[7]), f[14]))
calls_in_order.sort()
late = 0
delays = []
for line in open(presses_path):
    mode, row, when = line.split()
    number, start, samples, name = calls_in_order[int(row)]
    at = sample_at(float(when))
    if mode == 'alone':
        # The call's own quiet start is no delay.
        own = onset(wave(os.path.join(calls, name)))
    else:
        # The mix around the call, from a second before it.
        clip_from = max(0, start - rate) - mix_from
        own = onset(mix, clip_from, clip_from + samples + 2 * rate)
        own = None if own is None else own - clip_from
    # The press is placed on the recording to within a few hundredths of a
    # second: the onset is looked for from a little before it, once the
    # sound before has ended.
    early = rate * 15 // 100
    got = onset(heard, at - early, at + 3 * rate)
    if any(abs(x) > threshold for x in heard[max(0, at - 3 * early):at - early]):
        print(f"{mode} call {number}: the sound before still played"); late += 1; continue
    if own is None or got is None:
        print(f"{mode} call {number}: not heard"); late += 1; continue
    delays.append((mode, number, name, (got - at - own) * 1000 / rate))
# The stamps are when the recorder got the sound, which the monitor hands on
# late by its own latency: every press is measured against the quickest one.
quickest = min(d for *_, d in delays) if delays else 0
for mode, number, name, d in delays:
    print(f"{mode} call {number} {name}: began {d - quickest:.0f} ms after the quickest "
          f"Play ({d:.0f} ms by the recorder's clock)")
    late += d - quickest > most
median = statistics.median(d - quickest for *_, d in delays) if delays else 0
worst = max(d - quickest for *_, d in delays) if delays else 0
print(f"{len(delays)} Plays: the median began {median:.0f} ms and the latest {worst:.0f} ms "
      f"after the quickest (bounds: {most:.0f} ms each, 75 ms the median)")
late += median > 75
sys.exit(1 if late else 0)
PY
