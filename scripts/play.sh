#!/usr/bin/env bash
# Installs what is missing, builds the game optimised and starts it. Options go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
exec build/release/bin/slots "$@"
