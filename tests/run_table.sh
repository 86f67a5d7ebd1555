#!/bin/sh
# Runs cases of a test program in one process, for CTest:
#   run_table.sh NAME=VALUE... PROGRAM CASE...
# tests/schedule.cmake registers this as a test of its own for the tables
# whose cases share much of their set-up (a part written, the engine's
# start, the test program's own start): the cases of a table then share one
# process, and each keeps its own CTest test and result. Each case's output
# and result are left in $QF_BINARY_DIR/Testing/SharedRuns/<program>/, where
# tests/launch_test.sh gives them as the case's own when CTest runs the case
# (after this test: the cases depend on it).
#
# A case that ends the process (a crash, a sanitizer's report) gets that
# ending as its result, and the cases after it run in a new process. Where
# the process ends badly after its cases (a leak found at its exit), none of
# its results are kept: each of those cases then runs alone, in its own
# CTest test, where the fault is its own; this test fails then, showing the
# end of the process's output. A case that this run did not finish runs
# alone as well.
while [ $# -gt 0 ]; do
    case "$1" in
        *=*) export "$1"; shift ;;
        *) break ;;
    esac
done
program=$1
shift
results="$QF_BINARY_DIR/Testing/SharedRuns/$(basename "$program")"
mkdir -p "$results" || exit 1
output=$(mktemp) || exit 1
child=""
trap 'rm -f "$output"' EXIT
trap '[ -n "$child" ] && kill "$child"; exit 1' INT TERM
for name in "$@"; do
    rm -f "$results/$(printf '%s' "$name" | tr '/' '+')".*
done
status=0
remaining="$*"
while [ -n "$remaining" ]; do
    filter=$(printf '%s:' $remaining)
    "$program" "--gtest_filter=${filter%:}" --gtest_also_run_disabled_tests >"$output" 2>&1 &
    child=$!
    wait "$child"
    code=$?
    child=""
    # Each case's lines, from its start to its end, become its log; the
    # names of the cases that started are printed, the one that did not end
    # (the process ended in it) last, marked "!".
    started=$(awk -v results="$results" -v ctest="$PPID" -v code="$code" '
        function file(n) { gsub("/", "+", n); return results "/" n }
        function finish(result) {
            print result > (file(name) ".status"); close(file(name) ".status")
            print ctest > (file(name) ".ctest"); close(file(name) ".ctest")
            close(file(name) ".log")
            print name
            name = ""
        }
        /^\[ RUN      \] / {
            name = substr($0, 14)
            print "(run in one process with other cases of its table: tests/run_table.sh)" > (file(name) ".log")
        }
        name != "" { print > (file(name) ".log") }
        # The line that ends the case: its name after the mark, then a blank
        # (its time) or a comma (", where GetParam() = ...").
        function ends(mark, after) {
            if (name == "" || index($0, mark name) != 1) return 0
            after = substr($0, length(mark name) + 1, 1)
            return after == " " || after == ","
        }
        ends("[       OK ] ") || ends("[  SKIPPED ] ") { finish(0) }
        ends("[  FAILED  ] ") { failed = 1; finish(1) }
        END {
            if (name != "") {
                print "(the test program ended here, with status " code ")" >> (file(name) ".log")
                n = name
                finish(code)
                print "!" n
            } else if (code != 0 && !(code == 1 && failed)) {
                print "!"
            }
        }' "$output")
    if [ "$(printf '%s\n' "$started" | tail -n 1)" = "!" ]; then
        # The process ended badly after its cases: they run alone.
        for name in $started; do
            rm -f "$results/$(printf '%s' "$name" | tr '/' '+')".*
        done
        echo "run_table.sh: the test program ended with status $code after its cases; they run alone. Its output ends:"
        tail -n 40 "$output"
        status=1
    fi
    [ -n "$started" ] || break
    left=""
    for name in $remaining; do
        case " $(printf '%s ' $started) " in
            *" $name "* | *" !$name "*) ;;
            *) left="$left $name" ;;
        esac
    done
    remaining=$left
done
exit "$status"
