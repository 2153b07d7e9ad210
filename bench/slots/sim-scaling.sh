#!/usr/bin/env bash
# Thread scaling of the random mode: one 10^9-spin run on one thread and one on every core.
#   bench/slots/sim-scaling.sh [BUILD_DIR] [BOARD]      (default build/release, jungle)
# Prints both rates, their ratio and the core count, with the machine's load before each run.
set -euo pipefail
build="${1:-$(cd "$(dirname "$0")/../.." && pwd)/build/release}"
board="${2:-jungle}"
sim="$build/bin/slots-sim"
[ -x "$sim" ] || { echo "sim-scaling: no $sim (build the release preset)" >&2; exit 2; }
cores=$(nproc)

rate() {
    echo "threads $1, load before: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
    "$sim" --board "$board" --mode random --spins 1000000000 --seed 3 --threads "$1" --quiet |
        awk -F'[:,]' '/"spinsPerSecond"/ { print $2 }'
}

one=$(rate 1)
all=$(rate "$cores")
awk -v a="$one" -v b="$all" -v n="$cores" 'BEGIN {
    printf "1 thread: %.1f M spins/s; %d threads: %.1f M spins/s; ratio %.2f on %d cores (%.2f x the cores)\n",
        a / 1e6, n, b / 1e6, b / a, n, b / a / n }'
