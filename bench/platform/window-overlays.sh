#!/usr/bin/env bash
# Idle cost of the screens that wait for the player over a board at rest: the coin shop, the options
# screen and the store's purchase sheet (a dialog over the shop), each in a window of its own under
# Xvfb at 1280 x 720. Prints, per screen and renderer, the frames presented per second and the game
# process's own CPU (utime + stime) in % of one core over --seconds (default 10).
#
#   bench/platform/window-overlays.sh [--build DIR] [--seconds S] [--drivers "software opengl"]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build="$here/../../build/release"
seconds=10
drivers="software opengl"
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --drivers) drivers=$2; shift 2 ;;
    *) echo "window-overlays: unknown option $1" >&2; exit 2 ;;
  esac
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -shared -fPIC -o "$work/present_counter.so" "$here/present_counter.c" -ldl

# Clicks at a point of the 640 x 360 board frame (two pixels per unit at this size).
click() { xdotool mousemove --window "$window" $((640 + $1 * 2)) $((360 + $2 * 2)) click 1; }

for driver in $drivers; do
  for screen in shop options sheet; do
    dir=$(mktemp -d "$work/run.XXXX")
    Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$dir/display" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$dir/display")"
    SDL_RENDER_DRIVER=$driver SLOTS_PRESENT_COUNTER="$dir/counter" LD_PRELOAD="$work/present_counter.so" \
      "$build/bin/slots" --data-dir "$dir/data" --size 1280x720 --seed 3 >/dev/null 2>"$dir/err" &
    game=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name 'Slots Canyon Casino' | head -1)
    sleep 5
    click -167 -20  # the Canyon tile
    sleep 3
    case $screen in
      shop) click -88 -168 ;;                          # the board's Buy button
      options) click 296 -168 ;;                       # its Option button
      sheet) click -88 -168; sleep 2; click 0 148 ;;   # the shop, then its Buy Now
    esac
    sleep 3
    c0=$(awk '{ print $14 + $15 }' "/proc/$game/stat")
    p0=$(od -An -tu8 -N8 "$dir/counter" | tr -d ' ')
    t0=$(date +%s.%N)
    sleep "$seconds"
    c1=$(awk '{ print $14 + $15 }' "/proc/$game/stat")
    p1=$(od -An -tu8 -N8 "$dir/counter" | tr -d ' ')
    t1=$(date +%s.%N)
    awk -v s="$screen" -v d="$driver" -v c="$((c1 - c0))" -v p="$((p1 - p0))" -v t0="$t0" -v t1="$t1" \
      -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%-8s %-9s fps %5.1f  CPU %5.1f %%\n", s, d, p / (t1 - t0), 100 * c / hz / (t1 - t0) }'
    kill "$game"; wait "$game" 2>/dev/null || true
    kill "$xvfb"; wait "$xvfb" 2>/dev/null || true
  done
done
