#!/usr/bin/env bash
# Builds the browser build into one folder and serves it on this machine:
#   scripts/web.sh [--build-only] [--port N] [--native DIR] [--out DIR]
# --build-only   build, print the folder and stop (no server)
# --port N       serve on 127.0.0.1:N (default 8080)
# --native DIR   the native build folder whose generated assets the page ships (default build/ci)
# --out DIR      the browser build's folder (default build/web); the page is DIR/site
# --quick        optimise less (-O1): a much faster build for tests, a somewhat slower game
# Installs what is missing first; SDL for the browser is built once and cached (scripts/web-libs.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

serve=1
port=8080
native=build/ci
out=build/web
optimise=-O3
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) serve=0 ;;
    --port) port="$2"; shift ;;
    --native) native="$2"; shift ;;
    --out) out="$2"; shift ;;
    --quick) optimise=-O1 ;;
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

settings=(-DSLOTS_WEB_LIBS="$libs" -DSLOTS_WEB_ASSET_ROOT="$(realpath "$native")"
  -DCMAKE_CXX_FLAGS_RELEASE="$optimise -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS_RELEASE="$optimise")
if [ ! -f "$out/CMakeCache.txt" ]; then
  emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release "${settings[@]}" >/dev/null
else
  cmake "$out" "${settings[@]}" >/dev/null
fi
cmake --build "$out" -j "${SLOTS_WEB_JOBS:-$(nproc)}"

site="$(realpath "$out/site")"
if [ "$serve" -eq 0 ]; then
  echo "$site"
  exit 0
fi
echo "Serving the game at http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
