#!/usr/bin/env bash
# Builds the browser build into one folder and serves it on this machine through nginx:
#   scripts/web.sh [--build-only | --serve-only] [--port N] [--native DIR] [--out DIR]
# --build-only   build, print the folder and stop (no server)
# --serve-only   serve DIR/site as it is, without building
# --site DIR     with --serve-only: serve DIR instead (relative to the folder the script is run from)
# --port N       serve on 127.0.0.1:N (default 8080); the server stops with the script (Ctrl-C)
# --native DIR   the native build folder whose generated assets the page ships (default build/ci)
# --out DIR      the browser build's folder (default build/web); the page is DIR/site
# --quick        optimise less (-O1): a much faster build for tests, a somewhat slower game
# Installs what is missing first; SDL for the browser is built once and cached (scripts/web-libs.sh).
set -euo pipefail
caller="$PWD"
cd "$(dirname "$0")/.."

serve=1
build=1
site_dir=
port=8080
native=build/ci
out=build/web
# Optimised for size: the game is a download on a phone, and its code is a small part of a frame.
optimise=-Os
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) serve=0 ;;
    --serve-only) build=0 ;;
    --site) site_dir="$2"; shift ;;
    --port) port="$2"; shift ;;
    --native) native="$2"; shift ;;
    --out) out="$2"; shift ;;
    --quick) optimise=-O1 ;;
    *) echo "web.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
  shift
done

bash scripts/install-deps.sh

# nginx in the foreground on 127.0.0.1:PORT, serving SITE, with its files in a folder of its own that
# goes when it stops.
serve() {
  local site="$1" run
  run="$(mktemp -d "${TMPDIR:-/tmp}/slots-web-serve.XXXXXX")"
  sed -e "s|@RUN@|$run|g" -e "s|@PORT@|$port|g" -e "s|@SITE@|$site|g" web/nginx.conf >"$run/nginx.conf"
  echo "Serving the game at http://127.0.0.1:$port/ (Ctrl-C stops)"
  nginx -p "$run" -c "$run/nginx.conf" -g 'daemon off;' &
  server_pid=$!
  server_run="$run"
  trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; rm -rf "$server_run"' EXIT
  trap 'exit 0' INT TERM
  wait "$server_pid"
}

if [ "$build" -eq 0 ]; then
  # Not resolved: a symbolic link as the site is followed at each request, so swapping it deploys.
  [ -n "$site_dir" ] && case "$site_dir" in /*) ;; *) site_dir="$caller/$site_dir" ;; esac
  serve "$(cd "${site_dir:-$out/site}" && pwd -L)"
  exit 0
fi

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
serve "$site"
