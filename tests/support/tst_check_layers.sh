#!/usr/bin/env bash
# The layer check on a small tree: includes down the order and within a folder pass; one up the
# order, one across two folders of one level and one from the platform layer into ours are each
# listed, and they fail the check.
set -euo pipefail
check=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root"/{app,model,loading,editing,conversion,platform/player}
printf '#include "model/m.h"\n#include "platform/player/p.h"\n#include "loading/l2.h"\n' \
    >"$root/loading/l.cpp"
printf '#include <QString>\n#include "ui_m.h"\n' >"$root/model/m.h"

out=$(bash "$check" "$root") || { echo "a clean tree failed: $out"; exit 1; }
[[ -z $out ]] || { echo "a clean tree listed: $out"; exit 1; }

printf '#include "model/m.h"\n  #  include "loading/l.h"\n' >"$root/model/m.cpp"
printf '#include <conversion/c.h>\n' >"$root/editing/e.h"
printf '#include "app/a.h"\n' >"$root/platform/player/p.cpp"
expected='editing/e.h:1: editing includes <conversion/c.h>
model/m.cpp:2: model includes "loading/l.h"
platform/player/p.cpp:1: platform includes "app/a.h"'
if out=$(bash "$check" "$root"); then
    echo "a tree with wrong includes passed: $out"
    exit 1
fi
[[ $(sort <<<"$out") == "$expected" ]] || { printf 'listed:\n%s\nwanted:\n%s\n' "$out" "$expected"; exit 1; }
echo "ok"
