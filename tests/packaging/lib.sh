# What the packaging checks share; sourced, not run.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Builds the Debian package of a build folder and prints its path. The package must be
# for the processor given (Debian's name), the one the build's program is for.
build_package() {
    local build=$1 architecture=$2 deb
    (cd "$build" && cpack -G DEB >/dev/null)
    deb=$(ls "$build"/vantrel_*_"$architecture".deb 2>/dev/null | head -n 1)
    [ -n "$deb" ] || fail "no vantrel_*_$architecture.deb in $build"
    [ "$(dpkg-deb -f "$deb" Architecture)" = "$architecture" ] ||
        fail "$deb says Architecture: $(dpkg-deb -f "$deb" Architecture)"
    echo "$deb"
}
