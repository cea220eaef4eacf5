#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the screenshots the AppStream data shows, from the program's own
# windows under Xvfb with sound through a private PulseAudio server: the main
# window with a pileup running, the copy sheet's result after a run, the
# receiver, the contest window in a session. Each window is set on a
# 1024x576 picture.
#   bash scripts/screenshots.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
out=$(mkdir -p "${2:-packaging/screenshots}" && cd "${2:-packaging/screenshots}" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  [ -n "${VOXHIVE_PULSE_DIR:-}" ] && bash scripts/pulse-stop.sh "$VOXHIVE_PULSE_DIR" || true
  rm -rf "$work"
}
trap cleanup EXIT
eval "$(bash scripts/pulse-start.sh "$work/pulse")"

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1600x900x24 -wr -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

cp "$build/bin/voxhive" "$work/"
"$build/bin/voxhive-calls" --count 6 --seed 7 --folder "$work" >/dev/null
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
(cd "$work" && exec ./voxhive) >"$work/voxhive.log" 2>&1 &
pids+=($!)
main=$(xdotool search --sync --onlyvisible --name '^Voxhive$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$main")"
at() { echo $(($1 * WIDTH / 239)) $(($2 * HEIGHT / 65)); }

# Windows given by id (or a picture already taken), side by side on a light
# picture of 1024x576.
compose() {
  local file=$1 shots=() id i=0
  shift
  for id in "$@"; do
    if [ -f "$id" ]; then
      shots+=("$id")
      continue
    fi
    import -window "$id" "$work/w$i.png"
    shots+=("$work/w$i.png")
    i=$((i + 1))
  done
  convert "${shots[@]}" -background '#d8dde3' -gravity north -splice 0x0 +append \
    -bordercolor '#d8dde3' -border 24 "$work/row.png"
  convert "$work/row.png" -resize '1024x576>' -background '#d8dde3' -gravity center \
    -extent 1024x576 "$file"
}

xdotool windowfocus --sync "$main" key ctrl+k
sheet=$(xdotool search --sync --onlyvisible --name '^Copy sheet' | head -1)
xdotool mousemove --window "$main" $(at 16 10) click 1 # Start
sleep 5
# The log's list open below the window: the calls played so far.
xdotool mousemove --window "$main" $(at 40 53) click 1
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$main" | sed 's/^/MAIN_/')"
import -window root -crop "${WIDTH}x$((HEIGHT + 150))+${MAIN_X}+${MAIN_Y}" +repage "$work/root.png"
# The white root beside the list takes the picture's background.
convert "$work/root.png" -fill '#d8dde3' -draw "color $((WIDTH - 1)),$((HEIGHT + 149)) floodfill" \
  "$work/log.png"
xdotool key Escape
compose "$out/pileup.png" "$work/log.png"
mapfile -t calls < <(cd "$work" && for f in *.WAV; do echo "${f%.WAV}"; done)
xdotool windowactivate --sync "$sheet" 2>/dev/null || xdotool windowfocus --sync "$sheet"
# Four right, one busted in its last character.
for entry in "${calls[0]}" "${calls[1]}" "${calls[2]}" "${calls[3]}" "${calls[4]%?}X"; do
  xdotool type --delay 40 "$entry"
  xdotool key Return
  sleep 0.3
done
sleep 2
xdotool mousemove --window "$main" $(at 38 10) click 1 # Stop
sleep 1
compose "$out/copy-sheet.png" "$main" "$sheet"

xdotool windowfocus --sync "$main" key ctrl+r
receiver=$(xdotool search --sync --onlyvisible --name '^Receiver' | head -1)
xdotool windowfocus --sync "$receiver" key Up Up Up
sleep 0.5
compose "$out/receiver.png" "$main" "$receiver"

# The contest window a few seconds into a session with the world's stations.
xdotool windowfocus --sync "$receiver" key Escape 2>/dev/null || true
xdotool windowfocus --sync "$main" key ctrl+t
contest=$(xdotool search --sync --onlyvisible --name '^Voxhive Contest' | head -1)
xdotool windowactivate --sync "$contest" 2>/dev/null || xdotool windowfocus --sync "$contest"
xdotool key alt+m ctrl+a
xdotool type --delay 40 N0XX
xdotool key F1
sleep 8
compose "$out/contest.png" "$contest"
ls -l "$out"/*.png
