#!/usr/bin/env bash
# A person edits a row under Xvfb and converts it, one screenshot per step: the Edit dialog on
# the Crop page, the crop set, a text watermark, the preview playing, Apply, the conversion;
# the output's size and the mark's pixels are checked; then side-by-side 3D is applied on the
# 3D page and the row's output size must double in width. Exits non-zero when a step fails.
# Usage: tools/edit_screenshots.sh [output folder]
set -euo pipefail
KX_SHOTS_PROGRAM=kx_mainwindow_shots KX_SHOTS_ARGS=--edit KX_SHOTS_SCREEN=1600x1000x24 \
    exec "$(dirname "$0")/chrome_screenshots.sh" "$@"
