#!/usr/bin/env bash
# Sourced by the benchmark and the crash test: builds qalvor_bench and generates the large school once
# into "$build/bench-school" (kept for later runs; delete it to build it again). Needs $build.
cmake --build "$build" -j "$(nproc)" --target qalvor_bench
school="$build/bench-school"
if [ ! -d "$school" ]; then
    "$build/tools/bench/qalvor_bench" generate "$school.part" "${1:-large}"
    mv "$school.part" "$school"
fi
