#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# An installed program's first start, as a new user meets it, under Xvfb: the
# call folder is made in the user's data folder and filled with 200 sample
# calls while a progress window shows; Cancel keeps the whole calls made so
# far and the window opens; a later start makes nothing; --calls uses its own
# folder and leaves the data folder alone. Keeps screenshots and the X
# server's log.
#   first_start_check.sh BUILD_DIR ARTIFACT_DIR
set -euo pipefail
build=$1
artifacts=$2
mkdir -p "$artifacts"
work=$(mktemp -d)
pids=()
app=
cleanup() {
  # The program first, then the display it draws on.
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  cp "$work/xvfb.log" "$artifacts/first-start-xvfb.log" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# A failure says whether the X server still runs and answers (a program that
# cannot reach it stops at once), and shows what the program and the server
# printed, since the folder goes with it; the server's log is kept.
xserver=
fail() {
  echo "first_start_check: $*" >&2
  if [ -z "$xserver" ]; then
    echo "first_start_check: the X server was not started" >&2
  elif ! kill -0 "$xserver" 2>/dev/null; then
    echo "first_start_check: the X server (pid $xserver) has ended" >&2
  elif ! xdpyinfo >/dev/null 2>&1; then
    echo "first_start_check: the X server (pid $xserver) runs but does not answer on ${DISPLAY:-}" >&2
  else
    echo "first_start_check: the X server (pid $xserver) runs and answers on ${DISPLAY:-}" >&2
  fi
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- ${log##*/}" >&2; cat "$log" >&2; }
  done
  exit 1
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

# A display of its own: a number no lock file claims and no server answers
# on. A server started where another holds the socket (one whose lock file is
# gone, or in another root) would leave the program talking to that other
# one: such a start is tried again on another number.
for attempt in 1 2 3 4 5 6 7 8; do
  number=$((200 + RANDOM % 700))
  [ -e "/tmp/.X$number-lock" ] && continue
  DISPLAY=:$number xdpyinfo >/dev/null 2>&1 && continue
  Xvfb ":$number" -screen 0 800x600x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xserver=$!
  pids+=($xserver)
  export DISPLAY=:$number
  for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  if grep -q 'server already running' "$work/xvfb.log" || ! kill -0 "$xserver" 2>/dev/null; then
    echo "first_start_check: the X server could not take :$number; again" >&2
    kill "$xserver" 2>/dev/null || true
    xserver=
    continue
  fi
  break
done
[ -n "$xserver" ] || fail "no free display for the X server"
xdpyinfo >/dev/null 2>&1 || fail "the X server does not answer on $DISPLAY"
export HOME=$work/home
mkdir -p "$HOME"
unset XDG_DATA_HOME

count() { find "$1" -maxdepth 1 -type f -iname '*.wav' 2>/dev/null | wc -l; }
# Waits until the command succeeds, at most $1 tenths of a second.
wait_for() {
  local limit=$1
  shift
  for _ in $(seq 1 "$limit"); do "$@" && return 0; sleep 0.1; done
  return 1
}
# The visible window titled Voxhive, other than the one given (the progress
# window, when the main window is awaited).
visible_window() {
  xdotool search --onlyvisible --name '^Voxhive$' 2>/dev/null | grep -vx "${1:-none}" | head -1
}
has_window() { [ -n "$(visible_window "${1:-}")" ]; }
at_least() { [ "$(count "$1")" -ge "$2" ]; }
# Every call file whole: its RIFF size is the file's size less 8. (The
# generator's table of voices, calls.tsv, sits beside them.)
check_whole() {
  local f size riff
  for f in "$1"/*.[wW][aA][vV]; do
    size=$(stat -c %s "$f")
    riff=$(od -An -tu4 -j4 -N4 "$f" | tr -d ' ')
    [ "$riff" -eq $((size - 8)) ] || fail "$f is not whole ($size bytes, RIFF says $riff)"
  done
  ! ls -A "$1" | grep -q '^\.' || fail "hidden files left in $1: $(ls -A "$1" | grep '^\.')"
}
# Closes the main window with Escape; the program must end with status 0.
close_app() {
  local app=$1 window
  window=$(visible_window)
  [ -n "$window" ] || fail "no window to close"
  xdotool windowfocus --sync "$window" key Escape
  wait_for 50 bash -c "! kill -0 $app 2>/dev/null" || fail "Escape did not close the window"
  wait "$app" || fail "the program ended with status $?"
}

# 1. The first start fills ~/.local/share/voxhive/calls, then opens the window.
calls=$HOME/.local/share/voxhive/calls
"$prefix/bin/voxhive" >"$work/first.log" 2>&1 &
app=$!
wait_for 300 at_least "$calls" 1 || fail "no sample call was made in $calls"
progress=$(visible_window)
[ -n "$progress" ] || fail "no progress window"
import -window root "$artifacts/first-start-progress.png"
wait_for 1200 at_least "$calls" 200 || fail "only $(count "$calls") of 200 sample calls were made"
wait_for 100 has_window "$progress" || fail "no window after the sample calls"
wait_for 50 bash -c "! xdotool search --onlyvisible --name '^Voxhive$' | grep -qx $progress" ||
  fail "the progress window stays"
sleep 0.5
import -window root "$artifacts/first-start-window.png"
close_app "$app"
[ "$(count "$calls")" -eq 200 ] || fail "$(count "$calls") calls, not 200"
check_whole "$calls"
echo "first_start_check: 200 sample calls made in $calls"

# 2. A later start makes nothing: the folder holds calls.
"$prefix/bin/voxhive" >"$work/second.log" 2>&1 &
app=$!
wait_for 100 has_window || fail "no window on the second start"
sleep 1
close_app "$app"
[ "$(count "$calls")" -eq 200 ] || fail "the second start changed the calls: $(count "$calls")"

# 3. Cancel: the calls made so far are kept whole, and the window opens.
export XDG_DATA_HOME=$work/data
calls=$XDG_DATA_HOME/voxhive/calls
"$prefix/bin/voxhive" >"$work/cancel.log" 2>&1 &
app=$!
wait_for 300 at_least "$calls" 3 || fail "no sample calls in $calls"
progress=$(visible_window)
[ -n "$progress" ] || fail "no progress window"
xdotool windowfocus --sync "$progress" key Escape
wait_for 100 has_window "$progress" || fail "no window after Cancel"
kept=$(count "$calls")
sleep 1
[ "$(count "$calls")" -eq "$kept" ] || fail "calls were still made after Cancel"
[ "$kept" -lt 200 ] || fail "Cancel came too late to test ($kept calls)"
check_whole "$calls"
import -window root "$artifacts/first-start-cancelled.png"
close_app "$app"
echo "first_start_check: cancelled after $kept calls, all whole"

# 4. --calls DIR: that folder, no sample calls, the data folder untouched.
export XDG_DATA_HOME=$work/data-unused
mkdir -p "$work/own"
"$prefix/bin/voxhive" --calls "$work/own" >"$work/own.log" 2>&1 &
app=$!
wait_for 100 has_window || fail "no window with --calls"
sleep 1
close_app "$app"
[ ! -e "$XDG_DATA_HOME" ] || fail "--calls made $XDG_DATA_HOME"
[ "$(count "$work/own")" -eq 0 ] || fail "--calls filled its folder"
echo "first_start_check: --calls leaves the data folder alone"
