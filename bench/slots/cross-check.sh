#!/usr/bin/env bash
# The slot rules built for 64-bit ARM with Debian's cross compiler and run under qemu, held to this
# machine's own build: every board's random-mode tally must be the same bit for bit (ARM takes the
# portable path, this machine its fastest).
#   bench/slots/cross-check.sh [SPINS]        (default 300000; needs g++-aarch64-linux-gnu, qemu-user)
# Speeds under qemu are an emulator's, not an ARM processor's.
set -euo pipefail
cd "$(dirname "$0")/../.."
spins="${1:-300000}"
for tool in aarch64-linux-gnu-g++ qemu-aarch64; do
    command -v "$tool" >/dev/null ||
        { echo "cross-check: no $tool (apt-get install g++-aarch64-linux-gnu qemu-user)" >&2; exit 2; }
done
out="build/cross-check"
mkdir -p "$out/include"
# The header-only libraries the rules use, from this machine's packages, and nothing else of it.
ln -sfn /usr/include/nlohmann "$out/include/nlohmann"
ln -sfn /usr/include/CLI "$out/include/CLI"
ln -sfn "$PWD/src/portable" "$out/include/portable"
sources=(src/core/*.cpp src/slots/*.cpp tools/sim/*.cpp bench/slots/cross_check.cpp)
keep=()
for source in "${sources[@]}"; do
    case "$source" in
        src/slots/LineScanSsse3.cpp | src/slots/LineScanAvx2.cpp | src/slots/LineScanAvx512.cpp | src/slots/LineScanVbmi.cpp) ;;
        tools/sim/main.cpp | tools/sim/RunPlot.cpp) ;;
        *) keep+=("$source") ;;
    esac
done
flags=(-std=c++20 -O2 -Isrc -Itools/sim -isystem "$out/include"
    -DSLOTS_SHIPPED_BOARDS_DIR="\"$PWD/data/boards\"")
echo "building for aarch64 (${#keep[@]} files)..."
aarch64-linux-gnu-g++ "${flags[@]}" "${keep[@]}" -o "$out/cross_check-aarch64" -pthread
echo "building for this machine..."
native=("${keep[@]}")
if [ "$(uname -m)" = x86_64 ]; then
    native+=(src/slots/LineScanSsse3.cpp src/slots/LineScanAvx2.cpp src/slots/LineScanAvx512.cpp src/slots/LineScanVbmi.cpp)
    flags+=(-DSLOTS_X86_SCANS)
fi
g++ "${flags[@]}" "${native[@]}" -o "$out/cross_check-native" -pthread
"$out/cross_check-native" "$spins" | tee "$out/native.txt"
qemu-aarch64 -L /usr/aarch64-linux-gnu "$out/cross_check-aarch64" "$spins" | tee "$out/aarch64.txt"
if diff <(awk '{ print $1, $6 }' "$out/native.txt") <(awk '{ print $1, $6 }' "$out/aarch64.txt"); then
    echo "cross-check: every tally the same on aarch64 as here"
else
    echo "cross-check: the tallies differ" >&2
    exit 1
fi
