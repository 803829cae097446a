# shellcheck shell=bash
# What the packaging checks share; sourced, not run.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Builds the Debian package of a build folder and prints its path. The package must be
# for the processor given (Debian's name), the one the build's program is for.
build_package() {
    local build=$1 architecture=$2 debs deb
    (cd "$build" && cpack -G DEB >/dev/null)
    # The first match in order of name; with none, the pattern stays and names no file.
    debs=("$build"/vantrel_*_"$architecture".deb)
    deb=${debs[0]}
    [ -e "$deb" ] || fail "no vantrel_*_$architecture.deb in $build"
    [ "$(dpkg-deb -f "$deb" Architecture)" = "$architecture" ] ||
        fail "$deb says Architecture: $(dpkg-deb -f "$deb" Architecture)"
    echo "$deb"
}
