#!/bin/sh
# A short fuzzing run that starts from the committed seeds alone: new inputs go to a fresh
# temporary corpus folder, removed afterwards, so that every run does the same work and
# finds the same things. Called by CTest:
#   short_run.sh <fuzzer> <seeds folder> <libFuzzer options...>
set -eu
fuzzer=$1
seeds=$2
shift 2
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
"$fuzzer" "$@" "$corpus" "$seeds"
