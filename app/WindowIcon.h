#pragma once

#include "draw/PngDecoder.h"

#include <vector>

// The window's icon for task bars and switchers, made from the goal flower
// picture as the menu icons are: its clear margin trimmed, scaled to fill
// 15/16 of a transparent square, centred.
class WindowIcon {
public:
    // The square sides the window offers, pixels.
    static const std::vector<int>& sides();

    // The _NET_WM_ICON property's values: the icons for `sides`, one after another,
    // each width, height, then width x height pixels as 0xAARRGGBB (not
    // premultiplied), rows top first, each value in an unsigned long. Empty
    // when the picture has no visible texel.
    static std::vector<unsigned long> netWmIconValues(const PngPicture& picture, const std::vector<int>& sides);
};
