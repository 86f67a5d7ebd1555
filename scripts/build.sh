#!/bin/sh
# Configures and builds the project into a build folder.
#   scripts/build.sh [--sanitize] [--release] [build-folder]
# Installs missing Debian packages first. The sanitizer build leaves out
# what it does not run: the benchmarks and the tests that play the real
# program in real time under Xvfb.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
sanitize=OFF
type=RelWithDebInfo
dir=""
for arg in "$@"; do
    case "$arg" in
        --sanitize) sanitize=ON ;;
        --release) type=Release ;;
        *) dir="$arg" ;;
    esac
done
if [ -z "$dir" ]; then
    if [ "$sanitize" = ON ]; then dir="$here/build-asan"; else dir="$here/build"; fi
fi
"$here/scripts/install-deps.sh"
jobs=$(nproc 2>/dev/null || echo 2)
if [ "$sanitize" = ON ]; then plain=OFF; else plain=ON; fi
cmake -S "$here" -B "$dir" -G Ninja \
    -DCMAKE_BUILD_TYPE="$type" -DQF_WERROR=ON -DQF_SANITIZE="$sanitize" \
    -DQF_BENCH="$plain" -DQF_REALTIME_TESTS="$plain" >/dev/null
cmake --build "$dir" -j "$jobs"
