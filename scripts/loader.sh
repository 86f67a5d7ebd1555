#!/bin/sh
# Does what the game's installation and its loader do, for a game folder
# that the build made:
#   - makes a per-user data folder (saved games, the log, temporary files);
#   - registers the game in the settings store: "CDProgLoc" (the engine
#     program) and "HDInstallLoc" (the data folder);
#   - starts QFEngine with the loader switch, the switches chosen in QFSetup
#     (the setting "Command") and any further switches.
#
#   scripts/loader.sh [switches...]        e.g. scripts/loader.sh -REPORT -NOKALYLOGO
#
# QF_BUILD_DIR names the build folder (default: build/ of the repository);
# the data folder is $XDG_DATA_HOME/QuilloryFable (default ~/.local/share).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${QF_BUILD_DIR:-"$here/build"}
game="$build/game"
settings="$build/tools/qfsettings"
# The word the loader puts on the engine's command line (core/command_line.h).
loader_switch="-QFLOADER"

if [ ! -x "$game/QFEngine" ] || [ ! -x "$settings" ]; then
    echo "loader: no game folder in $build; run scripts/build.sh first" >&2
    exit 1
fi

data_home=${XDG_DATA_HOME:-"$HOME/.local/share"}
data="$data_home/QuilloryFable"
mkdir -p "$data"

"$settings" set "Quillory Fable" "CDROM Version" CDProgLoc "$game/QFEngine"
"$settings" set "Quillory Fable" "CDROM Version" HDInstallLoc "$data/"

# The switches stored by QFSetup, split at blanks into words; never
# expanded as file patterns.
chosen=$("$settings" get "Quillory Fable" "CDROM Version" Command "" 2>/dev/null) || chosen=""
set -f

cd "$game"
# shellcheck disable=SC2086
exec "$game/QFEngine" "$loader_switch" $chosen "$@"
