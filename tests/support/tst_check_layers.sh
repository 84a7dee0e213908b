#!/usr/bin/env bash
# The layer check on a small tree: includes down the order and within a folder pass, however
# they are written; one up the order, one across two folders of one level and one from the
# platform layer into ours are each listed, also when the path climbs with "..", names a
# generated form header, stands in a form's custom widgets or in a file of a less common kind;
# a folder of sources with no place in the order is refused. Each fails the check.
set -euo pipefail
check=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root"/{app,model,loading,editing,conversion,mainwindow,platform/player,cmake,scripts} \
    "$root"/{tests,tools,build-x}
printf '#include "model/m.h"\n#include "platform/player/p.h"\n#include "loading/l2.h"\n' \
    >"$root/loading/l.cpp"
printf '#include "l2.h"\n#include "../model/m.h"\n#include "ui_lf.h"\n#include <cstdio>\n' \
    >>"$root/loading/l.cpp"
printf '#include <QString>\n#include "ui_m.h"\n' >"$root/model/m.h"
printf '#pragma once\n' >"$root/loading/l2.h"
printf '#pragma once\n' >"$root/mainwindow/v.h"
form() { # file, header of its custom widget
    printf '<ui version="4.0">\n <customwidgets>\n  <customwidget>\n   <class>X</class>\n' >"$1"
    printf '   <header>%s</header>\n  </customwidget>\n </customwidgets>\n</ui>\n' "$2" >>"$1"
}
form "$root/loading/lf.ui" "model/m.h"
form "$root/mainwindow/w.ui" "loading/l2.h"
printf '<ui><includes><include location="global">QWidget</include></includes></ui>\n' \
    >"$root/editing/g.ui"
# Folders without sources, a build tree and the folders above the order are no product folders.
printf 'set(X 1)\n' >"$root/cmake/x.cmake"
printf 'echo\n' >"$root/scripts/s.sh"
printf 'CMAKE_PROJECT_NAME:STATIC=x\n' >"$root/build-x/CMakeCache.txt"
printf '#include "mainwindow/v.h"\n' | tee "$root/build-x/gen.cpp" "$root/tests/t.cpp" \
    >"$root/tools/t.cpp"

out=$(bash "$check" "$root") || { echo "a clean tree failed: $out"; exit 1; }
[[ -z $out ]] || { echo "a clean tree listed: $out"; exit 1; }

printf '#include "model/m.h"\n  #  include "loading/l.h"\n' >"$root/model/m.cpp"
printf '#include <conversion/c.h>\n' >"$root/editing/e.h"
printf '#include "app/a.h"\n' >"$root/platform/player/p.cpp"
printf '#include "../mainwindow/v.h"\n#include "model/../mainwindow/v.h"\n' >"$root/model/r.cpp"
printf '#include "./mainwindow/v.h"\n#include "../model/../loading/x.h"\n' >>"$root/model/r.cpp"
printf '#include "ui_w.h"\n' >"$root/model/f.cpp"
form "$root/model/f.ui" "mainwindow/v.h"
for kind in hpp cc tpp; do
    printf '// a %s file\n#include "loading/l2.h"\n' "$kind" >"$root/model/k.$kind"
done
printf '#include "tests/t.h"\n' >"$root/app/t.h"
mkdir -p "$root/extras/deep"
printf 'int x;\n' >"$root/extras/deep/x.cc"
expected='app/t.h:1: app includes "tests/t.h"
editing/e.h:1: editing includes <conversion/c.h>
extras: a folder of sources that has no place in the layer order
model/f.cpp:1: model includes "ui_w.h" (the header of mainwindow/w.ui)
model/f.ui:5: model includes <header>mainwindow/v.h</header>
model/k.cc:2: model includes "loading/l2.h"
model/k.hpp:2: model includes "loading/l2.h"
model/k.tpp:2: model includes "loading/l2.h"
model/m.cpp:2: model includes "loading/l.h"
model/r.cpp:1: model includes "../mainwindow/v.h"
model/r.cpp:2: model includes "model/../mainwindow/v.h"
model/r.cpp:3: model includes "./mainwindow/v.h"
model/r.cpp:4: model includes "../model/../loading/x.h"
platform/player/p.cpp:1: platform includes "app/a.h"'
if out=$(bash "$check" "$root"); then
    echo "a tree with wrong includes passed: $out"
    exit 1
fi
[[ $(LC_ALL=C sort <<<"$out") == "$expected" ]] ||
    { printf 'listed:\n%s\nwanted:\n%s\n' "$out" "$expected"; exit 1; }
echo "ok"
