#!/usr/bin/env bash
# Preferences in the running main window under Xvfb: another output folder picked and saved, the
# window's destination following it, and the next conversion writing there (checked with
# ffprobe). Exits non-zero when a step fails.
# Usage: tools/preferences_screenshots.sh [output folder]
set -euo pipefail
KX_SHOTS_PROGRAM=kx_mainwindow_shots KX_SHOTS_ARGS=--preferences KX_SHOTS_SCREEN=1600x1000x24 \
    exec "$(dirname "$0")/chrome_screenshots.sh" "$@"
