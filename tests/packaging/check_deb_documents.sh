#!/usr/bin/env bash
# Builds the Debian package and checks what Debian expects beside the program: the
# maintainer and homepage fields as configured, the machine-readable copyright file
# made from LICENSE, the changelog (compressed as Debian wants, agreeing with the
# package's version and the AppStream release), and the manual page that `man vantrel`
# finds, which renders without a warning and lists only files that the package has.
#   check_deb_documents.sh <build folder> <source folder> <Debian processor>
set -euo pipefail
build=$1
source=$2
architecture=$3
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

# shellcheck source=tests/packaging/lib.sh
source "$(dirname "$0")/lib.sh"

cache_value() {
    sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"
}

check_fields() {
    local deb=$1 maintainer homepage line
    maintainer=$(cache_value VANTREL_PACKAGE_MAINTAINER)
    homepage=$(cache_value VANTREL_PACKAGE_HOMEPAGE)
    [ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] ||
        fail "Maintainer is \"$(dpkg-deb -f "$deb" Maintainer)\", configured \"$maintainer\""
    [ "$(dpkg-deb -f "$deb" Homepage)" = "$homepage" ] ||
        fail "Homepage is \"$(dpkg-deb -f "$deb" Homepage)\", configured \"$homepage\""
    while IFS= read -r line; do
        [ ${#line} -le 80 ] || fail "description line longer than 80 columns: $line"
    done < <(dpkg-deb -f "$deb" Description)
}

check_copyright() {
    local copyright=$root/usr/share/doc/vantrel/copyright holder licence
    [ -s "$copyright" ] || fail "no copyright file"
    head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "the copyright file is not in the machine-readable format"
    holder=$(sed -n 's/^Copyright (c) //p' "$source/LICENSE")
    grep -qx "Copyright: $holder" "$copyright" || fail "the copyright file does not name $holder"
    # The stand-alone licence paragraph (the last "License:" line and what follows it),
    # with its continuation marks taken off, is LICENSE's text.
    licence=$(awk '/^License: Expat$/ { text = ""; next } { text = text $0 "\n" } END { printf "%s", text }' \
        "$copyright" | sed 's/^ //; s/^\.$//')
    [ "$licence" = "$(tail -n +5 "$source/LICENSE")" ] ||
        fail "the copyright file's licence text differs from LICENSE"
}

newest_release() {
    local metainfo=$root/usr/share/metainfo/org.vantrel.Vantrel.metainfo.xml release
    release=$(tr '\n' ' ' <"$metainfo" | grep -o '<release [^>]*>' | head -n 1)
    sed -n "s/.* $1=\"\([^\"]*\)\".*/\1/p" <<<"$release"
}

check_changelog() {
    local deb=$1 changelog=$root/usr/share/doc/vantrel/changelog.gz header
    [ -s "$changelog" ] || fail "no changelog.gz"
    file -b "$changelog" | grep -q 'max compression' || fail "changelog.gz is not compressed with -9"
    # Reproducible: the gzip header has no file name (flag 8) and no time stamp.
    header=$(od -An -tu1 -N8 "$changelog" | tr -s ' ')
    read -r _ _ _ flags t0 t1 t2 t3 <<<"$header"
    [ $((flags & 8)) -eq 0 ] || fail "changelog.gz keeps a file name"
    [ "$t0$t1$t2$t3" = 0000 ] || fail "changelog.gz keeps a time stamp"
    gzip -dc "$changelog" >"$root/changelog"
    [ "$(dpkg-parsechangelog -l "$root/changelog" -S Source)" = vantrel ] || fail "changelog not for vantrel"
    [ "$(dpkg-parsechangelog -l "$root/changelog" -S Version)" = "$(dpkg-deb -f "$deb" Version)" ] ||
        fail "the changelog's newest version is not the package's"
    [ "$(dpkg-parsechangelog -l "$root/changelog" -S Maintainer)" = "$(dpkg-deb -f "$deb" Maintainer)" ] ||
        fail "the changelog's newest entry is not signed by the package's maintainer"
    [ "$(newest_release version)" = "$(dpkg-deb -f "$deb" Version)" ] ||
        fail "the AppStream data's newest release is $(newest_release version)"
    [ "$(date -u -d "$(dpkg-parsechangelog -l "$root/changelog" -S Date)" +%F)" = "$(newest_release date)" ] ||
        fail "the changelog's newest date is not the AppStream release's $(newest_release date)"
}

# The page as lintian renders it: every warning of man and groff goes to stderr.
check_manual_page() {
    local deb=$1 page=$root/usr/share/man/man1/vantrel.1.gz warnings text section path found
    [ "$(man -M "$root/usr/share/man" -w vantrel)" = "$page" ] || fail "man does not find vantrel(1)"
    file -b "$page" | grep -q 'max compression' || fail "the manual page is not compressed with -9"
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page")
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT 'EXIT STATUS' FILES 'SEE ALSO'; do
        grep -qx "$section" <<<"$text" || fail "the manual page has no $section section"
    done
    grep -Eq '^ +vantrel - dew point' <<<"$text" || fail "the manual page's NAME line"
    for variable in LC_ALL LC_NUMERIC LANG; do
        sed -n '/^ENVIRONMENT$/,/^EXIT STATUS$/p' <<<"$text" | grep -qw "$variable" ||
            fail "the manual page does not name $variable"
    done
    tail -n 1 <<<"$text" | grep -q "^Vantrel $(dpkg-deb -f "$deb" Version) " ||
        fail "the manual page's footer does not name version $(dpkg-deb -f "$deb" Version)"
    while read -r path; do
        found=$(compgen -G "$root$path" || true)
        [ -n "$found" ] || fail "the manual page lists $path, which the package does not have"
    done < <(sed -n '/^FILES$/,/^SEE ALSO$/p' <<<"$text" | grep -Eo '^ +/usr/[^ ]+' | tr -d ' ')
}

deb=$(build_package "$build" "$architecture")
dpkg-deb -x "$deb" "$root"
check_fields "$deb"
check_copyright
check_changelog "$deb"
check_manual_page "$deb"
echo "package documents of $deb as expected"
