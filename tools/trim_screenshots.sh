#!/usr/bin/env bash
# A person cuts a clip into two segments in the Clip dialog and converts them, under Xvfb, one
# screenshot per step; the outputs are checked with ffprobe. Exits non-zero when a step fails.
# Usage: tools/trim_screenshots.sh [output folder]
set -euo pipefail
KX_SHOTS_PROGRAM=kx_mainwindow_shots KX_SHOTS_ARGS=--trim KX_SHOTS_SCREEN=1600x1000x24 \
    exec "$(dirname "$0")/chrome_screenshots.sh" "$@"
