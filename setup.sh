#!/usr/bin/env bash
# Sets up a Debian 13 or Debian 12 machine for Vantrel, builds it, and then starts it or tests it.
#
#   ./setup.sh start   install what is missing, build, start the program
#   ./setup.sh test    install what is missing, build, run the whole test suite
#
# On x86-64 the test command also cross-builds the computing core and its tests for arm64,
# runs them under qemu, and checks that both processors give the same bits.
#
# Packages come from apt-get (as root, or through sudo). The locales that the tests
# read decimal marks from are generated once.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
    cmake make g++ pkg-config clang-format
    qt6-base-dev libjpeg62-turbo-dev libfontconfig-dev libx11-dev libxcb1-dev libxcb-xfixes0-dev libxdamage-dev libxtst-dev fonts-comic-neue fonts-dejavu-core
    libgtest-dev libgmock-dev libbenchmark-dev googletest libmpfr-dev
    clang libclang-rt-dev
    g++-aarch64-linux-gnu qemu-user
    locales
    xvfb xauth xdotool x11-utils xclip weston qt6-wayland valgrind
    dpkg-dev desktop-file-utils appstream file lintian man-db
)
TEST_LOCALES=("de_DE UTF-8 de_DE.UTF-8" "ps_AF UTF-8 ps_AF.UTF-8")
JOBS=$(nproc 2>/dev/null || echo 2)

say() { printf 'vantrel: %s\n' "$*"; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        say "need root to run: $*  (run this script as root or install sudo)" >&2
        exit 1
    fi
}

install_packages() {
    local missing=() package
    for package in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    say "installing ${missing[*]}"
    as_root apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

generate_locales() {
    local entry source charset name
    for entry in "${TEST_LOCALES[@]}"; do
        read -r source charset name <<<"$entry"
        locale -a 2>/dev/null | grep -qix "${name/UTF-8/utf8}" && continue
        say "generating the $name locale"
        as_root localedef -i "$source" -f "$charset" "$name"
    done
}

# The program, its tests and the benchmarks, built with the system compiler.
build_main() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
    cmake --build build -j "$JOBS"
}

# The core tests again under AddressSanitizer and UndefinedBehaviorSanitizer, and the
# fuzzers, built with clang.
build_checks() {
    CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVANTREL_SANITIZE=ON -DVANTREL_BENCHMARKS=OFF
    cmake --build build-sanitize -j "$JOBS"
}

# The core and its tests for arm64, from the same sources (tests/portable), GoogleTest
# built from Debian's sources; run under qemu-aarch64 with the arm64 libraries.
build_arm64() {
    cmake -S tests/portable -B build-arm64 -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake"
    cmake --build build-arm64 -j "$JOBS" --target core_tests core_vectors
}

# The arm64 tests, then the same vectors through both builds: every line must match.
test_arm64() {
    ctest --test-dir build-arm64 --output-on-failure -j "$JOBS"
    ./build/tests/core/core_vectors >build-arm64/vectors-x86_64.txt
    qemu-aarch64 -L /usr/aarch64-linux-gnu build-arm64/tests/core/core_vectors \
        >build-arm64/vectors-arm64.txt
    if ! cmp -s build-arm64/vectors-x86_64.txt build-arm64/vectors-arm64.txt; then
        say "arm64 and x86-64 differ on the core's vectors:" >&2
        diff build-arm64/vectors-x86_64.txt build-arm64/vectors-arm64.txt | head -20 >&2
        exit 1
    fi
    say "arm64 and x86-64 agree on all $(wc -l <build-arm64/vectors-arm64.txt) vectors"
}

start() {
    install_packages
    build_main
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        say "no display to open the window on: DISPLAY and WAYLAND_DISPLAY are both unset." >&2
        say "start it from a desktop session, or under a virtual one: xvfb-run ./build/vantrel" >&2
        exit 1
    fi
    exec ./build/vantrel
}

run_tests() {
    install_packages
    generate_locales
    build_main
    build_checks
    say "tests of the program"
    ctest --test-dir build --output-on-failure -j "$JOBS"
    say "tests under the sanitizers, and a short fuzzing run"
    ctest --test-dir build-sanitize --output-on-failure -j "$JOBS"
    if [ "$(uname -m)" = x86_64 ]; then
        say "the core for arm64, under qemu"
        build_arm64
        test_arm64
    fi
}

case "${1:-}" in
start) start ;;
test) run_tests ;;
*)
    echo "usage: $0 start|test" >&2
    exit 2
    ;;
esac
