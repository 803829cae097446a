#!/usr/bin/env bash
# The manual page, as man shows it, says what the program's help says: its SYNOPSIS is
# the usage, form for form, and its OPTIONS have each option that the help lists. And
# groff reads the page without a warning.
#   manual_page.sh <vantrel> <the manual page that the build made>
# shellcheck source=tests/cli/lib.sh
source "$(dirname "$0")/lib.sh"
page=$2

warnings=$(groff -ww -man -z "$page" 2>&1)
[ -z "$warnings" ] || note_failure "groff warns about $page: $warnings"

shown=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page")

# A section's lines as man shows them, without its heading.
section() {
    sed -n "/^$1\$/,/^[A-Z]/p" <<<"$shown" | sed '1d;$d'
}

run /dev/null --help
[ "$STATUS" = 0 ] || note_failure "--help: status $STATUS"

# The usage's forms: its first lines, without "Usage:" and "or:".
usage_forms=$(sed -n '/^$/q; s/^Usage: //p; s/^  or:  //p' <<<"$OUT")
synopsis_forms=$(section SYNOPSIS | sed 's/^ *//; /^$/d')
[ -n "$usage_forms" ] || note_failure "no usage in the help: $OUT"
[ "$synopsis_forms" = "$usage_forms" ] ||
    note_failure "the SYNOPSIS shows:
$synopsis_forms
the usage:
$usage_forms"

# Each option of the help, its text apart, heads an item of OPTIONS.
options=$(section OPTIONS)
tags=$(awk -F '  +' '/^  -/ { print $2 }' <<<"$OUT")
[ -n "$tags" ] || note_failure "no options in the help: $OUT"
while IFS= read -r tag; do
    found=no
    while IFS= read -r line; do
        if [[ $line == "       $tag" || $line == "       $tag "* ]]; then
            found=yes
        fi
    done <<<"$options"
    [ $found = yes ] || note_failure "the help's option \"$tag\" is not in the OPTIONS:
$options"
done <<<"$tags"
finish "the manual page's SYNOPSIS and OPTIONS as the help has them"
