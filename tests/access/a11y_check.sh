#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a screen reader sees it: under Xvfb, with a session bus of
# its own and the accessibility registry, the tree walked, keys pressed and
# the focus and the announcements read back (a11y_check.py). Once on a call
# folder with a few calls and a call list, once on a first start's progress
# window. Needs PULSE_SERVER (scripts/pulse-start.sh) for the recorder.
#   a11y_check.sh BUILD_DIR ARTIFACT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${VOXHIVE_A11Y_BUS:-}" ]; then
  # A bus of the check's own: the registry it starts serves this run only.
  # Its socket goes in the runtime folder, else in the home's cache, where
  # a check running beside this one would take it over or remove it.
  VOXHIVE_CHECK_RUNTIME=$(mktemp -d)
  export VOXHIVE_CHECK_RUNTIME XDG_RUNTIME_DIR=$VOXHIVE_CHECK_RUNTIME
  VOXHIVE_A11Y_BUS=1 exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v '^dbus-daemon' >&2)
fi
source "$here/../support/real_use.sh"
check_begin a11y_check "$1" "$2"

# Qt speaks to the bus whether or not a screen reader has said it is there.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
python=/usr/bin/python3
"$python" -c 'import pyatspi' || fail "python3-pyatspi is missing"

cp "$build/bin/voxhive" "$build/bin/voxhive-calls" "$work/"
"$build/bin/voxhive-calls" --count 4 --seed 5 --folder "$work/calls" --parents >/dev/null
printf 'K1ABC\ng4xyz/p\n' >"$work/list.txt"

start_display 1024x768
# VOXHIVE_A11Y_ONLY (list, first-start) runs one part alone, to look at it.
if [ "${VOXHIVE_A11Y_ONLY:-}" != first-start ]; then
  start_voxhive --calls "$work/calls"
  "$python" "$here/a11y_check.py" main "$work" || {
    import -window root "$artifacts/a11y-main.png" 2>/dev/null || true
    fail "the main run failed"
  }
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  # A sanitizer build says what it found in the program's log.
  ! grep -q 'ERROR: AddressSanitizer\|runtime error:' "$work/voxhive.log" \
    || fail "the sanitizer found a fault"
fi

# A first start of an installed tree: no calls yet, the progress window up
# while they are made.
mkdir -p "$work/tree/bin" "$work/tree/share/voxhive"
touch "$work/tree/share/voxhive/installed"
cp "$build/bin/voxhive" "$build/bin/voxhive-calls" "$work/tree/bin/"
cp -r "$build/bin/translations" "$work/tree/share/voxhive/"
# libatspi aborts (SIGTRAP) when the registry does not answer its first call in
# time, as on a loaded machine; that is the client's failure, so it tries again,
# after a pause that lets the bus come back (an at once retry failed as well,
# 40 ms later, on two busy cores under the sanitizers).
first_start() {
  local name=$1 status=0
  "$work/tree/bin/voxhive" >"$work/voxhive.log" 2>&1 &
  app=$!
  pids+=($app)
  "$python" "$here/a11y_check.py" first-start || status=$?
  for pause in 2 5; do
    [ "$status" -eq 133 ] || break
    echo "a11y_check: the accessibility registry did not answer; again in $pause s" >&2
    sleep "$pause"
    status=0
    "$python" "$here/a11y_check.py" first-start || status=$?
  done
  if [ "$status" -ne 0 ]; then
    import -window root "$artifacts/a11y-$name.png" 2>/dev/null || true
    fail "the $name run failed"
  fi
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
}
first_start first-start
# Again from no calls, in German: the progress window speaks it from the start.
rm -rf "$XDG_DATA_HOME/voxhive/calls"
LANG=de_DE.UTF-8 VOXHIVE_A11Y_BAR="Erzeugte Beispiel-Rufzeichen" first_start first-start-german
echo "a11y_check: passed"
