#pragma once

#include "draw/OrganAtlas.h"
#include "draw/PngDecoder.h"

#include <optional>

// A sprite is a display list that draws one picture on a unit square centred
// on the origin in the plane z = 0; -1 while not made, any value >= 0 counts
// as made. Callers place, turn and size it with the modelview matrix and tint
// it with the current colour.

// Pictures per organ: the shape traits index these tables.
constexpr int organShapeCount = 3;

// The organ tables, shared by every flower; -1 until the first planting.
extern int petalSprites[organShapeCount];
extern int leafSprites[organShapeCount];
extern int pistilSprites[organShapeCount];

// Makes `sprite` from the PNG file at `path` unless it is already made. A
// `texture` below 0 is filled with a new texture of that file, at most
// `maxSide` texels a side (0 when the file can't be read, which draws a plain
// square in the current colour); a texture of 0 or more is used as it is and
// no file is read.
void makeSprite(int& sprite, int& texture, const char* path, unsigned maxSide);

// makeSprite with a texture of its own, made from a file's picture decoded
// ahead (see pngDecodeFile) instead of from the file; no picture (the file
// could not be read) gives the plain square. The picture's texels are used up.
void makeSpriteOfPicture(int& sprite, std::optional<PngPicture>& picture);

// Deletes the sprite's list and the texture makeSprite loaded for it (not a
// texture the caller handed in), and sets it to -1. Does nothing for -1.
void releaseSprite(int& sprite);

// Releases the nine organ sprites and makes them anew from their files. The
// nine pictures share one texture (an OrganAtlas); each sprite's list draws
// only the outline of its picture that can show, with the texture
// coordinates to match: the same pixels from fewer fragments.
void remakeOrganSprites();

// Where the picture of an organ table sprite lies, for drawing many organs
// from one texture; nullptr for -1 or any other sprite.
const OrganPicture* organPictureOf(int sprite);

// The texture of the organ pictures and the texture coordinates of opaque
// white in it, for plain colours drawn beside the organs; false (texture 0)
// before the first planting.
bool organWhite(unsigned& texture, float& s, float& t);

// A new sprite of the seed picture, in a texture of its own.
int makeSeedSprite();

// Points the garden's hooks for seed, release and organ sprites at these.
void installSpriteHooks();
