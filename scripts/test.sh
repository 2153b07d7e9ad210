#!/usr/bin/env bash
# Installs what is missing, builds the game and every test (sanitizers on, warnings as errors),
# and runs all tests. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset ci
cmake --build --preset ci -j "$(nproc)"
ctest --preset ci -j "$(nproc)"
