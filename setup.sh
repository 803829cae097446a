#!/usr/bin/env bash
# Sets up a Debian 13 or Debian 12 machine for Vantrel, builds it, and then starts it or tests it.
#
#   ./setup.sh start           install what the two programs need, build them, start the program
#   ./setup.sh test            install what is missing, build, run the whole test suite
#   ./setup.sh test --arm64-program
#                              the same, and the whole program for arm64 too
#   ./setup.sh architectures   the core's tests on all six other Debian processors
#
# On x86-64 the test command also cross-builds the computing core and its tests for arm64
# (64-bit), armhf (32-bit) and s390x (big-endian), runs them under qemu, and checks that
# each gives the same bits as this machine; `architectures` does the same for arm64,
# armhf, i386, ppc64el, riscv64 and s390x.
#
# With --arm64-program (CI gives it), the arm64 build is the whole program: dpkg is told
# of the arm64 architecture (dpkg --add-architecture), the arm64 Qt and the program's
# other libraries are installed beside this machine's (Debian multiarch), and the arm64
# program is packaged and checked (lintian) and runs its end-to-end tests under qemu on
# this machine's X server. Without it, no foreign architecture is added.
#
# `test` runs every stage (each build and its tests, each processor) even when an earlier
# one failed, and ends with a table of their results; it exits 1 if any failed.
#
# Packages come from apt-get (as root, or through sudo). The locales that the tests
# read decimal marks from are generated once.
set -euo pipefail
cd "$(dirname "$0")"

# What building and running the two programs needs: all that `start` installs.
PROGRAM_PACKAGES=(
    cmake make g++ pkg-config
    qt6-base-dev libjpeg62-turbo-dev libfontconfig-dev libx11-dev libxcb1-dev libxcb-xfixes0-dev
    fonts-comic-neue fonts-dejavu-core
)
# And what the tests, the benchmarks, the checking build and the other processors need.
PACKAGES=(
    "${PROGRAM_PACKAGES[@]}"
    clang-format shellcheck libxdamage-dev libxtst-dev
    libgtest-dev libgmock-dev libbenchmark-dev googletest libmpfr-dev
    clang libclang-rt-dev
    g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-s390x-linux-gnu qemu-user
    locales
    xvfb xauth xdotool x11-utils xclip weston qt6-wayland valgrind
    dpkg-dev desktop-file-utils appstream file lintian man-db python3
)
# The whole program's libraries for arm64 (with --arm64-program).
ARM64_PROGRAM_PACKAGES=(
    qt6-base-dev libjpeg62-turbo-dev libfontconfig-dev libx11-dev libxcb1-dev libxcb-xfixes0-dev libxdamage-dev libxtst-dev
)
TEST_LOCALES=("de_DE UTF-8 de_DE.UTF-8" "ps_AF UTF-8 ps_AF.UTF-8")
# A cross-built program reads its locales from its build (it cannot read this machine's
# where the byte order differs): these and the plain UTF-8 one a session may name.
CROSS_LOCALES=("${TEST_LOCALES[@]}" "C UTF-8 C.UTF-8")
TEST_ARCHITECTURES=(arm64 armhf s390x)
ALL_ARCHITECTURES=(arm64 armhf i386 ppc64el riscv64 s390x)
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
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DVANTREL_BENCHMARKS=ON \
        -DVANTREL_WERROR=ON
    cmake --build build -j "$JOBS"
}

# The two programs alone: no tests and no benchmarks, whose libraries `start` does not
# install. The same folder as the tests' build, which turns them on again.
build_programs() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVANTREL_BENCHMARKS=OFF \
        -DVANTREL_WERROR=OFF
    cmake --build build -j "$JOBS" --target vantrel vantrel_window
}

# The core tests again under AddressSanitizer and UndefinedBehaviorSanitizer, and the
# fuzzers, built with clang; with the portable 128-bit integers of the 32-bit processors,
# so that they are tested natively, under the sanitizers, while build/ tests the
# compiler's own.
build_checks() {
    CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVANTREL_CORE_ONLY=ON -DVANTREL_SANITIZE=ON -DVANTREL_FUZZERS=ON \
        -DVANTREL_PORTABLE_INT128=ON -DVANTREL_WERROR=ON
    cmake --build build-sanitize -j "$JOBS"
}

# Whether the build for a processor is the whole program, not the core alone.
whole_program_for() {
    [ "$1" = arm64 ] && [ -n "$ARM64_PROGRAM" ]
}

# The core, its tests and the command line for another processor (the core-only build),
# GoogleTest built from Debian's sources, the cross compiler Debian's (g++-<triplet>), and
# the locales made in the target's byte order; ctest runs them under qemu and holds the core's
# vectors against this machine's. For arm64 with --arm64-program, the whole program:
# its package and end-to-end tests too, which use build/'s tools and program.
build_cross() {
    local arch=$1 entry source charset name endian what=(-DVANTREL_CORE_ONLY=ON) targets=(arithmetic_tests core_tests core_vectors vantrel batch_vectors)
    if whole_program_for "$arch"; then
        what=(-DVANTREL_CORE_ONLY=OFF -DVANTREL_BENCHMARKS=OFF -DVANTREL_HOST_BUILD="$PWD/build")
        targets=(all)
    fi
    cmake -S . -B "build-$arch" -DCMAKE_BUILD_TYPE=Release -DVANTREL_WERROR=ON "${what[@]}" \
        -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/debian-cross.cmake" -DVANTREL_ARCH="$arch" \
        -DVANTREL_NATIVE_VECTORS="$PWD/build/vectors.txt"
    cmake --build "build-$arch" -j "$JOBS" --target "${targets[@]}"
    endian=$(dpkg-architecture -a "$arch" -qDEB_HOST_ARCH_ENDIAN 2>/dev/null)
    mkdir -p "build-$arch/locales"
    for entry in "${CROSS_LOCALES[@]}"; do
        read -r source charset name <<<"$entry"
        localedef --no-archive "--$endian-endian" -i "$source" -f "$charset" \
            "build-$arch/locales/$name"
    done
}

# The core (or, for arm64 with --arm64-program, the whole program) for each processor
# named: each built and tested as stages of their own, so that one processor's failure
# leaves the others to run and report.
test_architectures() {
    local arch vectors failures_before=$STAGE_FAILURES
    vectors="the core's vectors on $(dpkg --print-architecture)"
    stage "$vectors" write_native_vectors
    if [ -z "$STAGE_PASSED" ]; then
        for arch in "$@"; do
            not_run "the build and tests for $arch" "$vectors failed"
        done
        return 0
    fi
    for arch in "$@"; do
        if whole_program_for "$arch"; then
            say "the whole program for arm64: its core, package and end-to-end tests, under qemu"
        else
            say "the core for $arch, under qemu"
        fi
        stage "the build for $arch" build_cross "$arch"
        stage_if "$STAGE_PASSED" "the build for $arch failed" "tests for $arch" test_cross "$arch"
    done
    [ "$STAGE_FAILURES" -ne "$failures_before" ] ||
        say "$* and $(dpkg --print-architecture) agree on all $(wc -l <build/vectors.txt) vectors"
}

write_native_vectors() { ./build/tests/core/core_vectors >build/vectors.txt; }
test_cross() { ctest --test-dir "build-$1" --output-on-failure -j "$JOBS"; }

# The arm64 libraries of the whole program, through Debian multiarch: dpkg learns the
# architecture once, and apt installs them beside this machine's own.
add_arm64_program_packages() {
    local package
    if ! dpkg --print-foreign-architectures | grep -qx arm64; then
        say "adding arm64 to dpkg's architectures (--arm64-program)"
        as_root dpkg --add-architecture arm64
    fi
    for package in "${ARM64_PROGRAM_PACKAGES[@]}"; do
        PACKAGES+=("$package:arm64")
    done
}

start() {
    PACKAGES=("${PROGRAM_PACKAGES[@]}")
    install_packages
    build_programs
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        say "no display to open the window on: DISPLAY and WAYLAND_DISPLAY are both unset." >&2
        say "start it from a desktop session, or under a virtual one: xvfb-run ./build/bin/vantrel" >&2
        exit 1
    fi
    exec ./build/bin/vantrel
}

# The test command's stages, each run to its end even when an earlier one failed, and
# reported together at the end: a stage's name, its result, its time.
STAGE_NAMES=()
STAGE_RESULTS=()
STAGE_TIMES=()
STAGE_FAILURES=0
TESTS_PASSED=0
TESTS_FAILED=0
STAGE_LOGS=

note_stage() {
    STAGE_NAMES+=("$1")
    STAGE_RESULTS+=("$2")
    STAGE_TIMES+=("$3")
}

# Runs one stage in a shell of its own that stops at the stage's first failing command,
# and notes how it went, with the counts of ctest's summary where it ran tests. It sets
# STAGE_PASSED (yes, or empty) for the stages that depend on it, and never fails itself:
# a shell function called as a condition would run its commands with no stop at a
# failure, so the callers test STAGE_PASSED instead.
stage() {
    local name=$1 start=$SECONDS status log summary result total failed
    shift
    say "$name"
    [ -n "$STAGE_LOGS" ] || STAGE_LOGS=$(mktemp -d)
    log="$STAGE_LOGS/${#STAGE_NAMES[@]}"
    set +e
    (
        set -e
        "$@"
    ) | tee "$log"
    status=${PIPESTATUS[0]}
    set -e
    summary=$(sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests\? failed out of \([0-9]*\)$/\1 \2/p' "$log" | tail -n 1)
    STAGE_PASSED=yes
    result=passed
    [ "$status" -eq 0 ] || result="FAILED (status $status)"
    if [ -n "$summary" ]; then
        read -r failed total <<<"$summary"
        TESTS_PASSED=$((TESTS_PASSED + total - failed))
        TESTS_FAILED=$((TESTS_FAILED + failed))
        result="passed: $total tests"
        [ "$failed" -eq 0 ] || result="FAILED: $failed of $total tests"
        [ "$status" -eq 0 ] || [ "$failed" -ne 0 ] || result="FAILED (status $status) after $total tests passed"
    fi
    if [ "$status" -ne 0 ]; then
        STAGE_PASSED=
        STAGE_FAILURES=$((STAGE_FAILURES + 1))
    fi
    note_stage "$name" "$result" "$((SECONDS - start)) s"
    say "$name: $((SECONDS - start)) s"
}

# A stage that cannot run, since one it needs failed.
not_run() {
    note_stage "$1" "not run: $2" "-"
    STAGE_FAILURES=$((STAGE_FAILURES + 1))
}

# stage_if <passed> <why not> <stage>...: the stage, if what it needs passed (yes, or
# empty); noted as not run, and why, otherwise.
stage_if() {
    local needed=$1 why_not=$2
    shift 2
    if [ -n "$needed" ]; then
        stage "$@"
    else
        not_run "$1" "$why_not"
    fi
}

# Every stage's result in one table, and the status: 0 only when every stage passed.
report_stages() {
    local i name_width=5 result_width=6
    [ -z "$STAGE_LOGS" ] || rm -rf "$STAGE_LOGS"
    for i in "${!STAGE_NAMES[@]}"; do
        [ "${#STAGE_NAMES[$i]}" -le "$name_width" ] || name_width=${#STAGE_NAMES[$i]}
        [ "${#STAGE_RESULTS[$i]}" -le "$result_width" ] || result_width=${#STAGE_RESULTS[$i]}
    done
    echo
    printf "vantrel: %-${name_width}s  %-${result_width}s  %s\n" stage result time
    for i in "${!STAGE_NAMES[@]}"; do
        printf "vantrel: %-${name_width}s  %-${result_width}s  %s\n" \
            "${STAGE_NAMES[$i]}" "${STAGE_RESULTS[$i]}" "${STAGE_TIMES[$i]}"
    done
    if [ "$STAGE_FAILURES" -eq 0 ]; then
        say "every stage passed"
    else
        say "$STAGE_FAILURES of ${#STAGE_NAMES[@]} stages failed or did not run"
    fi
    echo "tests: $TESTS_PASSED passed, $TESTS_FAILED failed"
    [ "$STAGE_FAILURES" -eq 0 ]
}

test_program() { ctest --test-dir build --output-on-failure -j "$JOBS"; }
test_checks() { ctest --test-dir build-sanitize --output-on-failure -j "$JOBS"; }

# Without the packages and the locales nothing can be built or tested: their failure ends
# the command at once. Each build stops only what needs it: the program's build its tests
# and the other processors (their vectors are held against its, and the arm64 program's
# scenarios use its tools); the checking build the tests under the sanitizers.
run_tests() {
    local program_built checks_built
    [ -n "$ARM64_PROGRAM" ] && add_arm64_program_packages
    stage "packages" install_packages
    [ -n "$STAGE_PASSED" ] || { report_stages; exit 1; }
    stage "locales" generate_locales
    [ -n "$STAGE_PASSED" ] || { report_stages; exit 1; }
    stage "the program's build" build_main
    program_built=$STAGE_PASSED
    stage "the checking build" build_checks
    checks_built=$STAGE_PASSED
    stage_if "$program_built" "the program's build failed" "tests of the program" test_program
    stage_if "$checks_built" "the checking build failed" \
        "tests under the sanitizers, and short fuzzing runs" test_checks
    if [ "$(uname -m)" = x86_64 ]; then
        if [ -n "$program_built" ]; then
            test_architectures "${TEST_ARCHITECTURES[@]}"
        else
            not_run "the other processors" "the program's build failed"
        fi
    fi
    report_stages
}

# Every other processor: their cross compilers are installed on demand.
run_architecture_tests() {
    local arch
    install_packages
    for arch in "${ALL_ARCHITECTURES[@]}"; do
        PACKAGES+=("g++-$(dpkg-architecture -a "$arch" -qDEB_HOST_GNU_TYPE)")
    done
    install_packages
    generate_locales
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVANTREL_WERROR=ON
    cmake --build build -j "$JOBS" --target core_vectors
    test_architectures "${ALL_ARCHITECTURES[@]}"
    report_stages
}

usage() {
    echo "usage: $0 start | test [--arm64-program] | architectures" >&2
    exit 2
}

ARM64_PROGRAM=
case "${1:-}" in
start)
    [ $# -eq 1 ] || usage
    start
    ;;
test)
    case "${2:-}" in
    "") ;;
    --arm64-program) ARM64_PROGRAM=yes ;;
    *) usage ;;
    esac
    [ $# -le 2 ] || usage
    if [ -n "$ARM64_PROGRAM" ] && [ "$(dpkg --print-architecture)" != amd64 ]; then
        say "--arm64-program cross-builds from an amd64 machine; this one is $(dpkg --print-architecture)" >&2
        exit 2
    fi
    run_tests
    ;;
architectures)
    [ $# -eq 1 ] || usage
    run_architecture_tests
    ;;
*) usage ;;
esac
