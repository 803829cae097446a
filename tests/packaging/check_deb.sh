#!/usr/bin/env bash
# Builds the Debian package and checks its runtime dependencies: for each shared library
# the program needs, the package that ships that library on this machine, and the fonts
# named by hand.
#   check_deb.sh <build folder> <Debian processor>
set -euo pipefail
# shellcheck source=tests/packaging/lib.sh
source "$(dirname "$0")/lib.sh"
build=$1
deb=$(build_package "$build" "$2")
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"

# The package that ships a library in the library folders of the package's processor
# (this machine's own, or another's installed through multiarch), asked of dpkg as
# dpkg-shlibdeps asks it: the name differs between releases (libqt6core6 on Debian 12,
# libqt6core6t64 on Debian 13), so it is looked up, not spelled.
package_of_library() {
    local library=$1 multiarch line
    multiarch=$(dpkg-architecture -a "$2" -qDEB_HOST_MULTIARCH 2>/dev/null)
    dpkg-query -S "*/$library" 2>/dev/null | while IFS= read -r line; do
        case "${line#*: }" in
        "/lib/$multiarch/$library" | "/usr/lib/$multiarch/$library") echo "${line%%:*}" ;;
        esac
    done | sort -u
}

expect_in_depends() {
    case ", $depends," in
    *", $1"[\ ,]*) ;;
    *) fail "$1 ($2) missing from Depends" ;;
    esac
}

libraries=$(objdump -p "$build/libexec/vantrel/vantrel" "$build/bin/vantrel" | awk '$1 == "NEEDED" { print $2 }')
[ -n "$libraries" ] || fail "no shared library found in the programs of $build"
for library in $libraries; do
    package=$(package_of_library "$library" "$2")
    [ -n "$package" ] || fail "no installed package ships $library"
    expect_in_depends "$package" "$library"
done
expect_in_depends fonts-comic-neue "the window's font"
expect_in_depends fonts-dejavu-core "the fallback font"
contents=$(dpkg-deb -c "$deb")
grep -q './usr/bin/vantrel$' <<<"$contents" || fail "no program in the package"
grep -q './usr/libexec/vantrel/vantrel$' <<<"$contents" || fail "no window program in the package"
echo "package $deb as expected"
