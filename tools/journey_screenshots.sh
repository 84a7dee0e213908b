#!/usr/bin/env bash
# A person's whole journey through the main window under Xvfb, one screenshot per step: add three
# clips, pick a profile, set the destination, convert (progress mid-run and finished), open the
# output folder; the outputs are checked with ffprobe. Exits non-zero when a step fails.
# Usage: tools/journey_screenshots.sh [output folder]
set -euo pipefail
KX_SHOTS_PROGRAM=kx_mainwindow_shots KX_SHOTS_ARGS=--journey KX_SHOTS_SCREEN=1600x1000x24 \
    exec "$(dirname "$0")/chrome_screenshots.sh" "$@"
