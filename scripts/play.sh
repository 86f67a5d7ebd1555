#!/bin/sh
# Builds the engine and the sample game (not the tests), then starts the
# engine on it the way the game's loader does (scripts/loader.sh).
#   scripts/play.sh [switches...]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/build.sh" --target programs "$here/build"
QF_BUILD_DIR="$here/build" exec "$here/scripts/loader.sh" "$@"
