#!/usr/bin/env bash
# The full kill test of the year files: a child erases an archived year and restores it, restores
# two backups in turn, backs the folder up, opens new years or clears the working year, and is killed
# with SIGKILL at random moments (QALVOR_YEARS_KILLS times for each, 60 by default); after every kill the next start's tidy-up must find the files as they were before an
# operation or after it. About two minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QALVOR_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target test_years
QALVOR_YEARS_KILLS=${QALVOR_YEARS_KILLS:-60} QALVOR_YEARS_KILL_RANDOM=${QALVOR_YEARS_KILL_RANDOM:-$RANDOM} \
    QT_QPA_PLATFORM=offscreen "$build/tests/test_years" YearKillTest
