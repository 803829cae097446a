#!/usr/bin/env bash
# Builds the Debian package and runs Debian's package checker, lintian, on it: it must
# report no error and no warning (informational tags may stay). An override shipped in
# the package must have a comment line above it that says why.
#   check_lintian.sh <build folder> <Debian processor>
set -euo pipefail

# shellcheck source=tests/packaging/lib.sh
source "$(dirname "$0")/lib.sh"

# lintian warns when run as root, as CI runs it, unless told that this is meant.
run_lintian() {
    local options=(--display-info --display-experimental --pedantic --show-overrides --fail-on 'error,warning')
    [ "$(id -u)" -eq 0 ] && options+=(--allow-root)
    lintian "${options[@]}" "$1"
}

check_overrides_have_reasons() {
    local deb=$1 overrides previous="" line
    overrides=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/lintian/overrides/vantrel 2>/dev/null) ||
        return 0
    while IFS= read -r line; do
        if [ -n "$line" ] && [ "${line:0:1}" != "#" ] && [ "${previous:0:1}" != "#" ]; then
            fail "lintian override without a reason on the line above: $line"
        fi
        previous=$line
    done <<<"$overrides"
}

command -v lintian >/dev/null || fail "lintian is not installed (setup.sh installs it)"
deb=$(build_package "$1" "$2")
status=0
report=$(run_lintian "$deb" 2>&1) || status=$?
[ -n "$report" ] && echo "$report"
if grep -Eq '^[EW]: ' <<<"$report"; then
    fail "lintian reports errors or warnings for $deb"
fi
[ "$status" -eq 0 ] || fail "lintian ended with status $status"
check_overrides_have_reasons "$deb"
echo "lintian: no error and no warning for $deb"
