#!/bin/sh
# Builds the project and runs every test.
#   scripts/test.sh [--sanitize]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
sanitize=""
dir="$here/build"
if [ "${1:-}" = "--sanitize" ]; then
    sanitize="--sanitize"
    dir="$here/build-asan"
fi
"$here/scripts/build.sh" $sanitize "$dir"
jobs=$(nproc 2>/dev/null || echo 2)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$dir" --output-on-failure -j "$jobs"
