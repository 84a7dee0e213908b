#!/usr/bin/env bash
# Lists every include of ours that runs up the layer order, or across between two folders of one
# level, and fails when there is one. The order (ARCHITECTURE.md draws it), top to bottom:
#
#   tests  tools  bench  data      (stand above everything; their own includes are not checked)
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
# A folder may include its own headers and those of any folder below it. Every source and form
# file of a placed folder is read. An include counts for the file it names as the compiler finds
# it: a quoted name beside the including file first, else from the checkout's root, with "." and
# ".." worked out; a generated form header "ui_X.h" belongs to the folder of the form X.ui (all
# forms share one generated folder); the headers a form names for its custom widgets and extra
# includes are that form's includes. A top-level folder that holds sources but has no place in
# the order is refused, so a new product folder cannot stay unchecked; a build tree (it holds
# CMakeCache.txt) is not a product folder.
# Usage: check_layers.sh [root]   (root: the checkout; by default the one holding this script)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The order drawn above; the folders at its top stand above the product, and their own includes
# are not read.
declare -A level=(
    [platform]=0 [app]=1 [widgets]=2 [records]=3 [profiles]=4 [model]=5 [loading]=6
    [conversion]=7 [editing]=7 [mainwindow]=8 [launcher]=9
    [tests]=10 [tools]=10 [bench]=10 [data]=10
)
top=10
source='.*\.(h|hh|hpp|hxx|h\+\+|c|cc|cpp|cxx|c\+\+|tpp|ipp|inc|ui)$'

bad=0
placed=()
trees=()
for dir in */; do
    dir=${dir%/}
    [[ -f $dir/CMakeCache.txt ]] && continue
    trees+=("$dir")
    if [[ -n ${level[$dir]+x} ]]; then
        ((level[$dir] == top)) || placed+=("$dir")
    elif [[ -n $(find "$dir" -type f -regextype posix-extended -regex "$source" -print -quit) ]]; then
        printf '%s: a folder of sources that has no place in the layer order\n' "$dir"
        bad=1
    fi
done
((${#placed[@]})) || exit "$bad"

# The awk program reads three lists in turn: the layer levels, every file of the checkout (to
# know which names exist), and the files to check, whose includes it resolves and judges.
files=$(mktemp)
trap 'rm -f "$files"' EXIT
find "${trees[@]}" -type f >"$files"
levels=$(for dir in "${!level[@]}"; do printf '%s %s\n' "$dir" "${level[$dir]}"; done)
find "${placed[@]}" -type f -regextype posix-extended -regex "$source" | LC_ALL=C sort |
    awk -v levels="$levels" -v all="$files" '
function normal(path,    n, part, kept, k, i, out) {
    n = split(path, part, "/")
    k = 0
    for (i = 1; i <= n; i++) {
        if (part[i] == "" || part[i] == ".")
            continue
        if (part[i] == "..") {
            if (k == 0)
                return "" # outside the checkout
            k--
            continue
        }
        kept[++k] = part[i]
    }
    out = ""
    for (i = 1; i <= k; i++)
        out = out (i > 1 ? "/" : "") kept[i]
    return out
}
function folderOf(path) { return index(path, "/") ? substr(path, 1, index(path, "/") - 1) : "" }
function judge(file, line, name, written, quoted,    dir, beside, target, base, form, n, i, owner) {
    dir = file
    sub(/\/[^\/]*$/, "", dir)
    beside = normal(dir "/" name)
    target = normal(name)
    # A quoted name is looked for beside the including file first; a name that would climb out
    # of the checkout from its root can only mean the place beside the file.
    if ((quoted && (beside in exists)) || target == "")
        target = beside
    if (target == "")
        return
    base = target
    sub(/.*\//, "", base)
    if (!(target in exists) && base ~ /^ui_.+\.h$/) {
        form = substr(base, 4, length(base) - 5) ".ui"
        n = split(forms[form], owner, " ")
        for (i = 1; i <= n; i++)
            check(file, line, folderOf(owner[i]), written " (the header of " owner[i] ")")
        return
    }
    check(file, line, folderOf(target), written)
}
function check(file, line, to, written,    from) {
    from = folderOf(file)
    if (to == "" || to == from || !(to in level))
        return
    if (level[to] >= level[from]) {
        printf "%s:%d: %s includes %s\n", file, line, from, written
        bad = 1
    }
}
BEGIN {
    n = split(levels, entry, "\n")
    for (i = 1; i <= n; i++) {
        split(entry[i], pair, " ")
        level[pair[1]] = pair[2]
    }
    while ((getline path < all) > 0) {
        exists[path] = 1
        if (path ~ /\.ui$/) {
            form = path
            sub(/.*\//, "", form)
            forms[form] = forms[form] " " path
        }
    }
    close(all)
}
{
    file = $0
    number = 0
    ui = file ~ /\.ui$/
    while ((getline text < file) > 0) {
        number++
        if (ui) {
            # <header location="global">x.h</header> and <include location="local">x.h</include>
            rest = text
            while (match(rest, /<(header|include)[^>]*>[^<]*<\/(header|include)>/)) {
                tag = substr(rest, RSTART, RLENGTH)
                rest = substr(rest, RSTART + RLENGTH)
                name = tag
                sub(/^<[^>]*>[ \t]*/, "", name)
                sub(/[ \t]*<.*$/, "", name)
                # The generated header that holds them lies in the build tree, so they are found
                # from the root.
                judge(file, number, name, tag, 0)
            }
        } else if (text ~ /^[ \t]*#[ \t]*include[ \t]*[<"]/) {
            written = text
            sub(/^[ \t]*#[ \t]*include[ \t]*/, "", written)
            quoted = substr(written, 1, 1) == "\""
            name = substr(written, 2)
            sub(quoted ? "\".*$" : ">.*$", "", name)
            written = substr(written, 1, length(name) + 2)
            judge(file, number, name, written, quoted)
        }
    }
    close(file)
}
END { exit bad }
' || bad=1
exit "$bad"
