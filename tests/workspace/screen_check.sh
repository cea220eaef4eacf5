#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the test of all windows at once on a 1366x768 X screen of its own, no
# window manager, and keeps its screenshot.
#   screen_check.sh BUILD_DIR ARTIFACT_DIR
set -euo pipefail
build=$1
artifacts=$2
mkdir -p "$artifacts"
work=$(mktemp -d)
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 1 50); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=":$(head -1 "$work/display")" QT_QPA_PLATFORM=xcb \
  VOXHIVE_SCREENSHOT="$artifacts/workspace-1366x768.png" \
  "$build/bin/voxhive_tests" --gtest_filter='*WorkspaceScreenTest.*'
