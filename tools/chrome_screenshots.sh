#!/usr/bin/env bash
# Builds the screenshot program and takes screenshots of the skinned window chrome and of each
# message-box kind under Xvfb. Usage: tools/chrome_screenshots.sh [output folder]
# BUILD_DIR picks the build folder (default: build); KX_SHOTS_PROGRAM another screenshot program
# (default: kx_chrome_shots), KX_SHOTS_ARGS words put before the output folder, KX_SHOTS_SCREEN
# the virtual screen (default: 1280x800x24).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
out=${1:-$build/screenshots}
if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKX_BUILD_TESTS=OFF
fi
program=${KX_SHOTS_PROGRAM:-kx_chrome_shots}
cmake --build "$build" --target "$program" -j 4
mkdir -p "$out"
# Leak reports of an instrumented build are not what this run is about.
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 ${KX_SHOTS_SCREEN:-1280x800x24}" "$build/tools/$program" \
    ${KX_SHOTS_ARGS:-} "$out"
