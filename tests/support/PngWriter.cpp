/*
 * Writes PNG files through libpng from the fields of a PngWriter and a caller's row callback.
 * write opens the file, builds the reusable row buffer and palette, and hands them to
 * writeWithLibpng. That sets the header and optional chunks and asks for every row in turn. A
 * libpng error jumps back to its setjmp and becomes false.
 */
#include "tests/support/PngWriter.h"

#include <cstdio>

namespace {

// libpng reports a refusal by longjmp; the writer answers false, quietly.
void onWriteError(png_structp png, png_const_charp) { longjmp(png_jmpbuf(png), 1); }

// Warnings are dropped, so writing prints nothing.
void onWriteWarning(png_structp, png_const_charp) {}

int channelsOf(int colorType) {
    switch (colorType) {
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB:
            return 3;
        case PNG_COLOR_TYPE_RGBA:
            return 4;
        default:
            return 1;  // grey, palette
    }
}

// The libpng calls; `row` and `colours` belong to the caller so the longjmp
// skips no destructor.
bool writeWithLibpng(std::FILE* file, const PngWriter& picture, const PngWriter::RowSource& fillRow,
                     std::vector<unsigned char>& row, std::vector<png_color>& colours) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onWriteError, onWriteWarning);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    // Reached a second time by the longjmp from onWriteError. Either way the structs are freed and
    // false is returned.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // A negative level leaves libpng's default.
    if (picture.compressionLevel >= 0) {
        png_set_compression_level(png, picture.compressionLevel);
    }
    png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colorType,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!colours.empty()) {
        png_set_PLTE(png, info, colours.data(), int(colours.size()));
    }
    if (!picture.paletteAlpha.empty()) {
        png_set_tRNS(png, info, picture.paletteAlpha.data(), int(picture.paletteAlpha.size()), nullptr);
    }
    if (picture.transparentGrey >= 0) {
        png_color_16 grey{};
        grey.gray = png_uint_16(picture.transparentGrey);
        png_set_tRNS(png, info, nullptr, 0, &grey);
    }
    if (picture.gamma > 0.0) {
        png_set_gAMA(png, info, picture.gamma);
    }
    png_write_info(png, info);
    // For Adam7, png_set_interlace_handling returns 7, and fillRow is called for every row in each
    // of those passes.
    const int passes = picture.interlaced ? png_set_interlace_handling(png) : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (unsigned y = 0; y < picture.height; ++y) {
            fillRow(y, row.data());
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::size_t PngWriter::rowBytes() const {
    // Rounds bits up to whole bytes: 3 grey texels at 1 bit give (3 + 7) / 8 = 1 byte, and 16 RGBA
    // texels at 8 bits give 64.
    return (std::size_t(width) * unsigned(channelsOf(colorType)) * unsigned(bitDepth) + 7) / 8;
}

bool PngWriter::write(const std::string& path, const RowSource& fillRow) const {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    std::vector<unsigned char> row(rowBytes());
    std::vector<png_color> colours;
    // A trailing incomplete triple is dropped.
    for (std::size_t i = 0; i + 2 < palette.size(); i += 3) {
        colours.push_back(png_color{palette[i], palette[i + 1], palette[i + 2]});
    }
    const bool written = writeWithLibpng(file, *this, fillRow, row, colours);
    // The file is closed whether libpng succeeded or not; both must succeed for true.
    return std::fclose(file) == 0 && written;
}
