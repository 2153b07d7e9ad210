#!/usr/bin/env bash
# The random mode's speed and its instructions per spin, per board, on one thread and on every core:
#   bench/slots/sim-speed.sh [BUILD_DIR] [REPETITIONS]     (default build/release, 3)
# Spins per second and the ratio to the plain reading of the same rules come from the benchmark,
# which times both in the same run at the same thread count; medians of the repetitions. On a shared
# machine the all-core figures move with the load, so the load is printed. Instructions per spin
# come from callgrind (the AVX2 path: valgrind runs no AVX-512), as the difference of two slots-sim
# runs of different lengths, so that start-up and the report do not count.
set -euo pipefail
build="${1:-$(cd "$(dirname "$0")/../.." && pwd)/build/release}"
repetitions="${2:-3}"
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
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
# CSV columns: name, iterations, real_time, cpu_time, time_unit, bytes_per_second, items_per_second,
# label, error_occurred, error_message, then the counters (xPlain).
"$bench" --benchmark_filter='plainReading|randomMode' --benchmark_min_time=1 \
    --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null |
    awk -F, '/_median"/ { gsub(/"/, ""); split($1, part, "/"); sub(/_median$/, "", part[4]); print part[1], $8, part[4], $7, $11 }' >"$rates"
printf '%-8s %-10s %14s %14s %9s %18s\n' board threads "plain M/s" "sim M/s" "x plain" "instructions/spin"
for board in canyon deer jungle; do
    count="(no valgrind)"
    if command -v valgrind >/dev/null; then
        short=$(instructions "$board" 200000)
        long=$(instructions "$board" 1200000)
        count=$(( (long - short) / 1000000 ))
    fi
    awk -v b="$board" -v c="$count" '
        $2 == b && $1 == "plainReading" { plain[$3] = $4 }
        $2 == b && $1 == "randomMode" { sim[$3] = $4; ratio[$3] = $5 }
        END {
            for (t in sim) {
                printf "%-8s %-10s %14.1f %14.1f %9.1f %18s\n", b, t, plain[t] / 1e6, sim[t] / 1e6, ratio[t], \
                    t == "threads:1" ? c : ""
            }
        }' "$rates" | sort -k2,2V
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
