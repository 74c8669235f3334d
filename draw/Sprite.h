#pragma once

#include "draw/PngDecoder.h"

#include <optional>

// A sprite is a display list that draws one picture on a unit square centred
// on the origin in the plane z = 0; -1 while not made, any value >= 0 counts
// as made. Callers place, turn and size it with the modelview matrix, tint
// it with the current colour and draw it inside a SpriteStates scope.

// Makes `sprite` from the PNG file at `path` unless it is already made, with
// a texture of its own of that file at most `maxSide` texels a side; a file
// that can't be read gives a plain square in the current colour.
void makeSprite(int& sprite, const char* path, unsigned maxSide);

// makeSprite with a texture of its own, made from a file's picture decoded
// ahead (see pngDecodeFile) instead of from the file; no picture (the file
// could not be read) gives the plain square. The picture's texels are used up.
// The texture has every mipmap level, each the box average of the one above
// (those the picture carries, made ahead by makeMipmapLevels, else made
// here), sampled GL_LINEAR_MIPMAP_NEAREST: these pictures are drawn at half
// their texels or less in a small window.
void makeSpriteOfPicture(int& sprite, std::optional<PngPicture>& picture);

// Deletes the sprite's list and its texture, and sets it to -1. Does nothing
// for -1.
void releaseSprite(int& sprite);

// Draws the sprite on a width x height rectangle (world units) centred on
// (x, y), in the opaque colour `rgb` (red, green, blue 0..1); the current
// colour is left at that. Nothing for -1. Needs the sprite states on.
void drawSprite(int sprite, float x, float y, float width, float height, const float rgb[3]);
