#!/bin/sh
# The icons tool gives the same bytes on every run, and the committed icons
# are what it makes from the goal flower picture as it stands now. They were
# made with ImageMagick 6: with that major version the remake must match them
# byte for byte; another version writes other bytes for the same picture (and
# may round a resize differently), so there the pixels are compared instead,
# at a colour distance of at most 2 in 255.
# Usage: icons_test.sh SOURCE_DIR
set -u
source=$1
made_with=6
. "$(dirname "$0")/work_folder.sh"

picture=$source/assets/images/target5.png
sh "$source/tools/make-icons.sh" "$picture" "$work/first" || fail "make-icons.sh failed"
sh "$source/tools/make-icons.sh" "$picture" "$work/second" || fail "make-icons.sh failed"
major=$(convert -version | sed -n 's/^Version: ImageMagick \([0-9]*\).*/\1/p')
if [ "$major" = "$made_with" ]; then
    how="byte for byte (ImageMagick $major, as they were made)"
else
    how="by pixels within a colour distance of 2 in 255 (ImageMagick $major; they were made with $made_with)"
fi
for size in 64 128 256; do
    name=bloomcross-$size.png
    cmp -s "$work/first/$name" "$work/second/$name" || fail "$name differs between two runs"
    committed=$source/assets/icons/$name
    if [ "$major" = "$made_with" ]; then
        cmp -s "$work/first/$name" "$committed" || fail "assets/icons/$name is stale: run tools/make-icons.sh"
    else
        [ "$(identify -format '%wx%h' "$work/first/$name")" = "${size}x${size}" ] || fail "$name is not ${size}x${size}"
        # -fuzz counts only the pixels further apart than 2/255 in some channel, alpha included.
        compare -metric AE -fuzz 0.8% "$work/first/$name" "$committed" null: 2>/dev/null ||
            fail "assets/icons/$name is stale: run tools/make-icons.sh"
    fi
done
echo "the icons remake the same on every run and match the committed ones $how"
echo "1 passed, 0 failed"
