#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's xlog reads ADIF files back: under a private Xvfb, with a session
# bus of its own and the accessibility registry, its Import assistant takes
# each file as a new log and it saves it in its own format (xlog_import.py).
#   xlog_import.sh HOME FILE.adi...   writes HOME/.xlog/FILE.xlog
# Exit status 77: a program it needs is not installed (said on stderr).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher
if [ -z "${VOXHIVE_XLOG_BUS:-}" ]; then
  for program in xlog Xvfb xdpyinfo dbus-run-session "$python" "$launcher"; do
    command -v "$program" >/dev/null || { echo "xlog_import: $program is not installed" >&2; exit 77; }
  done
  "$python" -c 'import pyatspi' 2>/dev/null \
    || { echo "xlog_import: python3-pyatspi is not installed" >&2; exit 77; }
  # GTK 2 speaks to the bus only through these modules.
  for module in libgail libatk-bridge; do
    compgen -G "/usr/lib/*/gtk-2.0/modules/$module.so" >/dev/null \
      || { echo "xlog_import: GTK 2's $module module is not installed" >&2; exit 77; }
  done
  # A bus of its own: the registry it starts serves this run only.
  # Its messages on standard output, where the caller reads them whole (a
  # filter on standard error could still be writing when the run has ended).
  set +e
  VOXHIVE_XLOG_BUS=1 dbus-run-session -- bash "$0" "$@" 2>&1 | grep -v --line-buffered '^dbus-daemon'
  exit "${PIPESTATUS[0]}"
fi
source "$here/../support/real_use.sh"
home=$1
shift
check=xlog_import
work=$(mktemp -d)
pids=()
trap check_cleanup EXIT

# A home of its own, its log folder made: xlog greets a first start with a
# dialog otherwise.
mkdir -p "$home/.xlog"
export HOME=$home LANG=C LC_ALL=C GTK_MODULES=gail:atk-bridge
start_display 1024x768
"$launcher" --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)
xlog >"$work/voxhive.log" 2>&1 &
pids+=($!)
"$python" "$here/xlog_import.py" "$home" "$@" || fail "xlog did not save every log"
