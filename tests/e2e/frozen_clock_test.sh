#!/bin/bash
# The game with its calendar clock standing still (as when the system's time is
# held or set back): presses still leave the title and the instructions, and in
# play a carried seed follows the pointer. Frames keep to the steady clock.
# Usage: frozen_clock_test.sh GAME FIXED_TIME_LIB SOURCE_DIR
set -u
game=$1
fixed_time=$2
source_dir=$3
. "$source_dir/tests/e2e/driver.sh"
SHOW_LIMIT_S=60

work=$(mktemp -d)
trap '[ -n "${GAME_PID:-}" ] && kill "$GAME_PID" 2>/dev/null; rm -rf "$work"' EXIT
SHOT=$work/shot.png
FAILED_SHOT=/tmp/bloomcross-frozen-clock-failed.png
font=$source_dir/assets/fonts/rabiohead.ttf
[ -f "$font" ] || font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
make_plain_assets "$work/game" "$font"
frozen=1000000000

# The shim holds every reading of the calendar clock, whichever call makes it.
for reading in "date +%s" "date +%s%N"; do
    got=$(LD_PRELOAD="$fixed_time" BLOOMCROSS_FIXED_TIME=$frozen $reading)
    [ "$got" = "$frozen" ] || [ "$got" = "${frozen}000000000" ] || fail "the shim let '$reading' read $got"
done

start_game "$game" "$work/game" LD_PRELOAD="$fixed_time" BLOOMCROSS_FIXED_TIME=$frozen
shot
expect_pixel "title" 400 300 255 0 0
xdotool mousemove --window "$WID" 400 300 click 1
expect_pixel "instructions after a press" 400 300 0 0 255
xdotool click 1
expect_pixel "the garden after a second press" 400 100 135 206 235
echo "ok   title and instructions left on presses"

# Pick up the starting seed at (0, 10) and carry it along a path.
seed_colour="204 153 51"
sky="135 206 235"
move 0 10
click 1
for point in "-30 40" "25 55" "40 5" "-10 20"; do
    move $point
    expect_world "carried seed under the pointer at ($point)" $point $seed_colour
    expect_world "nothing left where the seed lay" 0 10 $sky
done
alive "after carrying the seed"
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null
GAME_PID=
[ -s "$work/game.stderr" ] && fail "the game printed: $(cat "$work/game.stderr")"
echo "ok   the carried seed followed the pointer"
echo "2 passed, 0 failed"
