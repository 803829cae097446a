#!/usr/bin/env bash
# Installs the build into a scratch folder and checks that a desktop finds everything:
# the program and the window program it hands over to, the menu entry, the AppStream data and the icon at every size, with the
# entry and the data accepted by their validators; and that the manual page, the
# copyright file and the changelog are installed too.
#   check_install.sh <build folder> [native|cross]
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null

# shellcheck source=tests/packaging/lib.sh
source "$(dirname "$0")/lib.sh"
id=org.vantrel.Vantrel
for file in \
    usr/bin/vantrel \
    usr/libexec/vantrel/vantrel \
    usr/share/applications/$id.desktop \
    usr/share/metainfo/$id.metainfo.xml \
    usr/share/icons/hicolor/16x16/apps/$id.png \
    usr/share/icons/hicolor/32x32/apps/$id.png \
    usr/share/icons/hicolor/48x48/apps/$id.png \
    usr/share/icons/hicolor/256x256/apps/$id.png \
    usr/share/icons/hicolor/scalable/apps/$id.svg \
    usr/share/doc/vantrel/LICENSE \
    usr/share/doc/vantrel/copyright \
    usr/share/doc/vantrel/changelog.gz \
    usr/share/man/man1/vantrel.1.gz; do
    [ -s "$root/$file" ] || fail "$file not installed"
done
[ -x "$root/usr/bin/vantrel" ] || fail "the program is not executable"
[ -x "$root/usr/libexec/vantrel/vantrel" ] || fail "the window program is not executable"
# Installed under another root than the build's prefix, the program still answers, and
# finds the window program beside it: only that one knows of displays. (A cross build's
# programs cannot run here.)
if [ "${2:-native}" = native ]; then
    [ "$("$root/usr/bin/vantrel" 65 18)" = 11.32 ] || fail "the installed program does not calculate"
    handed=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/vantrel" 2>&1) &&
        fail "the installed program opened a window without a display"
    [ "$handed" = "vantrel: no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set" ] ||
        fail "the installed program did not hand over to the window program: $handed"
fi
[ "$(man -M "$root/usr/share/man" -w vantrel)" = "$root/usr/share/man/man1/vantrel.1.gz" ] ||
    fail "man does not find vantrel(1) under the prefix"
for side in 16 32 48 256; do
    size=$(file -b "$root/usr/share/icons/hicolor/${side}x${side}/apps/$id.png" | grep -o '[0-9]* x [0-9]*')
    [ "$size" = "$side x $side" ] || fail "the ${side}px icon is $size"
done
grep -qx "Name=Vantrel" "$root/usr/share/applications/$id.desktop" || fail "no Name=Vantrel"
grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop" || fail "icon name"
desktop-file-validate "$root/usr/share/applications/$id.desktop"
# AppStream 1.0 warns of a missing homepage, which 0.16 did not know to ask for. The
# project names one only when the builder gives it (VANTREL_PACKAGE_HOMEPAGE) and invents
# none, so without one that warning alone is taken as the note it is.
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
validate=(appstreamcli validate --no-net)
appstream_version=$(appstreamcli --version | grep -o '[0-9][0-9.]*' | head -n 1)
if ! grep -q '<url type="homepage">' "$metainfo" && [ "${appstream_version%%.*}" -ge 1 ]; then
    validate+=(--override=url-homepage-missing=info)
fi
"${validate[@]}" "$metainfo"
echo "installed and valid"
