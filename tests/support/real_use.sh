# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the checks that use the program as a user does: a real window
# under Xvfb, real sound through the private PulseAudio server. Source it,
# then call check_begin NAME BUILD_DIR ARTIFACT_DIR.

# True in the soak run (scripts/soak.sh): the checks hold their tight timing
# figures and run their full counts; the gate holds bounds only a fault breaks.
soak_run() { [ -n "${VOXHIVE_SOAK:-}" ] && [ "$VOXHIVE_SOAK" != 0 ]; }

# Sets build, artifacts, work (a folder removed at exit) and pids (killed at
# exit); fail prints its message and the program's log, and ends the check.
check_begin() {
  check=$1
  build=$2
  artifacts=$3
  mkdir -p "$artifacts"
  [ -n "${PULSE_SERVER:-}" ] || { echo "$check: PULSE_SERVER is not set" >&2; exit 1; }
  work=$(mktemp -d)
  pids=()
  trap check_cleanup EXIT
}

check_cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
  if [ -n "${VOXHIVE_CHECK_RUNTIME:-}" ]; then rm -rf "$VOXHIVE_CHECK_RUNTIME"; fi
}

fail() {
  echo "$check: $*" >&2
  cat "$work/voxhive.log" >&2 2>/dev/null || true
  exit 1
}

# A private X server of the given size (WIDTHxHEIGHT; more arguments go to
# Xvfb), ready when this returns; VOXHIVE_CHECK_DISPLAY picks its display.
# Otherwise it takes a number no server has (no lock, no socket), the checks
# one at a time, so that two checks side by side never share a screen; the
# server is ready once its socket is there and it answers. It never resets
# when its last client leaves (-noreset): a client coming in just then, as the
# program does right after the readiness check, could find no server.
start_display() {
  local size=$1
  shift
  if [ -n "${VOXHIVE_CHECK_DISPLAY:-}" ]; then
    Xvfb "$VOXHIVE_CHECK_DISPLAY" -screen 0 "${size}x24" -nolisten tcp -noreset "$@" >/dev/null 2>&1 &
    display_pid=$!
    pids+=($display_pid)
    export DISPLAY=$VOXHIVE_CHECK_DISPLAY
  else
    # A number of its own, taken at random from many and never one in use or
    # left behind: a server given the lowest free number (-displayfd) could
    # get one a server still shutting down had, and lose its socket to it.
    local number tries=0 attempt
    exec 8>>/tmp/voxhive-checks-xvfb.lock
    flock -w 120 8 || fail "another check held the X servers' start for 120 s"
    # A server outside the checks may take the same number at the same
    # moment; then this one ends at once, and another number is tried.
    for attempt in 1 2 3; do
      while :; do
        number=$((200 + RANDOM % 3800))
        [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] || break
        tries=$((tries + 1))
        [ "$tries" -lt 500 ] || { exec 8>&-; fail "no free X display number"; }
      done
      Xvfb ":$number" -screen 0 "${size}x24" -nolisten tcp -noreset "$@" 8>&- >/dev/null 2>&1 &
      display_pid=$!
      pids+=($display_pid)
      export DISPLAY=":$number"
      for _ in $(seq 1 200); do
        kill -0 "$display_pid" 2>/dev/null || break
        [ -S "/tmp/.X11-unix/X$number" ] && xdpyinfo >/dev/null 2>&1 && break
        sleep 0.05
      done
      kill -0 "$display_pid" 2>/dev/null && break
    done
    exec 8>&-
    kill -0 "$display_pid" 2>/dev/null || fail "Xvfb did not start on $DISPLAY"
  fi
  for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo >/dev/null 2>&1 || fail "the X server on $DISPLAY does not answer"
}

# Ends the server start_display started, and waits until it is gone: a server
# still shutting down frees its display number before its sockets, so the next
# one could be given that number while a client still reaches the old server.
stop_display() {
  kill "$display_pid" 2>/dev/null || true
  wait "$display_pid" 2>/dev/null || true
}

# Starts $work/voxhive with the given options and waits for its window: sets
# app, window and the window's WIDTH and HEIGHT; at X Y turns dialog units
# (the window is 239 x 65 of them) into pixels.
start_voxhive() {
  (cd "$work" && exec ./voxhive "$@") >"$work/voxhive.log" 2>&1 &
  app=$!
  pids+=($app)
  window=$(xdotool search --sync --onlyvisible --name '^Voxhive$' | head -1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
}

# Waits for the contest session's record to have its first row, as F1's
# start gives it; a loaded machine may take seconds, only no start at all is
# a fault.
wait_session_start() {
  for _ in $(seq 1 500); do [ -s "$VOXHIVE_CONTEST_TIMELINE" ] && break; sleep 0.02; done
  [ -s "$VOXHIVE_CONTEST_TIMELINE" ] || fail "F1 started no session"
}

# Opens the contest window with Ctrl+T from the main window and gives it the
# keys; sets contest.
open_contest_window() {
  xdotool windowfocus --sync "$window" key ctrl+t
  contest=$(xdotool search --sync --onlyvisible --name '^Voxhive Contest' | head -1)
  [ -n "$contest" ] || fail "Ctrl+T did not open the contest window"
  xdotool windowactivate --sync "$contest" 2>/dev/null || xdotool windowfocus --sync "$contest"
  sleep 0.5
}

# Opens the copy sheet with Ctrl+K, starts a pileup, and after 3 s of it
# gives the sheet the keys; sets sheet.
start_pileup_with_sheet() {
  xdotool windowfocus --sync "$window" key ctrl+k
  sheet=$(xdotool search --sync --onlyvisible --name '^Copy sheet' | head -1)
  xdotool mousemove --window "$window" $(at 16 10) click 1 # Start
  sleep 3
  xdotool windowactivate --sync "$sheet" 2>/dev/null || xdotool windowfocus --sync "$sheet"
}

# Waits at most 10 s for the program to end after what $1 names; sets status.
wait_app_end() {
  for _ in $(seq 1 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app" 2>/dev/null && fail "the program still runs 10 s after $1"
  set +e
  wait "$app"
  status=$?
  set -e
}

at() { echo $(( $1 * WIDTH / 239 )) $(( $2 * HEIGHT / 65 )); }
