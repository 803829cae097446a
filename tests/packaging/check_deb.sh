#!/usr/bin/env bash
# Builds the Debian package and checks its runtime dependencies: the shared libraries
# computed from the program, and the fonts named by hand.
#   check_deb.sh <build folder>
set -euo pipefail
build=$1
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/vantrel_*_amd64.deb | head -n 1)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo libc6 fonts-comic-neue; do
    case ", $depends," in
    *", $package"[\ ,]*) ;;
    *)
        echo "FAIL: $package missing from Depends" >&2
        exit 1
        ;;
    esac
done
contents=$(dpkg-deb -c "$deb")
grep -q './usr/bin/vantrel$' <<<"$contents" || { echo "FAIL: no program in the package" >&2; exit 1; }
echo "package $deb as expected"
