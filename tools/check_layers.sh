#!/usr/bin/env bash
# Lists every include of ours that runs up the layer order, or across between two folders of one
# level, and fails when there is one. The order (ARCHITECTURE.md draws it), top to bottom:
#
#   launcher
#   mainwindow
#   editing  conversion
#   loading
#   model
#   profiles
#   records
#   widgets
#   app
#   platform
#
# A folder may include its own headers and those of any folder below it. Tests, tools and
# benchmarks stand above everything and are not checked.
# Usage: check_layers.sh [root]   (root: the checkout; by default the one holding this script)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

declare -A level=(
    [platform]=0 [app]=1 [widgets]=2 [records]=3 [profiles]=4 [model]=5 [loading]=6
    [conversion]=7 [editing]=7 [mainwindow]=8 [launcher]=9
)

bad=0
for folder in launcher mainwindow editing conversion loading model profiles records widgets app \
    platform; do
    [[ -d $folder ]] || continue
    while IFS=: read -r file line text; do
        target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^/">]+)\/.*/\1/' <<<"$text")
        [[ -n ${level[$target]+x} && $target != "$folder" ]] || continue
        if ((level[$target] >= level[$folder])); then
            printf '%s:%s: %s includes %s\n' "$file" "$line" "$folder" \
                "$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*//' <<<"$text")"
            bad=1
        fi
    done < <(grep -rnE --include='*.h' --include='*.cpp' --include='*.inc' \
        '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^/">]+/' "$folder" || true)
done
exit "$bad"
