#!/usr/bin/env bash
# The full crash test: on a copy of the large school, a child books a random mix of operations, the
# year operations among them (a backup, the next year opened, the archived year erased and brought
# back, the new year cleared, the backup restored), and is killed with SIGKILL at random moments
# (QALVOR_CRASH_KILLS times, 300 by default); the files are checked after every kill, with the books'
# cross-checks. The whole set of cross-checks (about 40 s on this school) runs after every 50th kill
# and at the end. The run prints each kill as it is done, with its time. It has its own time limit
# (QALVOR_CRASH_MINUTES; by default ten minutes and half a minute a kill, room for a busy machine):
# it starts no kill that the limit would cut, closes and checks what it has, and ends unfinished,
# which is told apart from a failure. Its copy of the school is removed however it ends.
#
# Exit status: 0 passed, 1 failed, 2 unfinished (the limit came first; the kills made found no fault).
#
# With --planted, the test's own check: for each fault planted on purpose (a mark entry that leaves
# the report card stale, a posting whose journal is booked in a second transaction), a build with
# that fault must make the crash test fail. Exits 1 when a planted fault went unnoticed, 2 when a run
# ended unfinished before noticing its fault.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QALVOR_BUILD_DIR:-build}
kills=${QALVOR_CRASH_KILLS:-300}
minutes=${QALVOR_CRASH_MINUTES:-$(( 10 + (kills + 1) / 2 ))}

work=$(mktemp -d "${TMPDIR:-/tmp}/qalvor-crash.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Runs the crash test of one build; its temporary folders go into $work and its output into the file
# $2, shown as it goes unless $3 is "quiet". Returns 0, 1 or 2 as the script does.
run_crash_test() {
    local tests=$1 log=$2 show=${3:-shown}
    shift 3
    # The test keeps its own limit; Qt Test's limit and the outer one, well past it, end only a run
    # that hangs.
    local status=0
    if [[ $show == quiet ]]; then
        exec 3>/dev/null
    else
        exec 3>&1
    fi
    TMPDIR="$work" QALVOR_CRASH_KILLS=$kills QALVOR_CRASH_MINUTES=$minutes \
        QTEST_FUNCTION_TIMEOUT=$(( (minutes + 30) * 60000 )) QT_QPA_PLATFORM=offscreen \
        timeout --signal=KILL "$(( (minutes + 35) * 60 ))" "$tests" CrashTest killsLoseNothingCommitted "$@" 2>&1 \
        | tee "$log" >&3 || status=1
    exec 3>&-
    if [[ $status == 0 ]] && grep -q "^SKIP .*killsLoseNothingCommitted() unfinished" "$log"; then
        status=2
    fi
    return $status
}

if [[ ${1:-} == --planted ]]; then
    kills=${QALVOR_CRASH_KILLS:-100}
    minutes=${QALVOR_CRASH_MINUTES:-20}
    unnoticed=0
    unfinished=0
    for fault in stale-report-card journal-apart; do
        planted="$build-planted-$fault"
        cmake -S . -B "$planted" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
            -DQALVOR_PLANTED_FAULT="$fault" >/dev/null
        cmake --build "$planted" -j "$(nproc)" --target test_durability
        status=0
        QALVOR_CRASH_RANDOM=${QALVOR_CRASH_RANDOM:-$RANDOM} \
            run_crash_test "$planted/tests/test_durability" "$work/$fault.log" quiet || status=$?
        case $status in
        0)
            echo "planted fault $fault: NOT noticed by the crash test"
            unnoticed=1
            ;;
        2)
            echo "planted fault $fault: not noticed before the limit of $minutes minutes: unfinished"
            grep -m1 "killsLoseNothingCommitted() unfinished" "$work/$fault.log" || true
            unfinished=1
            ;;
        *)
            echo "planted fault $fault: noticed"
            grep -m1 -E "FAIL!|Received signal|timed out" "$work/$fault.log" || true
            ;;
        esac
    done
    if [[ $unnoticed == 1 ]]; then
        exit 1
    fi
    exit $(( unfinished * 2 ))
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
source scripts/large-school.sh
cmake --build "$build" -j "$(nproc)" --target test_durability
status=0
QALVOR_CRASH_SCHOOL="$school" QALVOR_CRASH_RANDOM=${QALVOR_CRASH_RANDOM:-$RANDOM} \
    run_crash_test "$build/tests/test_durability" "$work/crash.log" shown || status=$?
case $status in
0) echo "crash test: passed, $kills kills" ;;
2) echo "crash test: UNFINISHED: the limit of $minutes minutes came before the $kills kills; the kills made found no fault" ;;
*) echo "crash test: FAILED" ;;
esac
exit $status
