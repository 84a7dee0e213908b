#!/usr/bin/env bash
# With the single-page editors a person edits a row under Xvfb and converts it, one screenshot
# per step: each tab of the Edit dialog with an edit, Ok, the conversion; the output's length is
# checked. Exits non-zero when a step fails.
# Usage: tools/editdlg_screenshots.sh [output folder]
set -euo pipefail
KX_SHOTS_PROGRAM=kx_mainwindow_shots KX_SHOTS_ARGS=--edit-single KX_SHOTS_SCREEN=1600x1000x24 \
    exec "$(dirname "$0")/chrome_screenshots.sh" "$@"
