#!/bin/sh
# Builds the engine and the sample game, then starts the engine on it.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/build.sh" "$here/build"
exec "$here/build/engine/QFEngine" "$@"
