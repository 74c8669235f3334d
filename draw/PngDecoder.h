#pragma once

#include <vector>

// A decoded picture: 8-bit RGB or RGBA texels, rows top first, tightly packed.
struct PngPicture {
    unsigned width = 0;                 // texels
    unsigned height = 0;                // texels
    unsigned channels = 0;              // 3 (RGB) or 4 (RGBA)
    std::vector<unsigned char> pixels;  // width * height * channels bytes
    // Its mipmap levels below it, halved in turn down to 1 x 1, when made
    // ahead by makeMipmapLevels; empty otherwise.
    std::vector<PngPicture> levels;
};

// Largest width or height, in texels, that decodePng accepts: room for a
// picture made for a large screen. A 66 KB file of zeros can claim this much,
// so a decoded picture may take 4096 x 4096 x 4 bytes (64 MiB).
constexpr unsigned pngMaxSide = 4096;

// What decodePng makes of a file without alpha.
enum class PngTexels {
    AsStored,  // RGB, three bytes a texel
    Rgba,      // an opaque alpha added as each row is decoded: four bytes a
               // texel, as drivers keep textures, so an upload is a copy
};

// Decodes the PNG file held whole in `bytes` into `out`: palette, grey,
// 16-bit and interlaced files included, alpha kept when the file has it (a
// tRNS chunk included); `texels` says what a file without alpha gives. A
// `screenGamma` above 0 (libpng takes 0.01 to 100)
// corrects the colours from the file's own gamma (its gAMA chunk, or 1 / 2.2
// without one) to that screen's; 0 keeps the samples as stored. Every chunk must lie wholly in `bytes`,
// and the picture's size is checked in its header, before any pixel is
// inflated. Returns false for anything that is not a whole,
// valid PNG within the limits; `out` then holds no picture. Prints nothing and
// needs no OpenGL. `out.pixels` keeps its capacity between calls.
bool decodePng(const std::vector<unsigned char>& bytes, double screenGamma, PngPicture& out,
               PngTexels texels = PngTexels::AsStored);

// The size a picture of width x height texels is shrunk to so that neither
// side exceeds `maxSide`, keeping its proportions (each side at least 1); the
// same size when it already fits.
void fittedSize(unsigned width, unsigned height, unsigned maxSide, unsigned& fittedWidth, unsigned& fittedHeight);

// Shrinks `picture` to fittedSize with an area filter: each new texel is the
// mean of the part of the picture it covers. Does nothing to a picture that
// already fits. `spare` is working memory, kept by the caller between calls;
// it ends up holding the old texels.
void shrinkToFit(PngPicture& picture, unsigned maxSide, std::vector<unsigned char>& spare);

// Shrinks `picture` to width x height texels with the same area filter, each
// side on its own (a side asked larger than the picture's stays as it is).
void shrinkTo(PngPicture& picture, unsigned width, unsigned height, std::vector<unsigned char>& spare);

// Fills `picture.levels` with its mipmap levels, each half the one above
// (sides rounded down, at least 1) and each texel the mean of the 2 x 2 block
// it covers (an odd last row or column is left out). Needs no OpenGL.
void makeMipmapLevels(PngPicture& picture);

// The texels of a picture that can show (alpha above 0; every texel of a
// picture without alpha), as columns [left, right) and rows [top, bottom).
// Empty (right == left) when none can.
struct PngTexelBox {
    unsigned left = 0;    // texels
    unsigned top = 0;     // texels
    unsigned right = 0;   // texels, one past the last column
    unsigned bottom = 0;  // texels, one past the last row
};
PngTexelBox visibleTexels(const PngPicture& picture);
