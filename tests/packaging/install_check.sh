#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts in place, checked as a packager would: every
# executable in bin with --version and a refusal of unknown options, a valid
# desktop entry and AppStream file, the icon at every size, a man page for
# each executable that covers its options, and an installed tree's calls
# taken from the user's data folder.
#   install_check.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "install_check: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
id=org.voxhive.Voxhive
version=$(sed -n 's/^project(voxhive VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
[ -n "$version" ] || fail "no version in CMakeLists.txt"

# The program and every tool: --version, an unknown option, a man page.
programs=(voxhive)
for dir in "$(dirname "$0")"/../../tools/*/; do
  [ -f "$dir/CMakeLists.txt" ] && programs+=("$(basename "$dir")")
done
for p in "${programs[@]}"; do
  exe=$prefix/bin/$p
  [ -x "$exe" ] || fail "$exe is not installed"
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$exe" --version) || fail "$p --version failed"
  [ "$(head -1 <<<"$out")" = "$p $version" ] || fail "$p --version says '$out', not '$p $version'"
  grep -q '^License GPLv3+: GNU GPL version 3 or later' <<<"$out" || fail "$p --version: no licence"
  set +e
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY "$exe" --no-such-option 2>&1 >/dev/null)
  status=$?
  set -e
  [ "$status" -eq 2 ] || fail "$p --no-such-option exits $status, not 2"
  grep -q -- '--no-such-option' <<<"$err" || fail "$p does not name the unknown option: $err"

  man=$prefix/share/man/man1/$p.1
  [ -f "$man" ] || fail "no man page for $p"
  warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$man" 2>&1) || true
  [ -z "$warnings" ] || fail "$p.1: $warnings"
  # Every long option the program's help names is in its man page.
  text=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$man")
  for option in $(env -u DISPLAY "$exe" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -q -- "$option" <<<"$text" || fail "$p.1 does not describe $option"
  done
done
out=$(env -u DISPLAY "$prefix/bin/voxhive" --help) || fail "voxhive --help failed"
grep -q '^Usage: voxhive' <<<"$out" || fail "voxhive --help: $out"

desktop=$prefix/share/applications/$id.desktop
[ -f "$desktop" ] || fail "no desktop entry"
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses $desktop"
metainfo=$prefix/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "no AppStream file"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses $metainfo"

icons=$prefix/share/icons/hicolor
[ -f "$icons/scalable/apps/$id.svg" ] || fail "no scalable icon"
for size in 16 32 48 64 128 256; do
  png=$icons/${size}x${size}/apps/$id.png
  [ -f "$png" ] || fail "no $png"
  # The PNG header's width and height, big-endian, at bytes 16 and 20.
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "$png is ${w}x${h}"
done

# Installed, the calls live in the user's data folder: the sample-call tool,
# with no folder given, makes them there (never in the bin folder), and the
# render tool, with no folder given, plays them.
export XDG_DATA_HOME=$work/data
calls=$XDG_DATA_HOME/voxhive/calls
"$prefix/bin/voxhive-calls" --count 3 --seed 4 >/dev/null || fail "the installed voxhive-calls failed"
[ -z "$(ls "$prefix/bin" | grep -i '\.wav$')" ] || fail "voxhive-calls wrote into $prefix/bin"
log=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/voxhive-render" --seconds 2 --seed 1 --stations 2 \
  --no-loop -o "$work/out.wav" 2>/dev/null) || fail "the installed voxhive-render failed"
played=$(awk '{print $2}' <<<"$log" | sort | tr '\n' ' ')
made=$(cd "$calls" && ls *.WAV | sed 's/\.WAV$//' | sort | tr '\n' ' ')
[ -n "$played" ] && [ "$played" = "$made" ] || fail "played '$played', not the calls made '$made'"
echo "install_check: ${#programs[@]} executables, desktop entry, AppStream file, 7 icons, man pages: all in place"
