#!/bin/sh
# Installs every Debian package the build, the tests and the sample game need,
# but only those that are missing. Runs apt-get as root or through sudo.
set -eu

PACKAGES="
cmake ninja-build g++ pkg-config clang libclang-rt-14-dev
libsdl2-dev libsdl2-ttf-dev libx11-dev fonts-liberation
libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
libsimpleini-dev libgtest-dev libgmock-dev libbenchmark-dev
espeak-ng ffmpeg xvfb xauth x11-apps xdotool
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
        missing="$missing $p"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "install-deps: these packages are missing and neither root nor sudo is available:$missing" >&2
    exit 1
fi

echo "install-deps: installing$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
