#!/usr/bin/env bash
# A DVD folder's way through the main window under Xvfb, one screenshot per step: Load Disc and
# its DVD Folder command, the folder dialog, the loading mode, the disc loading dialog, the list
# with titles and chapters, the run, the outputs checked with ffprobe against the authored
# lengths. Exits non-zero when a step fails. Usage: tools/dvd_screenshots.sh [output folder]
# KX_SHOTS_DVD_FOLDER names the DVD folder the user picks (default: DVD).
set -euo pipefail
KX_SHOTS_PROGRAM=kx_mainwindow_shots KX_SHOTS_ARGS=--dvd KX_SHOTS_SCREEN=1600x1000x24 \
    exec "$(dirname "$0")/chrome_screenshots.sh" "$@"
