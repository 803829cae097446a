#!/usr/bin/env bash
# The layers of the sources depend one way. Every include of our own headers names its
# folder from the one include root, src/ (the build makes two headers there too), and a
# file includes only its own layer and the layers beneath it:
#
#   the extended arithmetic (core/arithmetic/)   itself alone
#   the number rules (core/)                     the arithmetic
#   the pictures (resources/)                    themselves alone
#   the application machinery (app/)             the number rules, the program's name
#   the command line (cli/)                      the number rules, the program's name
#   the windows (windows/)                       the application machinery, the
#                                                pictures, the number rules, the name
#   the window program (src/*.cpp)               everything but the command line
#
# The arithmetic, the number rules and the command line include nothing of Qt. The
# arithmetic's tests (tests/arithmetic/), and the test headers they include, include of
# src/ only the arithmetic, as the arithmetic itself.
#   check_layers.sh <source folder>
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ $# -eq 1 ] || fail "usage: check_layers.sh <source folder>"
ROOT=$(cd "$1" && pwd) || fail "no folder $1"
cd "$ROOT/src" || fail "no src/ folder in $1"

# Where the arithmetic's tests find the test headers they include.
TEST_HEADER_FOLDERS=(tests/arithmetic tests/support tests/reference)

# The headers that the build makes under the include root rather than the sources.
GENERATED=(ProgramInfo.h cli/CommandLineTexts.h)

# The layer a path under src/ belongs to.
layer_of() {
    case $1 in
    core/arithmetic/*) echo arithmetic ;;
    core/* | resources/* | app/* | cli/* | windows/*) echo "${1%%/*}" ;;
    ProgramInfo.h) echo name ;;
    */*) echo unknown ;;
    *) echo program ;;
    esac
}

# The layers a file of a layer may include.
allowed_for() {
    case $1 in
    arithmetic) echo "arithmetic" ;;
    core) echo "core arithmetic" ;;
    resources) echo "resources" ;;
    app) echo "app core name" ;;
    cli) echo "cli core name" ;;
    windows) echo "windows app resources core name" ;;
    program) echo "windows app resources core name" ;;
    *) echo "" ;;
    esac
}

without_qt() {
    case $1 in
    arithmetic | core | cli) return 0 ;;
    *) return 1 ;;
    esac
}

is_header() {
    local generated
    [ -f "$1" ] && return 0
    for generated in "${GENERATED[@]}"; do
        [ "$1" = "$generated" ] && return 0
    done
    return 1
}

problems=0
problem() {
    echo "$1: $2" >&2
    problems=$((problems + 1))
}

files=0
while IFS= read -r -d '' file; do
    file=${file#./}
    files=$((files + 1))
    layer=$(layer_of "$file")
    [ "$layer" != unknown ] || problem "src/$file" "lies in no layer's folder"
    allowed=" $(allowed_for "$layer") "
    number=0
    while IFS= read -r line; do
        number=$((number + 1))
        if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
            included=${BASH_REMATCH[1]}
            if ! is_header "$included"; then
                problem "src/$file:$number" "\"$included\" is no header under src/ (name its folder)"
                continue
            fi
            target=$(layer_of "$included")
            [[ $allowed == *" $target "* ]] ||
                problem "src/$file:$number" "the $layer layer includes \"$included\" of the $target layer"
        elif [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(Q[A-Za-z]*)[/\>] ]]; then
            if without_qt "$layer"; then
                problem "src/$file:$number" "the $layer layer includes Qt's <${BASH_REMATCH[1]}>"
            fi
        fi
    done <"$file"
done < <(find . -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.h.in' \) -print0)

# The arithmetic's tests and, one by one, the test headers they lead to.
test_header() {
    local folder
    for folder in "${TEST_HEADER_FOLDERS[@]}"; do
        [ -f "$ROOT/$folder/$1" ] && echo "$folder/$1" && return 0
    done
    return 1
}
declare -A checked=()
pending=()
while IFS= read -r -d '' file; do
    pending+=("${file#"$ROOT"/}")
done < <(find "$ROOT/tests/arithmetic" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
[ "${#pending[@]}" -gt 0 ] || fail "no test under $ROOT/tests/arithmetic"
while [ "${#pending[@]}" -gt 0 ]; do
    file=${pending[0]}
    pending=("${pending[@]:1}")
    [ -z "${checked[$file]:-}" ] || continue
    checked[$file]=1
    number=0
    while IFS= read -r line; do
        number=$((number + 1))
        [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
        included=${BASH_REMATCH[1]}
        if is_header "$included"; then
            target=$(layer_of "$included")
            [ "$target" = arithmetic ] ||
                problem "$file:$number" "the arithmetic's tests include \"$included\" of the $target layer"
        elif header=$(test_header "$included"); then
            pending+=("$header")
        else
            problem "$file:$number" "\"$included\" is no header under src/ or the tests' folders"
        fi
    done <"$ROOT/$file"
done

[ "$files" -gt 0 ] || fail "no source file under $PWD"
[ "$problems" -eq 0 ] || fail "$problems includes cross the layers, above"
echo "$files source files include only their own layer and the layers beneath it;" \
    "${#checked[@]} files of the arithmetic's tests only the arithmetic"
