#!/usr/bin/env bash
# Builds the benchmark, generates the large school once into the build folder (kept for later runs;
# delete it to build it again) and prints each everyday action's time next to plain SQLite's.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QALVOR_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target qalvor_bench
school="$build/bench-school"
if [ ! -d "$school" ]; then
    "$build/tools/bench/qalvor_bench" generate "$school.part" "${1:-large}"
    mv "$school.part" "$school"
fi
"$build/tools/bench/qalvor_bench" count "$school"
# The measures write (marks, enrolments, postings): they run on a copy.
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
cp -a "$school" "$run/data"
# BENCH_ONLY=text measures only the lines whose title holds the text.
"$build/tools/bench/qalvor_bench" run "$run/data" "${BENCH_RUNS:-7}" "${BENCH_ONLY:-}"
