#!/usr/bin/env bash
# The full crash test: on a copy of the large school, a child books a random mix of operations, the
# year operations among them (a backup, the next year opened, the archived year erased and brought
# back, the new year cleared, the backup restored), and is killed with SIGKILL at random moments
# (QALVOR_CRASH_KILLS times, 300 by default); the files are checked after every kill, with the books'
# cross-checks. The whole set of cross-checks (about 40 s on this school) runs after every 50th kill
# and at the end. The run has its own time limit (QALVOR_CRASH_MINUTES, by default three minutes per
# ten kills), and its copy of the school is removed however it ends.
#
# With --planted, the test's own check: for each fault planted on purpose (a mark entry that leaves
# the report card stale, a posting whose journal is booked in a second transaction), a build with
# that fault must make the crash test fail. Exits non-zero when a planted fault went unnoticed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QALVOR_BUILD_DIR:-build}
kills=${QALVOR_CRASH_KILLS:-300}
minutes=${QALVOR_CRASH_MINUTES:-$(( (kills + 9) / 10 * 3 ))}

work=$(mktemp -d "${TMPDIR:-/tmp}/qalvor-crash.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Runs the crash test of one build under the time limit; its temporary folders go into $work.
run_crash_test() {
    local tests=$1
    shift
    # Qt Test stops the run at the limit; the outer limit ends a run that hangs, its children with it.
    TMPDIR="$work" QTEST_FUNCTION_TIMEOUT=$(( minutes * 60000 )) QT_QPA_PLATFORM=offscreen \
        timeout --signal=KILL "$(( minutes * 60 + 60 ))" "$tests" CrashTest killsLoseNothingCommitted "$@"
}

if [[ ${1:-} == --planted ]]; then
    kills=${QALVOR_CRASH_KILLS:-100}
    minutes=${QALVOR_CRASH_MINUTES:-20}
    unnoticed=0
    for fault in stale-report-card journal-apart; do
        planted="$build-planted-$fault"
        cmake -S . -B "$planted" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
            -DQALVOR_PLANTED_FAULT="$fault" >/dev/null
        cmake --build "$planted" -j "$(nproc)" --target test_durability
        if QALVOR_CRASH_KILLS=$kills QALVOR_CRASH_RANDOM=${QALVOR_CRASH_RANDOM:-$RANDOM} \
            run_crash_test "$planted/tests/test_durability" >"$work/$fault.log" 2>&1; then
            echo "planted fault $fault: NOT noticed by the crash test"
            unnoticed=1
        else
            echo "planted fault $fault: noticed"
            grep -m1 -E "FAIL!|Received signal|timed out" "$work/$fault.log" || true
        fi
    done
    exit $unnoticed
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
source scripts/large-school.sh
cmake --build "$build" -j "$(nproc)" --target test_durability
QALVOR_CRASH_SCHOOL="$school" QALVOR_CRASH_KILLS=$kills QALVOR_CRASH_RANDOM=${QALVOR_CRASH_RANDOM:-$RANDOM} \
    run_crash_test "$build/tests/test_durability"
