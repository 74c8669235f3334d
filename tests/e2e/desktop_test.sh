#!/bin/bash
# The game as a desktop window: the class and icon a dock matches to the menu
# entry, frames no faster than the screen shows them, no processor time spent
# while the window is hidden and frames again once it shows, and a window
# resized down to 1 pixel that keeps the game.
# Usage: desktop_test.sh GAME SOURCE_DIR COUNT_SWAPS_SHIM
set -u
game=$1
source_dir=$2
count_swaps=$3
. "$source_dir/tests/e2e/driver.sh"

open_game_folder desktop "$source_dir"
red="255 0 0"
blue="0 0 255"

# Share of one core the game used over about 3 seconds, in percent.
processor_share() {
    local hz before after started ended
    hz=$(getconf CLK_TCK)
    before=$(awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat")
    started=$(date +%s.%N)
    sleep 3
    after=$(awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat")
    ended=$(date +%s.%N)
    awk -v a="$before" -v b="$after" -v t0="$started" -v t1="$ended" -v hz="$hz" \
        'BEGIN { printf "%.1f\n", 100 * (b - a) / hz / (t1 - t0) }'
}

start_game "$game" "$work/game" LD_PRELOAD="$count_swaps" BLOOMCROSS_SWAP_COUNT="$work/swaps"

# --- frames: a still title is drawn once and then only when something may
# change it; in play this private screen tells no refresh rate, so the game
# paces its frames at 60 a second where the swap does not. A busy machine only
# draws fewer; the margins allow for a second measured a little long.
swaps() { tr -d ' ' <"$work/swaps"; }
# frame_rate: frames drawn a second over the next 2 seconds.
frame_rate() {
    local first last started ended
    first=$(swaps)
    started=$(date +%s.%N)
    sleep 2
    last=$(swaps)
    ended=$(date +%s.%N)
    awk -v a="$first" -v b="$last" -v t0="$started" -v t1="$ended" 'BEGIN { printf "%.1f\n", (b - a) / (t1 - t0) }'
}
still=$(frame_rate)
awk -v rate="$still" 'BEGIN { exit !(rate <= 1) }' || fail "the still title was drawn $still times a second"
xdotool mousemove --window "$WID" 400 300 click 1 sleep 0.2 click 1
shot
expect_pixel "the garden after two clicks" 400 300 135 206 235
playing=$(frame_rate)
awk -v rate="$playing" 'BEGIN { exit !(rate > 0 && rate <= 60 * 1.2) }' ||
    fail "the garden was drawn $playing times a second on a 60-frame screen"
echo "ok   frames: $still a second on the still title, $playing in play"
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null
start_game "$game" "$work/game" LD_PRELOAD="$count_swaps" BLOOMCROSS_SWAP_COUNT="$work/swaps"

# --- class and icon: the icon is made from images/target5.png, here a white
# square on a clear 64-pixel picture.
class=$(xprop -id "$WID" WM_CLASS)
[ "$class" = 'WM_CLASS(STRING) = "bloomcross", "bloomcross"' ] || fail "window class: $class"
sizes=$(xprop -id "$WID" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
[ "$sizes" = "Icon (16 x 16) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) Icon (128 x 128) " ] ||
    fail "icon sizes: $sizes"
# The 16-pixel icon: width, height, then ARGB pixels; its middle is opaque
# white and its last corner clear (15 of 16 pixels filled, from the top left).
icon=$(xprop -id "$WID" -notype 32x _NET_WM_ICON | sed 's/^[^=]*= *//; s/, /\n/g' | head -n 258)
middle=$(echo "$icon" | sed -n "$((3 + 8 * 16 + 8))p")
corner=$(echo "$icon" | sed -n "$((3 + 15 * 16 + 15))p")
[ "$middle" = 0xffffffff ] && [ "$corner" = 0x0 ] || fail "16-pixel icon: middle $middle, corner $corner"
echo "ok   class bloomcross, icons $sizes"

# --- hidden: frames stop, and start again when the window shows.
xdotool windowunmap --sync "$WID"
sleep 0.3
hidden=$(processor_share)
alive "while hidden"
awk -v share="$hidden" 'BEGIN { exit !(share < 20) }' ||
    fail "the hidden game used $hidden% of a core"
xdotool windowmap --sync "$WID"
sleep 0.3
visible=$(processor_share)
shot
expect_pixel "title after showing again" 400 300 $red
# A click changes the screen only through the next frames.
xdotool mousemove --window "$WID" 400 300 click 1
shot
expect_pixel "instructions after a click" 400 300 $blue
echo "ok   hidden: $hidden% of a core; shown again: $visible%, frames drawn"

# --- resized: 1 pixel wide must not end the game; the 4:3 rule holds above it.
# size_is SIZE WHAT: the window takes SIZE within a minute, and the game still runs
# a moment later (an X error ends it as soon as it handles the reshape).
size_is() {
    local geometry tries=0
    while :; do
        geometry=$(xdotool getwindowgeometry "$WID" 2>&1)
        echo "$geometry" | grep -q "Geometry: $1\$" && break
        tries=$((tries + 1))
        [ "$tries" -le 600 ] || fail "after $2 the window is: $geometry"
        sleep 0.1
    done
    sleep 0.5
    alive "after $2"
}
xdotool windowsize "$WID" 1 600
size_is 1x600 "resizing to 1 x 600, which can't be made 4:3"
xdotool windowsize "$WID" 2 600
size_is 2x1 "resizing to 2 x 600"
xdotool windowsize "$WID" 1000 600
size_is 1000x750 "resizing to 1000 x 600"
shot
expect_pixel "instructions in the 1000 x 750 window" 500 375 $blue
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null
[ -s "$work/game.stderr" ] && fail "the game printed: $(cat "$work/game.stderr")"
echo "ok   1 pixel wide survived; 2 x 600 became 2 x 1, 1000 x 600 became 1000 x 750"

# --- a missing or damaged icon picture: no icon, no message, the game plays.
for damage in missing damaged; do
    case $damage in
        missing) rm -f "$work/game/images/target5.png" ;;
        damaged) head -c 300 "$work/game/fonts/rabiohead.ttf" >"$work/game/images/target5.png" ;;
    esac
    start_game "$game" "$work/game"
    class=$(xprop -id "$WID" WM_CLASS)
    [ "$class" = 'WM_CLASS(STRING) = "bloomcross", "bloomcross"' ] || fail "$damage icon: window class $class"
    icon=$(xprop -id "$WID" _NET_WM_ICON)
    echo "$icon" | grep -Eq 'not found|no such atom' || fail "$damage icon picture gave an icon: $(echo "$icon" | head -n 1)"
    shot
    expect_pixel "$damage icon picture: title" 400 300 $red
    kill "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null
    [ -s "$work/game.stderr" ] && fail "$damage icon picture: the game printed $(cat "$work/game.stderr")"
    echo "ok   $damage icon picture: no icon, no message"
done
GAME_PID=
echo "5 passed, 0 failed"
