#!/bin/sh
# Installs what the tests need (only the Debian packages that are missing),
# builds everything and runs every test; then the whole suite again built
# with AddressSanitizer and UndefinedBehaviorSanitizer, the picture
# decoder's fuzzer for a bounded minute and the sound decoders' for half a minute.
set -eu
cd "$(dirname "$0")"
. ./tools/debian-packages.sh
install_missing $BUILD_PACKAGES $TEST_PACKAGES
jobs=$(nproc)

# Asks for the tests and the benchmark, so a build folder that play.sh made gets them too.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBLOOMCROSS_TESTS=ON -DBLOOMCROSS_BENCH=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

# The benchmark is no test, so the sanitizer build leaves it out.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBLOOMCROSS_SANITIZE=ON -DBLOOMCROSS_TESTS=ON -DBLOOMCROSS_BENCH=OFF
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs"

# libFuzzer comes with clang; where there is none (another system), the fuzzers are left out.
if ! command -v clang++ >/dev/null 2>&1; then
    echo "No clang++ found: the fuzzers are left out."
    exit 0
fi
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBLOOMCROSS_FUZZ=ON -DBLOOMCROSS_TESTS=OFF \
    -DBLOOMCROSS_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build build-fuzz --target png_fuzz sound_fuzz -j"$jobs"
./fuzz/run_fuzz.sh build-fuzz/fuzz/png_fuzz 60
./fuzz/run_fuzz.sh build-fuzz/fuzz/sound_fuzz 30
