#pragma once

#include "draw/PngDecoder.h"

#include <optional>

// A sprite is a display list that draws one picture on a unit square centred
// on the origin in the plane z = 0; -1 while not made, any value >= 0 counts
// as made. Callers place, turn and size it with the modelview matrix, tint
// it with the current colour and draw it inside a SpriteStates scope.

// Makes `sprite` from the PNG file at `path` unless it is already made. A
// `texture` below 0 is filled with a new texture of that file, at most
// `maxSide` texels a side (0 when the file can't be read, which draws a plain
// square in the current colour); a texture of 0 or more is used as it is and
// no file is read.
void makeSprite(int& sprite, int& texture, const char* path, unsigned maxSide);

// makeSprite with a texture of its own, made from a file's picture decoded
// ahead (see pngDecodeFile) instead of from the file; no picture (the file
// could not be read) gives the plain square. The picture's texels are used up.
// For the full-view pictures: the texture has every mipmap level, each the
// box average of the one above, and is sampled GL_LINEAR_MIPMAP_NEAREST.
void makeSpriteOfPicture(int& sprite, std::optional<PngPicture>& picture);

// Deletes the sprite's list and the texture makeSprite loaded for it (not a
// texture the caller handed in), and sets it to -1. Does nothing for -1.
void releaseSprite(int& sprite);

// A new sprite of the seed picture, in a texture of its own.
int makeSeedSprite();

// Points the garden's hooks for seed and organ pictures at these and at
// remakeOrganPictures.
void installSpriteHooks();
