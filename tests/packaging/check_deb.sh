#!/usr/bin/env bash
# Builds the Debian package and checks its runtime dependencies: the shared libraries
# computed from the program, and the fonts named by hand.
#   check_deb.sh <build folder>
set -euo pipefail
source "$(dirname "$0")/lib.sh"
build=$1
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/vantrel_*_amd64.deb | head -n 1)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo libc6 fonts-comic-neue; do
    case ", $depends," in
    *", $package"[\ ,]*) ;;
    *) fail "$package missing from Depends" ;;
    esac
done
contents=$(dpkg-deb -c "$deb")
grep -q './usr/bin/vantrel$' <<<"$contents" || fail "no program in the package"
echo "package $deb as expected"
