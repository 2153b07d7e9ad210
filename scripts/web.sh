#!/usr/bin/env bash
# Builds the browser build into one folder and serves it on this machine:
#   scripts/web.sh [--build-only] [--port N] [--native DIR] [--out DIR]
# --build-only   build, print the folder and stop (no server)
# --port N       serve on 127.0.0.1:N (default 8080)
# --native DIR   the native build folder whose generated assets the page ships (default build/ci)
# --out DIR      the browser build's folder (default build/web); the page is DIR/site
# Installs what is missing first; SDL for the browser is built once and cached (scripts/web-libs.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

serve=1
port=8080
native=build/ci
out=build/web
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) serve=0 ;;
    --port) port="$2"; shift ;;
    --native) native="$2"; shift ;;
    --out) out="$2"; shift ;;
    *) echo "web.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
  shift
done

bash scripts/install-deps.sh

# The pictures and sounds come from the native asset generator.
if [ ! -f "$native/CMakeCache.txt" ]; then
  cmake --preset ci >/dev/null
fi
cmake --build "$native" --target slots_assets -j "${SLOTS_WEB_JOBS:-$(nproc)}"

libs="$(bash scripts/web-libs.sh | tail -n 1)"
# emcc's JavaScript passes need Debian's node modules (acorn) whatever node is first on PATH.
export NODE_PATH=/usr/share/nodejs

if [ ! -f "$out/CMakeCache.txt" ]; then
  emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSLOTS_WEB_LIBS="$libs" -DSLOTS_WEB_ASSET_ROOT="$(realpath "$native")" >/dev/null
else
  cmake "$out" -DSLOTS_WEB_LIBS="$libs" -DSLOTS_WEB_ASSET_ROOT="$(realpath "$native")" >/dev/null
fi
cmake --build "$out" -j "${SLOTS_WEB_JOBS:-$(nproc)}"

site="$(realpath "$out/site")"
if [ "$serve" -eq 0 ]; then
  echo "$site"
  exit 0
fi
echo "Serving the game at http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
