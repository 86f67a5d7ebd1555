#!/bin/sh
# Configures and builds the project into a build folder.
#   scripts/build.sh [--sanitize] [--release] [--target NAME]... [build-folder]
# Without --target it builds everything (the tests and benchmarks among
# them); with it, only the named targets and what they need.
# Installs missing Debian packages first. The sanitizer build leaves out
# what it does not run: the benchmarks and the tests that play the real
# program in real time under Xvfb.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
sanitize=OFF
type=RelWithDebInfo
dir=""
targets=""
while [ $# -gt 0 ]; do
    case "$1" in
        --sanitize) sanitize=ON ;;
        --release) type=Release ;;
        --target)
            [ $# -ge 2 ] || { echo "build.sh: --target needs a name" >&2; exit 2; }
            targets="$targets --target $2"
            shift
            ;;
        *) dir="$1" ;;
    esac
    shift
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
# shellcheck disable=SC2086
cmake --build "$dir" -j "$jobs" $targets
