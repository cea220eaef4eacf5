#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts a private PulseAudio server with a null sink as its default sink (its
# monitor is the default source), for tests that play and record real sound.
# Prints the environment lines to eval; clients find the server by PULSE_SERVER.
#   eval "$(scripts/pulse-start.sh [DIR])"    ...    scripts/pulse-stop.sh [DIR]
set -euo pipefail

dir=${1:-${TMPDIR:-/tmp}/voxhive-pulse-$$}
mkdir -p "$dir/runtime" "$dir/home"
chmod 700 "$dir/runtime"

cat > "$dir/server.pa" <<PA
load-module module-native-protocol-unix socket=$dir/native auth-anonymous=1
load-module module-null-sink sink_name=voxhive_null sink_properties=device.description=voxhive_null
set-default-sink voxhive_null
set-default-source voxhive_null.monitor
PA

export HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" PULSE_RUNTIME_PATH="$dir/runtime"
# -n: no default script; our own loads just the native socket and the null sink.
pulseaudio -n -F "$dir/server.pa" --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  --disallow-exit --log-target=file:"$dir/pulse.log" </dev/null >/dev/null 2>&1 &
echo $! > "$dir/pid"

for _ in $(seq 1 100); do
  if PULSE_SERVER="unix:$dir/native" pactl info >/dev/null 2>&1; then
    echo "export PULSE_SERVER=unix:$dir/native"
    echo "export VOXHIVE_PULSE_DIR=$dir"
    exit 0
  fi
  if ! kill -0 "$(cat "$dir/pid")" 2>/dev/null; then break; fi
  sleep 0.1
done
echo "pulse-start: the PulseAudio server did not come up; its log:" >&2
cat "$dir/pulse.log" >&2 || true
exit 1
