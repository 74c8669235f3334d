# Sourced by the install tests: their scratch folder $work, removed at exit,
# and fail, which says why the test failed and ends it.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
