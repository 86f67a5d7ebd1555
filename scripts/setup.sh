#!/bin/sh
# Builds the programs and the sample game (not the tests), then starts the
# setup program QFSetup in the game folder (where its sound test finds
# DSTEST1.WAV and DSTEST2.WAV). Its choices go to the same settings store
# the engine reads.
#   scripts/setup.sh                 the setup window
#   scripts/setup.sh -SETDEFAULTS    store the default settings, no window
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/build.sh" --target programs "$here/build"
game="$here/build/game"
cd "$game"
exec "$game/QFSetup" "$@"
