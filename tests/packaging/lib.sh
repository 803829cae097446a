# What the packaging checks share; sourced, not run.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
