#!/usr/bin/env bash
# The simulator and the slot tests built by clang (sanitizers on, warnings as errors), run on every
# scan path (a path this processor lacks falls back to its fastest), and the golden digests on each:
#   bash scripts/test-clang.sh
# Not part of the default run (scripts/test.sh builds with the system's default compiler).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset clang
cmake --build --preset clang -j "${SLOTS_JOBS:-4}"
bin=build/clang/bin
for path in portable ssse3 avx2 avx512 avx512vbmi; do
    echo "== SLOTS_SCAN_PATH=$path"
    for tests in slots_tests slots_totals_tests slots_sim_exact_tests; do
        SLOTS_SCAN_PATH=$path "$bin/$tests" --gtest_brief=1
    done
    # The bounded-memory test reads the largest child the process ever had, so it runs alone (as
    # ctest runs every test).
    bounded=SlotsSim.AHugeRunWithAPictureOrADumpIsStoppedWithBoundedMemory
    SLOTS_SCAN_PATH=$path "$bin/slots_sim_tests" --gtest_brief=1 --gtest_filter="-$bounded"
    SLOTS_SCAN_PATH=$path "$bin/slots_sim_tests" --gtest_brief=1 --gtest_filter="$bounded"
    SLOTS_SCAN_PATH=$path "$bin/board_tests" --gtest_brief=1 --gtest_filter='*Golden*'
done
