#!/usr/bin/env bash
# The list's own commands in the running main window under Xvfb, one screenshot per step: the
# context menu, Rename, the merge message and a merged row, the rows' Up and Down buttons, the
# Properties dialog and its export, a row's sound list, the font-cache notice. Exits non-zero when a step fails.
# Usage: tools/list_commands_screenshots.sh [output folder]
set -euo pipefail
KX_SHOTS_PROGRAM=kx_mainwindow_shots KX_SHOTS_ARGS=--list-commands KX_SHOTS_SCREEN=1600x1000x24 \
    exec "$(dirname "$0")/chrome_screenshots.sh" "$@"
