#pragma once

#include <png.h>

#include <functional>
#include <string>
#include <vector>

// Writes PNG files with libpng, for the benchmark's pictures, the tests'
// fixtures and the goal icon. Set the fields, then write; the file holds no
// time, text or colour-space chunk beyond an asked-for gamma, so the same
// picture always gives the same bytes.
class PngWriter {
public:
    // Fills `row` (rowBytes() bytes of packed samples) with row `y`, counted
    // from the top. An interlaced picture asks for each row once per pass.
    using RowSource = std::function<void(unsigned y, unsigned char* row)>;

    unsigned width = 1;                       // texels
    unsigned height = 1;                      // texels
    int colorType = PNG_COLOR_TYPE_RGBA;      // PNG_COLOR_TYPE_*
    int bitDepth = 8;                         // bits per sample
    bool interlaced = false;                  // Adam7
    double gamma = 0.0;                       // gAMA chunk value; 0 writes none
    std::vector<unsigned char> palette;       // RGB triples for a palette picture
    std::vector<unsigned char> paletteAlpha;  // tRNS for a palette picture
    int transparentGrey = -1;                 // tRNS grey value for a grey picture; -1 none
    int compressionLevel = -1;                // zlib level 0..9; -1 is libpng's default

    // Bytes of one row of packed samples.
    std::size_t rowBytes() const;

    // Writes the picture to `path`; false when libpng refuses it or the file
    // can't be written. Prints nothing.
    bool write(const std::string& path, const RowSource& fillRow) const;
};
