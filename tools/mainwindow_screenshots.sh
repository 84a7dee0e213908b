#!/usr/bin/env bash
# Screenshots of the main window (Getting Started page, list with loaded clips, the mouse wheel
# turning that list) under Xvfb; the wheel is turned on the X server with xdotool.
# Usage: tools/mainwindow_screenshots.sh [output folder]
set -euo pipefail
KX_SHOTS_PROGRAM=kx_mainwindow_shots exec "$(dirname "$0")/chrome_screenshots.sh" "$@"
