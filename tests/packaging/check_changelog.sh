#!/usr/bin/env bash
# Checks the script that turns the release notes into the Debian changelog, on notes of
# its own: every entry in Debian's format with the right day of the week, the text kept
# as written (semicolons and brackets too), the same bytes from the same notes, and a
# refusal of notes whose newest entry is not the version built or that it cannot read.
#   check_changelog.sh <cmake> <MakeChangelog.cmake>
set -euo pipefail
cmake=$1
script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck source=tests/packaging/lib.sh
source "$(dirname "$0")/lib.sh"

DATES=(2031-01-01 2030-07-04 2028-02-29 2026-12-15 2000-02-29 1999-12-31 1970-01-01)

write_notes() {
    local date
    for date in "${DATES[@]}"; do
        printf 'Vantrel 1.%s (%s)\n\n  * Notes of %s; with [brackets].\n    A second line.\n\n' \
            "${date//-/}" "$date" "$date"
    done >"$work/NEWS"
}

# make_changelog <version> <output>: the script's status is the function's.
make_changelog() {
    printf 'set(VERSION "%s")\nset(MAINTAINER "A Builder <builder@example.invalid>")\n' "$1" \
        >"$work/settings.cmake"
    "$cmake" -DNEWS="$work/NEWS" -DSETTINGS="$work/settings.cmake" -DOUTPUT="$2" -P "$script" \
        >"$work/messages" 2>&1
}

check_entries() {
    local changelog=$1 date expected count
    gzip -dc "$changelog" >"$work/changelog"
    count=$(dpkg-parsechangelog -l "$work/changelog" --all --format rfc822 | grep -c "^Version: ")
    [ "$count" -eq ${#DATES[@]} ] || fail "$count entries instead of ${#DATES[@]}"
    for date in "${DATES[@]}"; do
        expected=$(LC_ALL=C date -u -R -d "$date")
        grep -qx " -- A Builder <builder@example.invalid>  $expected" "$work/changelog" ||
            fail "no trailer dated $expected"
        grep -qx "vantrel (1.${date//-/}) unstable; urgency=medium" "$work/changelog" ||
            fail "no heading for 1.${date//-/}"
        grep -qx "  \* Notes of $date; with \[brackets\]\." "$work/changelog" || fail "notes of $date changed"
    done
    [ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = 1.20310101 ] ||
        fail "the newest entry is not first"
}

write_notes
make_changelog 1.20310101 "$work/one.gz" || fail "the notes were refused: $(cat "$work/messages")"
check_entries "$work/one.gz"
make_changelog 1.20310101 "$work/two.gz" || fail "the notes were refused the second time"
cmp -s "$work/one.gz" "$work/two.gz" || fail "the same notes gave different bytes"

! make_changelog 1.99 "$work/three.gz" || fail "notes without the version built were accepted"
grep -q 'newest entry is for version "1.20310101"' "$work/messages" || fail "unclear refusal: $(cat "$work/messages")"

printf 'Vantrel 2.0 (2032-01-01)\n\nnot indented\n' | cat - "$work/NEWS" >"$work/NEWS.new"
mv "$work/NEWS.new" "$work/NEWS"
! make_changelog 2.0 "$work/four.gz" || fail "a line that is not indented was accepted"
grep -q 'NEWS:3: expected a heading' "$work/messages" || fail "unclear refusal: $(cat "$work/messages")"
echo "the changelog is made from the notes as expected"
