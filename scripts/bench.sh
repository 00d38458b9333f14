#!/usr/bin/env bash
# Builds the benchmark, generates the large school with its photographs at x0.5, x1 and x2 its size
# (x4 too with --x4) once into the build folder (kept for later runs), and times each everyday action
# at each size from the click to the result shown, next to the same work done through SQLite's own
# interface: warm (median of the runs, the action and its floor alternating) and cold (the page cache
# dropped first, where the machine allows it). Ends with the growth table and a summary.
# BENCH_RUNS sets the runs per line; BENCH_FILTER keeps only the lines whose name holds it;
# BENCH_SCALES replaces the sizes (for example BENCH_SCALES=1).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QALVOR_BUILD_DIR:-build}
scales=${BENCH_SCALES:-0.5 1 2}
if [ "${1:-}" = "--x4" ]; then
    scales="$scales 4"
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
sizes=()
for scale in $scales; do
    source scripts/large-school.sh photographed "$scale"
    echo "== the school at x$scale"
    "$build/tools/bench/qalvor_bench" count "$school"
    # The subsystems' cross-checks, once, on the first school: its disagreements are printed.
    if [ -z "${checked:-}" ]; then
        "$build/tools/bench/qalvor_bench" check "$school" || echo "!! the subsystems disagree on the school at x$scale"
        checked=1
    fi
    # The measures write (marks, enrolments, postings): they run on a fresh copy.
    rm -rf "$run/data"
    cp -a "$school" "$run/data"
    "$build/tools/bench/qalvor_bench" run "$run/data" "${BENCH_RUNS:-7}" "${BENCH_FILTER:-}" "$run/x$scale.tsv"
    sizes+=("x$scale=$run/x$scale.tsv")
done
"$build/tools/bench/qalvor_bench" growth "${sizes[@]}"
