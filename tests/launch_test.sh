#!/bin/sh
# Starts a test program for CTest with its environment:
#   launch_test.sh NAME=VALUE... PROGRAM ARGS...
# Every test of the suites starts through here (the suites' test launcher,
# cmake/QfCommon.cmake). A case that already ran in a shared run of its
# table during this ctest run (tests/run_table.sh) is not run again: its
# output and its result from there are given, once. Any other test, and a
# case that the shared run did not finish, runs in a process of its own.
while [ $# -gt 0 ]; do
    case "$1" in
        *=*) export "$1"; shift ;;
        *) break ;;
    esac
done
name=""
for arg in "$@"; do
    case "$arg" in --gtest_filter=*) name=${arg#--gtest_filter=} ;; esac
done
if [ -n "$name" ] && [ -n "${QF_BINARY_DIR:-}" ]; then
    results="$QF_BINARY_DIR/Testing/SharedRuns/$(basename "$1")"
    case_file="$results/$(printf '%s' "$name" | tr '/' '+')"
    # The results of a shared run count only for the ctest run that started
    # it: both were started by the same ctest process.
    if [ -f "$case_file.status" ] && [ "$(cat "$case_file.ctest" 2>/dev/null)" = "$PPID" ]; then
        status=$(cat "$case_file.status")
        cat "$case_file.log"
        rm -f "$case_file.status" "$case_file.log" "$case_file.ctest"
        exit "$status"
    fi
fi
exec "$@"
