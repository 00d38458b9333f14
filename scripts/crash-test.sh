#!/usr/bin/env bash
# The full crash test: on a copy of the large school, a child books a random mix of operations and is
# killed with SIGKILL at random moments (QALVOR_CRASH_KILLS times, 200 by default); the files are
# checked after every kill.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QALVOR_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
source scripts/large-school.sh
cmake --build "$build" -j "$(nproc)" --target test_durability
QALVOR_CRASH_SCHOOL="$school" QALVOR_CRASH_KILLS=${QALVOR_CRASH_KILLS:-200} QALVOR_CRASH_RANDOM=${QALVOR_CRASH_RANDOM:-$RANDOM} \
    QT_QPA_PLATFORM=offscreen "$build/tests/test_durability" CrashTest killsLoseNothingCommitted
