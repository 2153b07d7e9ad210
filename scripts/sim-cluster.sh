#!/usr/bin/env bash
# Runs one slots-sim run as N shards with GNU parallel, here or on parallel's --sshlogin hosts, and
# merges the shards' reports into the report of the whole run (stdout; the summary on stderr).
#
#   scripts/sim-cluster.sh [--shards N] [--jobs J] [--sshlogin LOGIN]... [--sim PATH] [--keep DIR]
#                          -- SLOTS-SIM OPTIONS...
#
#   --shards N       shards to split the run into (default: the cores here)
#   --jobs J         shards running at once on each host (default: parallel's, one per core)
#   --sshlogin LOGIN a host for parallel (user@host, 8/host, ':' for this machine); repeat for more.
#                    Each host needs slots-sim at the same path (see --sim).
#   --sim PATH       the slots-sim to run (default: build/release/bin/slots-sim of this checkout)
#   --keep DIR       keep the shard reports in DIR (default: a temporary folder, removed after)
#
# Example: scripts/sim-cluster.sh --shards 15 -- --board jungle --mode random --spins 10000000000 --seed 1
#
# The options after -- go to every shard unchanged, with --shard I/N, --quiet and (locally) nothing
# else added; parallel quotes them for the shell of every host, so they may hold any character.
set -euo pipefail

usage() {
    sed -n '2,17s/^# \{0,1\}//p' "$0" >&2
    exit 2
}

here="$(cd "$(dirname "$0")/.." && pwd)"
shards=""
jobs=()
logins=()
sim="$here/build/release/bin/slots-sim"
keep=""
while [ $# -gt 0 ]; do
    case "$1" in
        --shards) [ $# -ge 2 ] || usage; shards="$2"; shift 2 ;;
        --jobs) [ $# -ge 2 ] || usage; jobs=(--jobs "$2"); shift 2 ;;
        --sshlogin) [ $# -ge 2 ] || usage; logins+=(--sshlogin "$2"); shift 2 ;;
        --sim) [ $# -ge 2 ] || usage; sim="$2"; shift 2 ;;
        --keep) [ $# -ge 2 ] || usage; keep="$2"; shift 2 ;;
        --) shift; break ;;
        -h|--help) usage ;;
        *) echo "sim-cluster: unknown option '$1' (the slots-sim options go after --)" >&2; exit 2 ;;
    esac
done
[ $# -gt 0 ] || { echo "sim-cluster: no slots-sim options after --" >&2; exit 2; }
[ -n "$shards" ] || shards="$(nproc)"
case "$shards" in
    ''|*[!0-9]*|0) echo "sim-cluster: --shards: expected a whole number of at least 1, got '$shards'" >&2; exit 2 ;;
esac
command -v parallel >/dev/null || { echo "sim-cluster: GNU parallel is not installed (apt-get install parallel)" >&2; exit 2; }
[ -x "$sim" ] || { echo "sim-cluster: no slots-sim at '$sim' (build the release preset, or give --sim)" >&2; exit 2; }

if [ -n "$keep" ]; then
    mkdir -p "$keep"
    reports="$keep"
else
    reports="$(mktemp -d)"
    trap 'rm -rf "$reports"' EXIT
fi

progress=()
[ -t 2 ] && progress=(--bar)
start=$(date +%s.%N)
# --quote: the command's words reach slots-sim as they are, on every host; stdout of shard I comes
# back into $reports/shard-I (and its stderr into shard-I.err).
parallel --will-cite --quote --halt now,fail=1 "${progress[@]}" "${jobs[@]}" "${logins[@]}" \
    --results "$reports/shard-{}" \
    "$sim" "$@" --shard "{}/$shards" --quiet ::: $(seq 0 $((shards - 1))) || {
    echo "sim-cluster: a shard failed; its messages:" >&2
    cat "$reports"/shard-*.err >&2 2>/dev/null || true
    exit 1
}
end=$(date +%s.%N)

# A board of a --boards-dir is named by its reports: the merge loads the same folder to know it.
merge=()
args=("$@")
for ((k = 0; k < ${#args[@]}; ++k)); do
    case "${args[k]}" in
        --boards-dir) merge=(--boards-dir "${args[k + 1]:-}") ;;
        --boards-dir=*) merge=(--boards-dir "${args[k]#--boards-dir=}") ;;
    esac
done

files=()
for ((shard = 0; shard < shards; ++shard)); do
    files+=("$reports/shard-$shard")
done
"$sim" merge "${merge[@]}" "${files[@]}"
awk -v s="$start" -v e="$end" -v n="$shards" 'BEGIN { printf "%d shards in %.1f s of wall time\n", n, e - s }' >&2
