#!/bin/sh
# Configures and builds the project into a build folder.
#   scripts/build.sh [--sanitize] [--release] [--target NAME]... [build-folder]
# QF_LINE_TABLES=ON in the environment gives the game's code line tables
# only instead of full debug information (CI sets it).
# Without --target it builds everything (the tests and benchmarks among
# them); with it, only the named targets and what they need.
# Installs missing Debian packages first. The sanitizer build leaves out
# what it does not run: the benchmarks and the tests that play the real
# program in real time under Xvfb. It is compiled with clang, the plain
# build with the default compiler (g++), so that CI compiles the tree with
# both.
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
set --
if [ "$sanitize" = ON ]; then
    cc=$(command -v clang)
    cxx=$(command -v clang++)
    set -- -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx"
    # A folder configured with another compiler (a sanitizer build from
    # before it used clang) is configured afresh: its cache names the old
    # compiler, and every object is compiled again with the new one.
    if [ -f "$dir/CMakeCache.txt" ]; then
        old=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$dir/CMakeCache.txt")
        old_path=$(command -v "$old" 2>/dev/null || echo "$old")
        if [ -n "$old" ] && [ "$(readlink -f "$old_path")" != "$(readlink -f "$cxx")" ]; then
            echo "build.sh: $dir was configured with $old; configuring it afresh for $cxx (everything is compiled again)" >&2
            set -- "$@" --fresh
        fi
    fi
fi
cmake -S "$here" -B "$dir" -G Ninja "$@" \
    -DCMAKE_BUILD_TYPE="$type" -DQF_WERROR=ON -DQF_SANITIZE="$sanitize" \
    -DQF_BENCH="$plain" -DQF_REALTIME_TESTS="$plain" -DQF_LINE_TABLES="${QF_LINE_TABLES:-OFF}" >/dev/null
# shellcheck disable=SC2086
cmake --build "$dir" -j "$jobs" $targets
