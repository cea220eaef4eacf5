#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a distribution and a new user meet it: builds it,
# checks it with lintian (no error and no warning may be left), makes a fresh
# Debian 12 root (mmdebstrap, from the Debian mirror), installs the package there with
# `apt-get install ./FILE.deb`, and starts the installed program under Xvfb as
# an ordinary user: its first start must fill the user's call folder with the
# sample calls and open the window. Needs root and the mirror; keeps a
# screenshot in BUILD_DIR/artifacts.
#   bash scripts/deb-check.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
artifacts=$build/artifacts
mkdir -p "$artifacts"
[ "$(id -u)" -eq 0 ] || { echo "deb-check: needs root (mmdebstrap, chroot)" >&2; exit 1; }

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/voxhive_*.deb | head -1)
name=$(basename "$deb")
echo "deb-check: $name, depends: $(dpkg-deb -f "$deb" Depends)"

# Informational tags are shown and pass.
lintian -I "$deb" 2>&1 | tee "$artifacts/lintian.txt" || true
if grep -q '^[EW]: ' "$artifacts/lintian.txt"; then
  echo "deb-check: lintian reports errors or warnings" >&2
  exit 1
fi
echo "deb-check: lintian: $(grep -c '^I: ' "$artifacts/lintian.txt" || true) informational tags, no error or warning"

# Reproducible: packed again a second later, the package has the same bytes
# (the files are dated by the changelog, or by SOURCE_DATE_EPOCH if set).
first=$(mktemp /tmp/voxhive-deb-first-XXXXXX.deb)
cp "$deb" "$first"
sleep 1
(cd "$build" && cpack -G DEB >/dev/null)
if ! cmp "$first" "$deb"; then
  rm -f "$first"
  echo "deb-check: two packings of one build differ" >&2
  exit 1
fi
rm -f "$first"
echo "deb-check: packed twice, the same bytes ($(sha256sum "$deb" | cut -c1-16))"

work=$(mktemp -d /tmp/voxhive-deb-XXXXXX)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
root=$work/root

# A fresh minimal Debian 12; the package goes in as a user would put it in.
mmdebstrap --quiet --variant=minbase --mode=root bookworm "$root" \
  --customize-hook="copy-in $deb /root" \
  --customize-hook="chroot \"\$1\" sh -c 'cd /root && apt-get install -y -q ./$name'" \
  --customize-hook='chroot "$1" useradd --create-home tester' \
  >"$work/mmdebstrap.log" 2>&1 || { tail -30 "$work/mmdebstrap.log" >&2; exit 1; }

for f in /usr/bin/voxhive /usr/bin/voxhive-calls /usr/bin/voxhive-render /usr/bin/voxhive-score \
  /usr/bin/voxhive-contest /usr/share/lintian/overrides/voxhive \
  /usr/share/applications/org.voxhive.Voxhive.desktop \
  /usr/share/metainfo/org.voxhive.Voxhive.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/org.voxhive.Voxhive.svg \
  /usr/share/icons/hicolor/256x256/apps/org.voxhive.Voxhive.png \
  /usr/share/man/man1/voxhive.1.gz /usr/share/doc/voxhive/copyright \
  /usr/share/doc/voxhive/changelog.gz /usr/share/voxhive/installed; do
  [ -e "$root$f" ] || { echo "deb-check: $f is not installed" >&2; exit 1; }
done

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=:$(cat "$work/display")

# The X server's abstract socket reaches into the root; /proc and /dev are
# mounted in a mount namespace of its own, gone when it ends.
unshare --mount --propagation private bash -s "$root" "$display" "$artifacts" <<'INNER'
set -euo pipefail
root=$1 display=$2 artifacts=$3
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
calls=$root/home/tester/.local/share/voxhive/calls
chroot "$root" su tester -c "DISPLAY=$display /usr/bin/voxhive >/tmp/voxhive.log 2>&1" &
for _ in $(seq 1 600); do
  [ "$(ls "$calls" 2>/dev/null | grep -ci '\.wav$')" -ge 200 ] && break
  sleep 0.1
done
made=$(ls "$calls" 2>/dev/null | grep -ci '\.wav$' || true)
window=
for _ in $(seq 1 100); do
  window=$(DISPLAY=$display xdotool search --onlyvisible --name '^Voxhive$' 2>/dev/null | head -1) || true
  [ -n "$window" ] && break
  sleep 0.1
done
sleep 1
DISPLAY=$display import -window root "$artifacts/deb-installed.png"
[ -n "$window" ] && DISPLAY=$display xdotool windowfocus --sync "$window" key Escape
for _ in $(seq 1 50); do pgrep -f '^/usr/bin/voxhive$' >/dev/null || break; sleep 0.1; done
echo "deb-check: the installed program made $made sample calls in ~tester/.local/share/voxhive/calls"
cat "$root/tmp/voxhive.log"
[ "$made" -eq 200 ] || { echo "deb-check: expected 200 calls" >&2; exit 1; }
[ -n "$window" ] || { echo "deb-check: no window" >&2; exit 1; }
INNER
echo "deb-check: passed"
