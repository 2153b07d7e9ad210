#!/usr/bin/env bash
# The random mode's speed per core and its instructions per spin, per board:
#   bench/slots/sim-speed.sh [BUILD_DIR]        (default build/release)
# Spins per second come from the benchmark (one thread; pin it with taskset for steadier figures);
# instructions per spin from callgrind, as the difference of two slots-sim runs of different lengths,
# so that start-up and the report do not count.
set -euo pipefail
build="${1:-$(cd "$(dirname "$0")/../.." && pwd)/build/release}"
bench="$build/bin/slots_sim_bench"
sim="$build/bin/slots-sim"
for tool in "$bench" "$sim"; do
    [ -x "$tool" ] || { echo "sim-speed: no $tool (build the release preset)" >&2; exit 2; }
done

# Instructions of a random-mode run of the given spins.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$sim" --board "$1" --mode random \
        --spins "$2" --seed 1 --threads 1 --quiet 2>&1 >/dev/null | awk '/Collected/ { print $4 }'
}

rates="$(mktemp)"
trap 'rm -f "$rates"' EXIT
"$bench" --benchmark_filter=randomMode --benchmark_min_time=1 --benchmark_format=csv 2>/dev/null |
    awk -F, '/randomMode/ { gsub(/"/, ""); print $8, $7 }' >"$rates"
printf '%-8s %16s %12s %18s\n' board "M spins/s/core" "x plain" "instructions/spin"
plain=(3.4 4.8 7.1)
i=0
for board in canyon deer jungle; do
    rate=$(awk -v b="$board" '$1 == b { print $2 }' "$rates")
    count="(no valgrind)"
    if command -v valgrind >/dev/null; then
        short=$(instructions "$board" 200000)
        long=$(instructions "$board" 1200000)
        count=$(( (long - short) / 1000000 ))
    fi
    awk -v b="$board" -v r="$rate" -v p="${plain[$i]}" -v c="$count" \
        'BEGIN { printf "%-8s %16.1f %12.1f %18s\n", b, r / 1e6, r / 1e6 / p, c }'
    i=$((i + 1))
done
