#!/usr/bin/env bash
# The browser build's figures: builds the web build as shipped (-O3) and the native release build,
# then prints download sizes, the time to the first lobby frame and the frame rates.
#   bash bench/web/web-bench.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset release >/dev/null
cmake --build --preset release --target slots slots_assets -j "${SLOTS_WEB_JOBS:-$(nproc)}" >/dev/null
bash scripts/web.sh --build-only --native build/release --out build/web >/dev/null
node bench/web/web_bench.mjs build/web/site build/release/bin/slots build/web/bench
