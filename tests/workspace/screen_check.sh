#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the test of all windows at once on a 1366x768 X screen of its own, no
# window manager, and keeps its screenshot.
#   screen_check.sh BUILD_DIR ARTIFACT_DIR
set -euo pipefail
source "$(dirname "$0")/../support/real_use.sh"
build=$1
artifacts=$2
check=screen_check
mkdir -p "$artifacts"
work=$(mktemp -d)
pids=()
trap check_cleanup EXIT
start_display 1366x768
QT_QPA_PLATFORM=xcb VOXHIVE_SCREENSHOT="$artifacts/workspace-1366x768.png" \
  "$build/bin/voxhive_tests" --gtest_filter='*WorkspaceScreenTest.*'
