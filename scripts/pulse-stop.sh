#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Stops the private PulseAudio server that pulse-start.sh started.
set -u
dir=${1:-${VOXHIVE_PULSE_DIR:-}}
[ -n "$dir" ] && [ -f "$dir/pid" ] || exit 0
pid=$(cat "$dir/pid")
kill "$pid" 2>/dev/null
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -9 "$pid" 2>/dev/null
rm -rf "$dir"
exit 0
