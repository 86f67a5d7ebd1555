#!/bin/sh
# Builds the project and runs its tests.
#   scripts/test.sh [--sanitize] [ctest options...]
# Without options: every test of the plain build. --sanitize: the build with
# AddressSanitizer and UndefinedBehaviorSanitizer, which holds every test
# but those that play in real time (label "realtime"). Further options go to
# ctest, such as "-LE realtime" or "-R Title".
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
sanitize=""
dir="$here/build"
if [ "${1:-}" = "--sanitize" ]; then
    sanitize="--sanitize"
    dir="$here/build-asan"
    shift
fi
start=$(date +%s)
"$here/scripts/build.sh" $sanitize "$dir"
built=$(date +%s)
echo "test.sh: built $dir in $((built - start)) s"
jobs=$(nproc 2>/dev/null || echo 2)
# The tests labelled "realtime" mostly wait for the program they play, so a
# few more tests than there are cores run at once (half as many more, at
# least two).
extra=$((jobs / 2 > 2 ? jobs / 2 : 2))
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
ctest --test-dir "$dir" --output-on-failure -j "$((jobs + extra))" "$@" || status=$?
echo "test.sh: tests of $dir ran in $(($(date +%s) - built)) s"
# The longest tests of this run, for whoever keeps the timeouts in
# tests/schedule.cmake.
log="$dir/Testing/Temporary/LastTest.log"
if [ -f "$log" ]; then
    echo "test.sh: the longest tests:"
    awk '/^[0-9]+\/[0-9]+ Testing: /{name=$0; sub(/^[^:]*: /, "", name); sub(/  #.*$/, "", name)}
         /^Test time = /{print $4, name}' "$log" | sort -rn | head -5 |
        while read -r secs name; do echo "    $secs s  $name"; done
fi
exit "$status"
