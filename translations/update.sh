#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Brings translations/voxhive_*.ts up to the windows' texts in the sources
# (Qt's lupdate); with --check, changes nothing and fails when a text of the
# sources is missing from a .ts, a .ts holds a text the sources no longer
# have, or a translation is left unfinished.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
lupdate=${LUPDATE:-$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}
[ -x "$lupdate" ] || lupdate=/usr/lib/qt6/bin/lupdate
check=0
[ "${1:-}" = --check ] && check=1

# The windows' sources: not the tools (no window), the tests or the benchmarks.
mapfile -t sources < <(cd "$root" && find . -path ./build\* -prune -o \
    \( -path ./tests -o -path ./bench -o -path ./tools \) -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -type f -print | sed 's|^\./||' | LC_ALL=C sort)

status=0
for ts in "$here"/voxhive_*.ts; do
    name=$(basename "$ts")
    if [ $check = 0 ]; then
        (cd "$root" && "$lupdate" -silent -no-obsolete -locations none -I . "${sources[@]}" -ts "$ts")
        # Kept as written by hand: quotes as they are, the licence line.
        sed -i "s/&quot;/\"/g; s/&apos;/'/g" "$ts"
        grep -q SPDX-License-Identifier "$ts" ||
            sed -i '/<!DOCTYPE TS>/a <!-- SPDX-License-Identifier: GPL-3.0-or-later -->' "$ts"
        continue
    fi
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    cp "$ts" "$tmp/$name"
    report=$(cd "$root" && "$lupdate" -locations none -I . "${sources[@]}" -ts "$tmp/$name" 2>&1)
    sed -i "s/&quot;/\"/g; s/&apos;/'/g" "$tmp/$name"
    new=$(sed -n 's/.*Found [0-9]* source text(s) (\([0-9]*\) new.*/\1/p' <<<"$report")
    if [ -z "$new" ]; then
        echo "$name: lupdate said nothing of what it found:" >&2
        echo "$report" >&2
        status=1
    elif [ "$new" != 0 ]; then
        echo "$name: $new text(s) of the sources missing (run translations/update.sh and translate):" >&2
        diff <(grep -o '<source>.*</source>' "$ts") <(grep -o '<source>.*</source>' "$tmp/$name") |
            sed -n 's/^> //p' >&2 || true
        status=1
    fi
    gone=$(grep -B4 'type="vanished"\|type="obsolete"' "$tmp/$name" | grep -o '<source>.*</source>' || true)
    if [ -n "$gone" ]; then
        echo "$name: texts the sources no longer have (run translations/update.sh):" >&2
        echo "$gone" >&2
        status=1
    fi
    unfinished=$(grep -B4 'type="unfinished"' "$ts" | grep -o '<source>.*</source>' || true)
    if [ -n "$unfinished" ]; then
        echo "$name: translations left unfinished:" >&2
        echo "$unfinished" >&2
        status=1
    fi
    rm -rf "$tmp"
    trap - EXIT
done
exit $status
