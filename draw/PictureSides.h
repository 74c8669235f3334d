#pragma once

// The longest side, in texels, each picture is loaded at: no more than it
// needs to look the same where the game draws it largest, on a 3840 x 2160
// screen. The window keeps 4:3 and shows 75 world units from top to bottom,
// so there it is at most 2880 x 2160 pixels: 28.8 pixels to a world unit.
// Each cap is the power of two at or above the picture's largest drawn size,
// taken for a finished flower (a stem of 20 units: pistil size 1, leaf size 1).
// A larger file is shrunk to its cap with an area filter as it is loaded.

// Title, instructions, background, game over: the whole window, up to 2880
// pixels across; the driver's usual limit, 2048, keeps them as they have been.
constexpr unsigned fullViewPictureSide = 2048;
// Pistil 1 x 7 x 0.7 = 4.9 units (141 pixels), petal 1 x 6 x 0.7 = 4.2 units
// (121), leaf 1 x 5 x 0.7 = 3.5 units (101). Nine of 256 also fit the organ
// atlas's 1024 x 1024 texture with their borders.
constexpr unsigned organPictureSide = 256;
// A seed, 4 units: 115 pixels.
constexpr unsigned seedPictureSide = 128;
// The pointer and picked markers: 6 units over a seed, pistil size x 14 = 14
// units over a finished flower: 403 pixels.
constexpr unsigned markerPictureSide = 512;
// The goal icon, 26 units in the garden's upper right: 749 pixels.
constexpr unsigned goalIconPictureSide = 1024;
