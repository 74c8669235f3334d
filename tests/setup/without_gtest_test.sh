#!/bin/sh
# Configures the project the way play.sh does, but as on a machine without
# GoogleTest, and builds the game: building it must never need the test tools.
# Usage: without_gtest_test.sh SOURCE_DIR WORK_DIR
set -u
source_dir=$1
work=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work"
cmake -S "$source_dir" -B "$work" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; fail "configuring without GoogleTest failed"; }
grep -q '^BLOOMCROSS_TESTS:BOOL=OFF' "$work/CMakeCache.txt" || fail "the tests were switched on without GoogleTest"
cmake --build "$work" --target bloomcross -j2 >"$work/build.log" 2>&1 ||
    { tail -n 40 "$work/build.log" >&2; fail "building the game without GoogleTest failed"; }
[ -x "$work/bloomcross" ] || fail "no game was built"
# A later run of test.sh in the same folder asks for the tests and gets them.
cmake -S "$source_dir" -B "$work" -DBLOOMCROSS_TESTS=ON -DBLOOMCROSS_BENCH=ON -UCMAKE_DISABLE_FIND_PACKAGE_GTest \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=OFF >"$work/reconfigure.log" 2>&1 ||
    { cat "$work/reconfigure.log" >&2; fail "asking for the tests in the same folder failed"; }
grep -q '^BLOOMCROSS_TESTS:BOOL=ON' "$work/CMakeCache.txt" || fail "asking for the tests did not switch them on"
rm -rf "$work"
echo "the game builds without GoogleTest, and the same folder takes the tests later"
