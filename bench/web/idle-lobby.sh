#!/usr/bin/env bash
# The idle lobby's cost in the browser (headless Chromium, SwiftShader), this tree's shipped build
# beside another commit's, in one run: GPU- and renderer-process CPU and frames a second at
# 844 x 390 DPR 3 and 1920 x 1080, the median of 3 (bench/web/idle_lobby.mjs).
#   bash bench/web/idle-lobby.sh                 # this tree against main
#   bash bench/web/idle-lobby.sh --vs REF        # against another commit
#   bash bench/web/idle-lobby.sh --no-vs         # this tree alone
# Besides, this tree's build with the canvas's context made desynchronized (the browser's low-latency
# canvas), to show what that hint is worth here.
set -euo pipefail
cd "$(dirname "$0")/../.."
ref=main
while [[ $# -gt 0 ]]; do
  case "$1" in
    --vs) ref="$2"; shift 2 ;;
    --no-vs) ref=""; shift ;;
    *) echo "idle-lobby.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
jobs="${SLOTS_WEB_JOBS:-$(nproc)}"
cmake --preset ci >/dev/null
cmake --build --preset ci --target slots_assets -j "$jobs" >/dev/null
SLOTS_WEB_JOBS="$jobs" bash scripts/web.sh --build-only --native build/ci --out build/web >/dev/null
sites=("this tree=build/web/site" "this tree, desynchronized=build/web/site,desynchronized=true")
if [[ -n "$ref" ]]; then
  # The other commit's source, exported whole, built for the browser on the same pictures.
  other="build/web-vs/$(git rev-parse --short "$ref")"
  if [[ ! -d "$other/site" ]]; then
    rm -rf "$other/src" && mkdir -p "$other/src"
    git archive "$ref" | tar -x -C "$other/src"
    SLOTS_WEB_JOBS="$jobs" bash "$other/src/scripts/web.sh" --build-only --native "$PWD/build/ci" --out "$PWD/$other" >/dev/null
  fi
  sites=("$ref=$other/site" "${sites[@]}")
fi
node bench/web/idle_lobby.mjs build/web/idle-bench "${sites[@]}" --floor
