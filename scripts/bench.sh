#!/usr/bin/env bash
# Builds the benchmark, generates the large school once into the build folder (kept for later runs;
# delete it to build it again) and prints each everyday action's time next to plain SQLite's.
# BENCH_RUNS sets the runs per line; BENCH_FILTER keeps only the lines whose name holds it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QALVOR_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
source scripts/large-school.sh
"$build/tools/bench/qalvor_bench" count "$school"
# The measures write (marks, enrolments, postings): they run on a copy.
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
cp -a "$school" "$run/data"
"$build/tools/bench/qalvor_bench" run "$run/data" "${BENCH_RUNS:-7}" "${BENCH_FILTER:-}"
