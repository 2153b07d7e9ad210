#!/usr/bin/env bash
# A player at the real window: the game in an X window (a virtual X server of its own), driven with
# real mouse clicks from the lobby onto the Canyon world tile and through one spin. Screenshots of
# the X screen must show the lobby, then the board (not black, not the loading page), then the
# reels spinning, then the board again; the game must quit cleanly on SIGTERM.
#
# Usage: window_board_test.sh BUILD_DIR    (needs Xvfb, xdotool and ImageMagick: scripts/install-deps.sh)
# With KEEP=1 the screenshots and the logs are kept; the last line names their folder.
set -euo pipefail

build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
width=1280
height=720

for tool in Xvfb xdotool import compare mogrify identify; do
  if ! command -v "$tool" >/dev/null; then
    echo "window test: $tool is missing; run scripts/install-deps.sh" >&2
    exit 1
  fi
done

work=$(mktemp -d)
xvfb=""
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  [ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "window test: $*" >&2
  [ -s "$work/game.err" ] && { echo "--- the game's stderr:" >&2; cat "$work/game.err" >&2; }
  exit 1
}

# The reel window in pixels (the cells' symbols are drawn at random, so screens are compared around it).
reels="178,46 1102,632"
reelCrop="924x586+178+46"
# How far apart two pictures are, 0 (the same) to 1, around the reel window.
distance() {
  cp "$1" "$work/a.png"
  cp "$2" "$work/b.png"
  mogrify -fill black -draw "rectangle $reels" "$work/a.png" "$work/b.png"
  rmse "$work/a.png" "$work/b.png"
}
# How far apart the reel windows of two pictures are.
reelDistance() {
  cp "$1" "$work/a.png"
  cp "$2" "$work/b.png"
  mogrify -crop "$reelCrop" +repage "$work/a.png" "$work/b.png"
  rmse "$work/a.png" "$work/b.png"
}
rmse() {
  local d
  d=$({ compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed -n 's/.*(\(.*\)).*/\1/p')
  [ -n "$d" ] || fail "cannot compare $1 with $2"
  echo "$d"
}
# The mean brightness of a picture, 0 to 1.
brightness() {
  identify -format '%[fx:mean]' "$1"
}
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

# The screens as the headless driver draws them at the same size: the reference pictures.
"$build/bin/slots" --headless --data-dir "$work/reference" --size "${width}x${height}" --script - \
  >/dev/null 2>"$work/reference.err" <<EOF || fail "the headless reference run failed"
wait 100
shot $work/ref-loading.png
wait 3000
shot $work/ref-lobby.png
scene SceneBoardCanyon
wait 500
shot $work/ref-board.png
EOF

# A display of our own; Xvfb names the free one it took.
Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"

# The sanitizer build reports the memory that the system's X, GL and sound libraries keep until exit;
# the suppressions name those libraries. Mesa unloads its GL driver before the leak check, which
# would leave its blocks nameless, so the driver is kept loaded (after the sanitizer runtime, which
# must come first).
export LSAN_OPTIONS="suppressions=$here/window_lsan.supp:print_suppressions=0"
preload=""
asan=$(ldd "$build/bin/slots" | awk '/libasan/ { print $3 }')
if [ -n "$asan" ]; then
  preload="$asan"
  for driver in /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so /usr/lib64/dri/swrast_dri.so; do
    [ -f "$driver" ] && { preload="$preload $driver"; break; }
  done
fi
LD_PRELOAD="$preload" "$build/bin/slots" --data-dir "$work/data" --size "${width}x${height}" --seed 3 \
  >"$work/game.out" 2>"$work/game.err" &
game=$!

window=$(timeout 60 xdotool search --sync --onlyvisible --name 'Slots Canyon Casino' | head -1) ||
  fail "no game window appeared"

shot() { import -window root "$work/$1.png"; }
# Takes screenshots until one lies within limit of reference, or seconds pass.
await() {
  local name=$1 reference=$2 limit=$3 seconds=$4 d=1
  for _ in $(seq $((seconds * 4))); do
    shot "$name"
    d=$(distance "$work/$name.png" "$work/$reference.png")
    if below "$d" "$limit"; then
      echo "window test: $name within $d of $reference"
      return 0
    fi
    sleep 0.25
  done
  fail "$name: the screen is $d away from $reference after ${seconds}s"
}
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

# The lobby, once the loading page is over; the references must tell the screens apart.
await lobby ref-lobby 0.14 60
below 0.16 "$(distance "$work/ref-loading.png" "$work/ref-lobby.png")" || fail "the loading page and the lobby look alike"
below 0.12 "$(distance "$work/ref-lobby.png" "$work/ref-board.png")" || fail "the lobby and the board look alike"
below 0.12 "$(distance "$work/ref-loading.png" "$work/ref-board.png")" || fail "the loading page and the board look alike"

# The Canyon tile, left of the centred Deer tile, as a player sees it.
click 306 320
await board ref-board 0.05 20
below 0.15 "$(brightness "$work/board.png")" || fail "the board is black"

# Spin: the button at (264, 126) of the 640 x 360 frame, two pixels per unit at this size.
click $((width / 2 + 264 * 2)) $((height / 2 + 126 * 2))
moved=""
for _ in $(seq 40); do
  shot spinning
  d=$(reelDistance "$work/spinning.png" "$work/board.png")
  if below 0.05 "$d"; then
    moved=yes
    break
  fi
  sleep 0.25
done
[ -n "$moved" ] || fail "the reels did not move after the click on Spin ($d)"
echo "window test: reels $d from the board at rest after the click on Spin"
d=$(distance "$work/spinning.png" "$work/ref-board.png")
echo "window test: spinning board $d from the reference"
below "$d" 0.08 || fail "the spinning screen is not the board ($d)"

# A new player's first Canyon spin sweeps super symbols and settles within six seconds; a celebration
# it opens closes by itself within four more.
sleep 6
await settled ref-board 0.06 20
below 0.15 "$(brightness "$work/settled.png")" || fail "the board is black after the spin"

kill -TERM "$game"
status=0
wait "$game" || status=$?
game=""
[ "$status" -eq 0 ] || fail "the game ended with status $status"
if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$work/game.err"; then
  fail "the sanitizers reported an error"
fi
# Without a sound card the game says so in its own one line; the sound library's probing stays quiet.
if grep -q "^ALSA lib" "$work/game.err"; then
  fail "the sound library's own messages reached stderr"
fi
echo "window test: lobby, board, spin and quit all as a player sees them"
