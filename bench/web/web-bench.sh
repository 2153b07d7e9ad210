#!/usr/bin/env bash
# The browser build's figures: builds the web build as shipped (-Os) and the native release build,
# then prints the sizes as served, what a first visit fetches, the time to the lobby over a shaped
# slow link, an idle board's cost, the frame rates, and Lighthouse's scores (npm lighthouse, pinned in
# bench/web/package-lock.json, run in Debian's Chromium).
#   bash bench/web/web-bench.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset release >/dev/null
cmake --build --preset release --target slots slots_assets -j "${SLOTS_WEB_JOBS:-$(nproc)}" >/dev/null
bash scripts/web.sh --build-only --native build/release --out build/web >/dev/null
node bench/web/web_bench.mjs build/web/site build/release/bin/slots build/web/bench
(cd bench/web && npm ci --no-audit --no-fund --silent)
node bench/web/lighthouse.mjs build/web/site
