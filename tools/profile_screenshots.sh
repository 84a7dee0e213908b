#!/usr/bin/env bash
# Screenshots of the profile picker and the profile settings dialog under Xvfb.
# Usage: tools/profile_screenshots.sh [output folder]
set -euo pipefail
KX_SHOTS_PROGRAM=kx_profile_shots exec "$(dirname "$0")/chrome_screenshots.sh" "$@"
