#!/bin/sh
# Takes the screenshots in this folder: the built game on a private X screen,
# its window 800 x 600 and then 1600 x 1200, showing the title, the
# instructions and a garden with a finished flower beside the goal icon. Each
# is cut to the same part of the view at both sizes, so the two show the same texels and pixels side by side.
# Usage: docs/screenshots/take.sh GAME_BINARY
set -eu
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" != --on-display ]; then
    [ $# -eq 1 ] || { echo "usage: take.sh GAME_BINARY" >&2; exit 2; }
    BLOOMCROSS_SCREEN=1700x1300x24 exec "$here/../../tests/support/with-display.sh" \
        sh "$here/take.sh" --on-display "$(readlink -f "$1")"
fi
game=$2

# One run of the game at a window of 800 x $scale pixels across.
shoot() {
    scale=$1
    width=$((800 * scale))
    height=$((600 * scale))
    (cd "$here/../../assets" && exec env SDL_AUDIODRIVER=dummy "$game") &
    pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Bloomcross' | head -n 1)
    xdotool windowsize --sync "$window" "$width" "$height"
    sleep 1

    # To a world point: one unit is 8 pixels a scale, the ground line is the bottom edge.
    move() {
        xdotool mousemove --window "$window" \
            "$(awk -v x="$1" -v k="$scale" 'BEGIN { printf "%d", k * (400 + 8 * x) }')" \
            "$(awk -v y="$2" -v k="$scale" 'BEGIN { printf "%d", k * (600 - 8 * y) }')"
        sleep 0.03
    }
    click() {
        xdotool click 1
        sleep 0.3
    }
    # A part of the window given in 800 x 600 pixels: left top width height.
    take() {
        import -window "$window" -crop "$((scale * $3))x$((scale * $4))+$((scale * $1))+$((scale * $2))" \
            -strip -define png:exclude-chunks=date,time PNG24:"$here/$5-${width}x${height}.png"
    }

    move 0 40
    sleep 1
    take 160 100 400 300 title
    click
    take 40 60 400 300 instructions
    click
    move 0 10; click          # the middle seed
    move 15 17; click         # planted high on the mound, below the goal icon
    awk 'BEGIN { for (i = 1; i <= 30; i++) print 15 + 2 * sin(i / 9), 17 + 0.75 * i }' |
        while read -r x y; do move "$x" "$y"; done
    move -30 30
    sleep 1
    take 400 10 400 360 garden
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

shoot 1
shoot 2
