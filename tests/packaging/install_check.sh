#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts in place, checked as a packager would: every
# executable in bin with --version (and its licence) and a refusal of unknown
# options, a valid desktop entry and AppStream file that provides them all,
# the icon at every size, a clean compressed man page for each executable that
# covers its options and names the others, the copyright and changelog, and
# an installed tree's calls taken from the user's data folder.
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

  man=$prefix/share/man/man1/$p.1.gz
  [ -f "$man" ] || fail "no compressed man page for $p"
  zcat "$man" >"$work/$p.1"
  warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$work/$p.1" 2>&1) || true
  [ -z "$warnings" ] || fail "$p.1: $warnings"
  lint=$(mandoc -Tlint "$work/$p.1" 2>&1) || fail "$p.1: $lint"
  [ -z "$lint" ] || fail "$p.1: $lint"
  long=$(awk 'length > 79 {print FNR": "$0}' "$work/$p.1")
  [ -z "$long" ] || fail "$p.1 has lines of 80 columns or more: $long"
  # Every long option the program's help names is in its man page.
  text=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$work/$p.1")
  for option in $(env -u DISPLAY "$exe" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -q -- "$option" <<<"$text" || fail "$p.1 does not describe $option"
  done
done
# Each page's SEE ALSO names every other page.
for p in "${programs[@]}"; do
  see=$(sed -n '/^\.SH SEE ALSO/,/^\.SH/p' "$work/$p.1" | sed 's/\\-/-/g')
  for other in "${programs[@]}"; do
    [ "$other" = "$p" ] || grep -q "^\.BR $other (1)" <<<"$see" || fail "$p.1: SEE ALSO lacks $other(1)"
  done
done
out=$(env -u DISPLAY "$prefix/bin/voxhive" --help) || fail "voxhive --help failed"
grep -q '^Usage: voxhive' <<<"$out" || fail "voxhive --help: $out"

desktop=$prefix/share/applications/$id.desktop
[ -f "$desktop" ] || fail "no desktop entry"
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses $desktop"
metainfo=$prefix/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "no AppStream file"
appstreamcli validate --strict --no-net "$metainfo" || fail "appstreamcli refuses $metainfo"
appstream-util validate --nonet "$metainfo" || fail "appstream-util refuses $metainfo"
# Every executable installed is one the AppStream data provides.
for p in "${programs[@]}"; do
  grep -q "<binary>$p</binary>" "$metainfo" || fail "the AppStream data does not provide $p"
done
# Its screenshots are installed under the names it gives them.
for shot in $(grep -o 'screenshots/[a-z-]*\.png' "$metainfo"); do
  [ -s "$prefix/share/voxhive/$shot" ] || fail "$shot is not installed"
done

# The licence and the changes, where Debian keeps them; beside the program
# only the empty marker of an installed tree.
doc=$prefix/share/doc/voxhive
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$doc/copyright" || fail "no copyright file in DEP-5 form"
zcat "$doc/changelog.gz" | grep -q "^voxhive ($version) " || fail "the changelog has no entry for $version"
[ -f "$prefix/share/voxhive/installed" ] && [ ! -s "$prefix/share/voxhive/installed" ] ||
  fail "no empty marker share/voxhive/installed"
others=$(cd "$prefix/share/voxhive" && find . -type f ! -name installed ! -path './screenshots/*.png' \
  ! -path './translations/voxhive_*.qm')
[ -z "$others" ] || fail "share/voxhive holds more than the marker, screenshots and translations: $others"
# The windows' translations, one for each .ts of the source tree.
for ts in "$(dirname "$0")/../../translations"/*.ts; do
  qm=$prefix/share/voxhive/translations/$(basename "${ts%.ts}").qm
  [ -s "$qm" ] || fail "no translation $qm"
done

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
echo "install_check: ${#programs[@]} executables, desktop entry, AppStream file, 7 icons, man pages, copyright, changelog: all in place"
