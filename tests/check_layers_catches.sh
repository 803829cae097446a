#!/usr/bin/env bash
# The layer check fails on what it must catch: a copy of the sources and the tests with
# one include planted at a time, each of which the check must refuse, naming the file.
#   check_layers_catches.sh <check_layers.sh> <source folder>
set -euo pipefail
CHECK=$1
SOURCES=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# planted <file> <line to add> <what the check must say>
planted() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree"
    cp -r "$SOURCES/src" "$SOURCES/tests" "$work/tree/"
    printf '%s\n' "$2" >>"$work/tree/$1"
    if "$CHECK" "$work/tree" >"$work/out" 2>&1; then
        echo "FAIL: the check passed with '$2' in $1" >&2
        failures=$((failures + 1))
    elif ! grep -qF "$1:" "$work/out" || ! grep -qF "$3" "$work/out"; then
        echo "FAIL: with '$2' in $1 the check did not say \"$3\":" >&2
        cat "$work/out" >&2
        failures=$((failures + 1))
    fi
}

planted src/core/DewPoint.h '#include "windows/LogoMain.h"' 'the core layer includes "windows/LogoMain.h" of the windows layer'
planted src/core/arithmetic/Extended.h '#include "core/DewPoint.h"' 'the arithmetic layer includes "core/DewPoint.h" of the core layer'
planted src/windows/LogoMain.cpp '#include "core/arithmetic/Extended.h"' 'the windows layer includes "core/arithmetic/Extended.h" of the arithmetic layer'
planted src/cli/Batch.cpp '#include "app/program/Application.h"' 'the cli layer includes "app/program/Application.h" of the app layer'
planted src/resources/JpegPicture.h '#include "core/DewPoint.h"' 'the resources layer includes "core/DewPoint.h" of the core layer'
planted src/core/DewPoint.cpp '#include <QString>' "the core layer includes Qt's <QString>"
planted src/app/program/Application.cpp '#include "DewPoint.h"' '"DewPoint.h" is no header under src/'
planted tests/arithmetic/ExtendedTest.cpp '#include "core/PowersOfTen.h"' "the arithmetic's tests include \"core/PowersOfTen.h\" of the core layer"
planted tests/support/ExtendedBits.h '#include "core/FloatingPoint.h"' "the arithmetic's tests include \"core/FloatingPoint.h\" of the core layer"
planted tests/arithmetic/HardCasesTest.cpp '#include "Nowhere.h"' "\"Nowhere.h\" is no header under src/ or the tests' folders"

# And the unchanged sources pass.
"$CHECK" "$SOURCES" >"$work/out" 2>&1 || {
    echo "FAIL: the check refuses the sources themselves:" >&2
    cat "$work/out" >&2
    failures=$((failures + 1))
}
[ "$failures" -eq 0 ] || exit 1
echo "the layer check refuses each planted include"
