#!/usr/bin/env bash
# The random mode's speed and its instructions per spin, per board and per scan path:
#   bench/slots/sim-speed.sh [BUILD_DIR] [REPETITIONS]     (default build/release, 3)
# First the processor, then per board the plain reading of the same rules and the random mode on the
# board's own path, on one thread and on every core, then the random loop on every path this
# processor has, one thread. Spins per second and the ratio to the plain reading come from the
# benchmark, which times both in the same run (medians of the repetitions). On a shared machine the
# all-core figures move with the load, so the load is printed. Instructions per spin come from
# callgrind as the difference of two slots-sim runs of different lengths (start-up and the report do
# not count), each run forced onto the path by SLOTS_SCAN_PATH; slots-sim says which path it ran, and
# a path valgrind cannot run (it has no AVX-512) is said so instead of counted on another.
set -euo pipefail
build="${1:-$(cd "$(dirname "$0")/../.." && pwd)/build/release}"
repetitions="${2:-3}"
bench="$build/bin/slots_sim_bench"
sim="$build/bin/slots-sim"
for tool in "$bench" "$sim"; do
    [ -x "$tool" ] || { echo "sim-speed: no $tool (build the release preset)" >&2; exit 2; }
done

cpu="$(awk -F': ' '/^model name/ { name = $2 } /^cpu family/ { family = $2 } /^model\t/ { model = $2 }
    END { printf "%s (family %s, model %s)", name, family, model }' /proc/cpuinfo)"
vector="$(grep -m1 -o -w -E 'ssse3|avx2|avx512f|avx512bw|avx512vbmi' /proc/cpuinfo | sort -u | tr '\n' ' ' || true)"
echo "cpu: $cpu, $(nproc) cores; vector instructions: ${vector:-none}"
echo "compiler: $(awk -F= '/^CMAKE_CXX_COMPILER:/ { print $2 }' "$build/CMakeCache.txt" 2>/dev/null || echo unknown)"

# Instructions of a random-mode run of the given spins on a path, and the path slots-sim ran.
instructions() {
    SLOTS_SCAN_PATH="$2" valgrind --tool=callgrind --callgrind-out-file=/dev/null "$sim" --board "$1" \
        --mode random --spins "$3" --seed 1 --threads 1 2>&1 >/dev/null |
        awk '/Collected/ { count = $4 } /^scan path:/ { path = $3 } END { print count, path }'
}

# Instructions per spin on a path, or why there is no count.
perSpin() {
    command -v valgrind >/dev/null || { echo "(no valgrind)"; return; }
    local short long
    read -r -a short <<<"$(instructions "$1" "$2" 200000)"
    read -r -a long <<<"$(instructions "$1" "$2" 1200000)"
    if [ "${long[1]:-}" != "$2" ]; then
        echo "(valgrind ran ${long[1]:-nothing})"
        return
    fi
    echo $(((long[0] - short[0]) / 1000000))
}

rates="$(mktemp)"
trap 'rm -f "$rates"' EXIT
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
# CSV columns: name, iterations, real_time, cpu_time, time_unit, bytes_per_second, items_per_second,
# label, error_occurred, error_message, then the counters (xPlain).
"$bench" --benchmark_filter='plainReading|randomMode|randomLoopOn' --benchmark_min_time=1 \
    --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null |
    awk -F, '/_median"/ && $9 != "true" { gsub(/"/, ""); split($1, part, "/"); sub(/_median$/, "", part[4])
        split($8, label, " "); print part[1], label[1], part[4] == "" ? "-" : part[4], $7, $11, label[2], label[3] }' >"$rates"

echo
echo "the board's own path, against the plain reading in the same run:"
printf '%-8s %-10s %14s %14s %9s\n' board threads "plain M/s" "sim M/s" "x plain"
for board in canyon deer jungle; do
    awk -v b="$board" '
        $2 == b && $1 == "plainReading" { plain[$3] = $4 }
        $2 == b && $1 == "randomMode" { sim[$3] = $4; ratio[$3] = $5 }
        END {
            for (t in sim)
                printf "%-8s %-10s %14.1f %14.1f %9.1f\n", b, t, plain[t] / 1e6, sim[t] / 1e6, ratio[t]
        }' "$rates" | sort -k2,2V
done

echo
echo "every path on one thread (in-use: the path the board takes), against the plain reading's one thread:"
printf '%-8s %-9s %-7s %10s %9s %18s\n' board path "" "M/s" "x plain" "instructions/spin"
for board in canyon deer jungle; do
    awk -v b="$board" '$2 == b && $1 == "randomLoopOn" { print $6, $4, $5, $7 }' "$rates" |
        while read -r path rate ratio inUse; do
            [ -n "$path" ] || continue
            printf '%-8s %-9s %-7s %10.1f %9.1f %18s\n' "$board" "$path" "$inUse" \
                "$(awk -v r="$rate" 'BEGIN { print r / 1e6 }')" "$ratio" "$(perSpin "$board" "$path")"
        done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
