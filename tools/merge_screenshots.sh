#!/usr/bin/env bash
# A person merges a silent clip, its subtitle chosen in the list, with a clip with sound into one
# file under Xvfb, one screenshot per step; the output is checked with ffprobe and its frames.
# Exits non-zero when a step fails. Usage: tools/merge_screenshots.sh [output folder]
set -euo pipefail
KX_SHOTS_PROGRAM=kx_mainwindow_shots KX_SHOTS_ARGS=--merge-subtitle KX_SHOTS_SCREEN=1600x1000x24 \
    exec "$(dirname "$0")/chrome_screenshots.sh" "$@"
