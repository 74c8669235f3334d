#!/bin/sh
# Runs one of the game's fuzzers for a bounded time, starting from the game's
# own files of its kind, the test files and every input kept so far. An input
# that makes it fail is copied into tests/robustness/KIND-regressions/, where
# the ordinary tests replay it from then on.
# Usage: run_fuzz.sh FUZZER SECONDS   (FUZZER is a png_fuzz or a sound_fuzz)
set -u
fuzzer=$1
seconds=$2
name=$(basename "$fuzzer")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
case "$name" in
png_fuzz)
    kind=png
    seeds="$source_dir/assets/images/*.png $source_dir/tests/robustness/png-seeds/*.png"
    # Long inputs are cut: the full-view pictures then also stand for files cut short.
    max_len=65536
    ;;
sound_fuzz)
    kind=sound
    seeds="$source_dir/assets/audio/* $source_dir/tests/sound/fixtures/*.mp3 $source_dir/tests/robustness/sound-seeds/*"
    # Long inputs are cut: the game's own tune then also stands for a file cut short.
    max_len=32768
    ;;
*)
    echo "run_fuzz.sh: no settings for $name" >&2
    exit 2
    ;;
esac
regressions=$source_dir/tests/robustness/$kind-regressions
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus" "$work/found"
for seed in $seeds "$regressions"/*; do
    [ -f "$seed" ] && cp "$seed" "$work/corpus/"
done

# -malloc_limit_mb: no decoder needs a single block near this size (the
# largest is the effect at its length cap, under 8 MiB), so asking for one
# means a size check was bypassed.
"$fuzzer" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=64 \
    -dict="$source_dir/fuzz/$kind.dict" -artifact_prefix="$work/found/" -print_final_stats=1 \
    "$work/corpus" >"$work/log" 2>&1
status=$?
grep -E "^stat::(number_of_executed_units|peak_rss_mb)|^#[0-9]+ +DONE" "$work/log"
found=$(ls "$work/found")
if [ "$status" -ne 0 ] || [ -n "$found" ]; then
    tail -n 60 "$work/log" >&2
    mkdir -p "$regressions"
    for input in $found; do
        cp "$work/found/$input" "$regressions/$input"
        echo "$name: kept $regressions/$input as a regression input" >&2
    done
    echo "$name: FAILED (status $status)" >&2
    exit 1
fi
echo "$name: no failure in $seconds s"
