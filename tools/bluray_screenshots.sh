#!/usr/bin/env bash
# A Blu-ray folder's way through the main window under Xvfb, one screenshot per step: Load BD
# Folder with its folder dialog and loading dialog, the playlists in the list, convert, the window
# back; the outputs are checked with ffprobe. Exits non-zero when a step fails.
# Usage: tools/bluray_screenshots.sh [output folder]
set -euo pipefail
KX_SHOTS_PROGRAM=kx_mainwindow_shots KX_SHOTS_ARGS=--bluray KX_SHOTS_SCREEN=1600x1000x24 \
    exec "$(dirname "$0")/chrome_screenshots.sh" "$@"
