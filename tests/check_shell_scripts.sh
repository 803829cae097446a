#!/usr/bin/env bash
# Every shell script of the sources passes shellcheck, the scripts they source followed.
# The scripts are found when the check runs, so that a new one is checked as soon as it
# exists: the files git knows of (tracked, or new and not ignored), or, where git cannot
# list them (sources without their repository), the files of the source tree outside its
# build folders. A script is a file named *.sh or *.bash, one whose first line starts it
# with sh, bash, dash or ksh, or a sourced one that says its shell to shellcheck.
#   check_shell_scripts.sh <source folder>
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ $# -eq 1 ] || fail "usage: check_shell_scripts.sh <source folder>"
cd "$1" || fail "no source folder $1"
command -v shellcheck >/dev/null ||
    fail "shellcheck is not installed: install the shellcheck package (./setup.sh does)"

candidates=()
# git's listing only where the sources are the top of a repository of their own, not
# sources unpacked inside some other one.
top=$(git rev-parse --show-toplevel 2>/dev/null || true)
if [ -n "$top" ] && [ "$(cd "$top" && pwd -P)" = "$(pwd -P)" ]; then
    while IFS= read -r -d '' file; do
        candidates+=("$file")
    done < <(git ls-files -z --cached --others --exclude-standard)
else
    echo "git cannot list the sources here: looking through the source tree instead"
    while IFS= read -r -d '' file; do
        candidates+=("${file#./}")
    done < <(find . -type d \( -name .git -o -path './build*' -o -path ./fuzz/artifacts \
        -o -exec test -e '{}/CMakeCache.txt' \; \) -prune -o -type f -print0)
fi

# A build folder among the sources (one that git does not ignore) holds no script of
# the sources, whatever it generated.
builds=()
for file in "${candidates[@]}"; do
    [[ $file == */CMakeCache.txt ]] && builds+=("${file%/CMakeCache.txt}/")
done

scripts=()
for file in "${candidates[@]}"; do
    # A file deleted but not yet committed is still listed; a link is left to its target.
    [[ -f $file && ! -L $file ]] || continue
    for build in "${builds[@]}"; do
        [[ $file == "$build"* ]] && continue 2
    done
    first=
    IFS= read -r -n 256 first <"$file" || true
    if [[ $file == *.sh || $file == *.bash || $first =~ ^#!.*[/[:space:]](ba|da|k)?sh([[:space:]]|$) ||
        $first =~ ^#[[:space:]]*shellcheck[[:space:]]+shell= ]]; then
        scripts+=("$file")
    fi
done
[ ${#scripts[@]} -gt 0 ] || fail "no shell script found in $PWD"

# Run from the top of the sources, where the scripts' "source=" directives start, and
# with no one's own settings (an rc file, SHELLCHECK_OPTS), so that every machine gives
# the same verdict.
unset SHELLCHECK_OPTS
version=$(shellcheck --version | awk '/^version:/ {print $2}')
status=0
shellcheck --norc --external-sources -- "${scripts[@]}" || status=$?
case $status in
0) echo "${#scripts[@]} shell scripts pass shellcheck $version" ;;
1) fail "shellcheck $version has findings in the shell scripts, above" ;;
*) fail "shellcheck $version could not check the shell scripts (status $status)" ;;
esac
