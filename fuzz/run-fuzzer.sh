#!/usr/bin/env bash
# Runs one fuzzer of the ci build for RUNS inputs, seeded from the corpus in the repo.
#   fuzz/run-fuzzer.sh record|settings|script|merge|ledger|boards RUNS [BUILD_DIR]
# New inputs worth keeping and any crash go to BUILD_DIR/fuzz-work/NAME-RUNS (the repo's corpus is only
# read); a crash, a leak or a broken check exits non-zero and names the file that shows it.
set -euo pipefail
name=$1
runs=$2
here=$(cd "$(dirname "$0")" && pwd)
build=${3:-$here/../build/ci}
work=$build/fuzz-work/$name-$runs
rm -rf "$work"
mkdir -p "$work/corpus"
cd "$work"
exec "$build/fuzz/fuzz_$name" -runs="$runs" -seed=1 -max_len=8192 -timeout=60 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "$here/corpus/$name"
