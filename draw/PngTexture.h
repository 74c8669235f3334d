#pragma once

#include "draw/PngDecoder.h"
#include "draw/Texture.h"

#include <optional>

// Loads a PNG file into a new 2-D texture and returns the texture's name, or
// 0 when the file can't be read or decoded (then no texture is made). The
// texture is RGBA when the file carries alpha (a tRNS chunk included) and RGB
// otherwise; rows are stored top first. Files wider or taller than pngMaxSide
// texels are refused before any pixel is decoded (see decodePng); a picture
// longer than `maxSide` texels on a side (or than the driver takes) is shrunk
// to fit with an area filter, keeping its proportions, before it becomes a
// texture: the caller passes the side the picture needs where it is drawn
// largest (see PictureSides.h). On a driver that takes only power-of-two
// sides (OpenGL 1.1 without ARB_texture_non_power_of_two) each side is shrunk
// to the power of two at or below it; the picture always spans texture
// coordinates 0 to 1.
//
// Only level 0 is made when `minFilter` is GL_LINEAR or GL_NEAREST, which
// never sample the others; a mipmap filter gets the whole chain of levels
// (those of `picture.levels` when pngUpload's picture has them made ahead).
//
// VIEWING_GAMMA is the viewing gamma of the system: 1.0 for a PC, the same as
// unset. The colours are always corrected from the file's own gamma (its gAMA
// chunk, or 1 / 2.2 without one) to a screen gamma of 2.2 / VIEWING_GAMMA, so
// a file without gAMA is shown as stored when the variable is 1.0 or unset,
// and larger values darken. A value that is not a number from 0.022 to 220
// counts as unset. Nothing is ever printed.
//
// Needs a current OpenGL context; leaves the texture binding and the pixel
// unpacking state as it found them.

unsigned pngBind(const char* path, int wrap, int minFilter, int magFilter, unsigned maxSide);

// pngBind in two steps, for a picture decoded away from the GL context.
// pngDecodeFile reads and decodes the file as pngBind does, shrunk to at most
// `maxSide` texels a side, or gives nothing when it can't be read or decoded;
// with PngTexels::Rgba a file without alpha is decoded to RGBA all the same.
// It needs no OpenGL and shares no state, so it may run on any thread.
std::optional<PngPicture> pngDecodeFile(const char* path, unsigned maxSide, PngTexels texels = PngTexels::AsStored);
// Makes the texture pngBind would have made of the picture's file; the same
// arguments (the picture is already shrunk to its side) and the same needs.
// The picture's texels are used up. `maxLevel` caps the levels a mipmap
// filter samples (Texture::Sampling); the whole chain is made all the same.
unsigned pngUpload(PngPicture& picture, int wrap, int minFilter, int magFilter, int maxLevel = Texture::everyLevel);
