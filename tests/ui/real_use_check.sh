#!/usr/bin/env bash
# The program as a user meets it: a real window under Xvfb, real sound through
# the private PulseAudio server. Starts voxhive in a folder of call files,
# clicks Start, records the null sink's monitor, clicks Stop, closes it with
# Escape, and keeps a screenshot. Needs PULSE_SERVER (scripts/pulse-start.sh).
#   real_use_check.sh BUILD_DIR ARTIFACT_DIR
set -euo pipefail
build=$1
artifacts=$2
mkdir -p "$artifacts"
[ -n "${PULSE_SERVER:-}" ] || { echo "real_use_check: PULSE_SERVER is not set" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The call folder is the program's own folder.
cp "$build/bin/voxhive" "$work/"
"$build/bin/voxhive-calls" --count 12 --seed 5 --folder "$work" >/dev/null

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

"$work/voxhive" >"$work/voxhive.log" 2>&1 &
app=$!
pids+=($app)
window=$(xdotool search --sync --onlyvisible --name '^Voxhive$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
# Dialog units to pixels from the window's size (239 x 65 units).
at() { echo $(( $1 * WIDTH / 239 )) $(( $2 * HEIGHT / 65 )); }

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
