#!/bin/sh
# Runs the sound decoders' fuzzer for a bounded time, starting from the
# game's own sounds, the test sounds and every input kept so far. An input
# that makes it fail is copied into tests/robustness/sound-regressions/,
# where the ordinary tests replay it from then on.
# Usage: run_sound_fuzz.sh FUZZER [SECONDS]
set -u
fuzzer=$1
seconds=${2:-30}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
regressions=$source_dir/tests/robustness/sound-regressions
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus" "$work/found"
for seed in "$source_dir"/assets/audio/* "$source_dir"/tests/sound/fixtures/*.mp3 \
    "$source_dir"/tests/robustness/sound-seeds/* "$regressions"/*; do
    [ -f "$seed" ] && cp "$seed" "$work/corpus/"
done

# -malloc_limit_mb: the largest block the decoders need is the effect at its
# length cap (under 8 MiB); asking for far more means a bound was bypassed.
# Long inputs are cut: the game's own tune then also stands for a file cut short.
"$fuzzer" -max_total_time="$seconds" -max_len=32768 -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=64 \
    -dict="$source_dir/fuzz/sound.dict" -artifact_prefix="$work/found/" -print_final_stats=1 \
    "$work/corpus" >"$work/log" 2>&1
status=$?
grep -E "^stat::(number_of_executed_units|peak_rss_mb)|^#[0-9]+ +DONE" "$work/log"
found=$(ls "$work/found")
if [ "$status" -ne 0 ] || [ -n "$found" ]; then
    tail -n 60 "$work/log" >&2
    mkdir -p "$regressions"
    for input in $found; do
        cp "$work/found/$input" "$regressions/$input"
        echo "sound_fuzz: kept $regressions/$input as a regression input" >&2
    done
    echo "sound_fuzz: FAILED (status $status)" >&2
    exit 1
fi
echo "sound_fuzz: no failure in $seconds s"
