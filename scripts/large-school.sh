#!/usr/bin/env bash
# Sourced by the benchmark and the crash test: builds qalvor_bench and generates a school once into the
# build folder (kept for later runs; delete it to build it again). Needs $build; $1 is the kind (large,
# the default, or photographed) and $2 the scale (1 by default). Sets $school.
cmake --build "$build" -j "$(nproc)" --target qalvor_bench
kind=${1:-large}
scale=${2:-1}
if [ "$kind" = large ] && [ "$scale" = 1 ]; then
    school="$build/bench-school"
else
    school="$build/bench-school-$kind-x$scale"
fi
if [ ! -d "$school" ]; then
    "$build/tools/bench/qalvor_bench" generate "$school.part" "$kind" 1 "$scale"
    mv "$school.part" "$school"
fi
