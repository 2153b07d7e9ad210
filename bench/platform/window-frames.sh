#!/usr/bin/env bash
# Frames per second and CPU of the game in a real window, per state (idle lobby, idle board, reels
# spinning, a win cycling, the coin shop and the More page over the cycling win), at 1280x720 and
# 2560x1440, with SDL's GL renderer (under Xvfb: Mesa's
# llvmpipe) and its software renderer, for a "before" build and this tree side by side in one run.
#
#   bench/platform/window-frames.sh [--before REF] [--before-build DIR] [--after-build DIR]
#                                    [--repeats N] [--seconds S] [--jobs J]
#
# --before REF        the commit to compare with (default: main), cloned and built (release) in a
#                     temporary folder; --before-build DIR uses a release build folder of it instead
# --after-build DIR   this tree's release build (default: build/release, built first when missing)
# --repeats N         runs per build, size and renderer (default 3); every figure is their median
# --seconds S         length of each idle and win measurement (default 10; spinning takes 3 s)
# --jobs J            runs at once, each on an X server of its own (default 2)
#
# fps is the frames the game presented per second (counted by a preloaded SDL_RenderPresent and, for
# frames shown in parts, SDL_UpdateWindowSurfaceRects); CPU is the game process's own CPU time
# (utime + stime of /proc/PID/stat) over the same wall-clock window, in % of one core, so other work
# on the machine does not count; the machine's CPU and load are printed first. Needs Xvfb and xdotool.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
before=main
beforeBuild=""
afterBuild="$repo/build/release"
repeats=3
seconds=10
jobs=2
while [ $# -gt 0 ]; do
  case "$1" in
    --before) before=$2; shift 2 ;;
    --before-build) beforeBuild=$2; shift 2 ;;
    --after-build) afterBuild=$2; shift 2 ;;
    --repeats) repeats=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    *) echo "window-frames: unknown option $1" >&2; exit 2 ;;
  esac
done
for tool in Xvfb xdotool cc; do
  command -v "$tool" >/dev/null || { echo "window-frames: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -z "$beforeBuild" ]; then
  echo "window-frames: building $before in $work/before" >&2
  git clone -q "$repo" "$work/before"
  git -C "$work/before" checkout -q "$(git -C "$repo" rev-parse "$before")"
  (cd "$work/before" && cmake --preset release >/dev/null && cmake --build --preset release -j 4 --target slots >/dev/null)
  beforeBuild="$work/before/build/release"
fi
if [ ! -x "$afterBuild/bin/slots" ]; then
  (cd "$repo" && cmake --preset release >/dev/null && cmake --build --preset release -j 4 --target slots >/dev/null)
fi
cc -O2 -shared -fPIC -o "$work/present_counter.so" "$here/present_counter.c" -ldl

# One run: the game in a window of W x H on an X server of its own, taken through the six states.
# Prints "state fps cpu" lines.
run() {
  local build=$1 driver=$2 width=$3 height=$4 out=$5
  local dir
  dir=$(mktemp -d "$work/run.XXXX")
  Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp 3>"$dir/display" 2>/dev/null &
  local xvfb=$!
  for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$dir/display")"
  SDL_RENDER_DRIVER=$driver SLOTS_PRESENT_COUNTER="$dir/counter" LD_PRELOAD="$work/present_counter.so" \
    "$build/bin/slots" --data-dir "$dir/data" --size "${width}x${height}" --seed 3 >/dev/null 2>"$dir/err" &
  local game=$!
  local window
  window=$(timeout 60 xdotool search --sync --onlyvisible --name 'Slots Canyon Casino' | head -1)
  local unit=$((width / 640))  # pixels per unit of the 640 x 360 board frame
  measure() {
    local state=$1 length=$2
    local c0 t0 p0 c1 t1 p1
    read -r c0 < <(awk '{ print $14 + $15 }' "/proc/$game/stat")
    p0=$(od -An -tu8 -N8 "$dir/counter" 2>/dev/null | tr -d ' ' || echo 0)
    t0=$(date +%s.%N)
    sleep "$length"
    read -r c1 < <(awk '{ print $14 + $15 }' "/proc/$game/stat")
    p1=$(od -An -tu8 -N8 "$dir/counter" 2>/dev/null | tr -d ' ' || echo 0)
    t1=$(date +%s.%N)
    awk -v s="$state" -v c="$((c1 - c0))" -v p="$((${p1:-0} - ${p0:-0}))" -v t0="$t0" -v t1="$t1" \
      -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%s %.1f %.1f\n", s, p / (t1 - t0), 100 * c / hz / (t1 - t0) }'
  }
  {
    sleep 5  # the loading page, then the lobby
    measure idle-lobby "$seconds"
    xdotool mousemove --window "$window" $((width / 2 - 167 * unit)) $((height / 2 - 20 * unit)) click 1
    sleep 3
    measure idle-board "$seconds"
    xdotool mousemove --window "$window" $((width / 2 + 264 * unit)) $((height / 2 + 126 * unit)) click 1
    sleep 0.3
    measure spinning 3
    sleep 9  # the first spin's sweep and settlement; its win then cycles
    measure win-cycle "$seconds"
    click() { xdotool mousemove --window "$window" $((width / 2 + $1 * unit)) $((height / 2 + $2 * unit)) click 1; }
    click -88 -168  # the board's Buy: the coin shop over the cycling win
    sleep 3
    measure shop-on-win "$seconds"
    click 283 -140  # the shop's close button
    sleep 2
    click 296 -168  # the board's Option, then the options' More
    sleep 1.5
    click 0 111
    sleep 3
    measure more-on-win "$seconds"
  } >"$out"
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
}
export -f run
export work seconds

list="$work/runs"
: >"$list"
for r in $(seq "$repeats"); do
  for size in 1280x720 2560x1440; do
    for driver in opengl software; do
      for which in before after; do
        build=$beforeBuild
        [ "$which" = after ] && build=$afterBuild
        echo "$build $driver ${size%x*} ${size#*x} $work/out.$which.$driver.$size.$r" >>"$list"
      done
    done
  done
done
echo "window-frames: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), $(nproc) cores; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
xargs -P "$jobs" -L 1 bash -c 'run "$@"' _ <"$list"
echo "window-frames: load after: $(cut -d' ' -f1-3 /proc/loadavg)"

# The median of the numbers on stdin, one a line.
median() { sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '%-10s %-9s %-10s %21s %21s\n' size renderer state "before: fps  CPU %" "after: fps  CPU %"
for size in 1280x720 2560x1440; do
  for driver in opengl software; do
    for state in idle-lobby idle-board spinning win-cycle shop-on-win more-on-win; do
      line=$(printf '%-10s %-9s %-10s' "$size" "$driver" "$state")
      for which in before after; do
        values=$(cat "$work"/out."$which.$driver.$size".* 2>/dev/null | awk -v s="$state" '$1 == s')
        median="-"
        if [ -n "$values" ]; then
          median="$(printf '%8.1f %8.1f' "$(echo "$values" | awk '{ print $2 }' | median)" \
            "$(echo "$values" | awk '{ print $3 }' | median)")"
        fi
        line="$line $(printf '%21s' "$median")"
      done
      echo "$line"
    done
  done
done
