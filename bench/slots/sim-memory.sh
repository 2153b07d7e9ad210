#!/usr/bin/env bash
# slots-sim's peak resident memory with --dump and with --plot, for runs of 1e5, 1e6 and 1e7 paid
# spins (Deer, random mode, 4 threads), with the dump's size and the wall time:
#   bench/slots/sim-memory.sh [BUILD_DIR] [SPINS...]     (default build/release, 100000 1000000 10000000)
# The files go to a temporary folder on the same disk as the build and are removed afterwards (the
# 1e7 dump takes about 3.5 GB while it lasts). A bounded run's peak stays flat as the spins grow.
set -euo pipefail
build="${1:-$(cd "$(dirname "$0")/../.." && pwd)/build/release}"
shift || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(100000 1000000 10000000)
sim="$build/bin/slots-sim"
[ -x "$sim" ] || { echo "sim-memory: no $sim (build the release preset)" >&2; exit 2; }
work="$(mktemp -d "$build/sim-memory.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# Peak RSS in KB and wall seconds of one run, from getrusage of the child (GNU time's -f).
measure() {
    /usr/bin/time -f '%M %e' -o "$work/time" "$sim" --board deer --mode random --seed 1 --threads 4 \
        --chunk 100000 --quiet --output "$work/report.json" "$@" >/dev/null
    cat "$work/time"
}

printf '%-10s %-7s %14s %10s %12s\n' spins option "peak RSS MB" seconds "file MB"
for spins in "${counts[@]}"; do
    for option in none --dump --plot; do
        case "$option" in
            none) read -r kb seconds < <(measure --spins "$spins"); file="$work/report.json" ;;
            --dump) read -r kb seconds < <(measure --spins "$spins" --dump "$work/d.jsonl"); file="$work/d.jsonl" ;;
            --plot) read -r kb seconds < <(measure --spins "$spins" --plot "$work/p.png"); file="$work/p.png" ;;
        esac
        printf '%-10s %-7s %14.1f %10s %12.2f\n' "$spins" "$option" "$(awk -v k="$kb" 'BEGIN { print k / 1024 }')" "$seconds" \
            "$(awk -v b="$(stat -c %s "$file")" 'BEGIN { print b / 1048576 }')"
        rm -f "$work/d.jsonl" "$work/p.png"
    done
done
