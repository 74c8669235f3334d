/*
 * Builds PNG files for the tests. writePng turns a PngFixture's rows, header fields, palette,
 * transparency and gamma into a file through libpng. pngSignature, appendChunk and headerChunk
 * assemble raw bytes by hand, so a file can claim any header whatever data follows it. rgbaPicture
 * and solidPicture fill rows from one 0xRRGGBBAA value per pixel through putBigEndian, and
 * quadrantColour is one such colour function. readBytes, writeBytes and makeTempFolder handle the
 * files, and every folder made is removed when the process exits.
 */
#include "draw/PngFixture.h"

#include <png.h>
#include <zlib.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// libpng calls this on any error and must not get control back; the longjmp lands at the setjmp in
// writeWithLibpng, which frees the write struct and returns false.
void onWriteError(png_structp png, png_const_charp) {
    longjmp(png_jmpbuf(png), 1);
}

// Empty so that libpng warnings print nothing.
void onWriteWarning(png_structp, png_const_charp) {}

// High byte first, as PNG stores its integers: 0x20a040ff is appended as 20 a0 40 ff.
void putBigEndian(std::vector<unsigned char>& out, unsigned value) {
    out.push_back(static_cast<unsigned char>(value >> 24));
    out.push_back(static_cast<unsigned char>(value >> 16));
    out.push_back(static_cast<unsigned char>(value >> 8));
    out.push_back(static_cast<unsigned char>(value));
}

// Writes through libpng; `rows` is owned by the caller so the longjmp skips
// no destructor.
bool writeWithLibpng(FILE* file, const PngFixture& f, std::vector<png_bytep>& rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onWriteError, onWriteWarning);
    png_infop info = png_create_info_struct(png);
    // setjmp returns nonzero only when onWriteError jumps back, so nothing after this point
    // finished writing.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // Width, height, bit depth and colour type are passed as the fixture holds them; interlaced
    // selects Adam7.
    png_set_IHDR(png, info, png_uint_32(f.width), png_uint_32(f.height), f.bitDepth, f.colorType,
                 f.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!f.palette.empty()) {
        std::vector<png_color> colours;
        // The palette is a flat run of r, g, b bytes and `i + 2 < size` drops a trailing partial
        // triple: 12 bytes give 4 colours, 13 still give 4.
        for (std::size_t i = 0; i + 2 < f.palette.size(); i += 3) {
            colours.push_back(png_color{f.palette[i], f.palette[i + 1], f.palette[i + 2]});
        }
        png_set_PLTE(png, info, colours.data(), int(colours.size()));
    }
    if (!f.paletteAlpha.empty()) {
        // Alphas apply to the first palette entries in order; {0, 128} makes entry 0 transparent
        // and entry 1 half transparent, and later entries stay opaque.
        png_set_tRNS(png, info, f.paletteAlpha.data(), int(f.paletteAlpha.size()), nullptr);
    }
    // A negative transparentGrey means no grey transparency; otherwise texels with that sample
    // value become transparent.
    if (f.transparentGrey >= 0) {
        png_color_16 grey{};
        grey.gray = png_uint_16(f.transparentGrey);
        png_set_tRNS(png, info, nullptr, 0, &grey);
    }
    // A gamma of 0 or below writes no gAMA chunk.
    if (f.gamma > 0.0) {
        png_set_gAMA(png, info, f.gamma);
    }
    png_write_info(png, info);
    // Rows must already be packed at the fixture's bit depth; libpng writes their bytes as given.
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(const std::string& path, const PngFixture& fixture) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    // libpng takes non-const row pointers, so the rows are copied; the copies and the pointer
    // vector live here, outside the function that may longjmp.
    std::vector<std::vector<unsigned char>> rowCopies = fixture.rows;
    std::vector<png_bytep> rows;
    for (auto& row : rowCopies) {
        rows.push_back(row.data());
    }
    // A row count other than height writes nothing and returns false, but the file fopen created
    // stays behind, empty.
    const bool ok = int(rows.size()) == fixture.height && writeWithLibpng(file, fixture, rows);
    std::fclose(file);
    return ok;
}

// colourOf receives x and y with y counted from the top row; each result is stored as four bytes,
// high byte first.
PngFixture rgbaPicture(int width, int height, unsigned (*colourOf)(int x, int y)) {
    PngFixture f;
    f.width = width;
    f.height = height;
    for (int y = 0; y < height; ++y) {
        std::vector<unsigned char> row;
        for (int x = 0; x < width; ++x) {
            const unsigned c = colourOf(x, y);
            putBigEndian(row, c);
        }
        f.rows.push_back(row);
    }
    return f;
}

// The split is fixed at 4 whatever the size: on an 8 x 8 picture the top left is red, top right
// green, bottom left blue and bottom right yellow, all opaque.
unsigned quadrantColour(int x, int y) {
    const bool right = x >= 4;
    const bool top = y < 4;  // file rows count from the top
    if (top) {
        return right ? 0x00ff00ffu : 0xff0000ffu;
    }
    return right ? 0xffff00ffu : 0x0000ffffu;
}

PngFixture solidPicture(int width, int height, unsigned rgba) {
    PngFixture f;
    f.width = width;
    f.height = height;
    // One row is built and then copied height times.
    std::vector<unsigned char> row;
    for (int x = 0; x < width; ++x) {
        putBigEndian(row, rgba);
    }
    f.rows.assign(std::size_t(height), row);
    return f;
}

// The eight bytes every PNG file starts with.
std::vector<unsigned char> pngSignature() {
    return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
}

void appendChunk(std::vector<unsigned char>& file, const char* type, const std::vector<unsigned char>& data) {
    // Chunk layout: data length, four type bytes, data, then a CRC-32 over type and data only,
    // computed with zlib starting from 0.
    putBigEndian(file, unsigned(data.size()));
    std::vector<unsigned char> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    file.insert(file.end(), body.begin(), body.end());
    putBigEndian(file, unsigned(crc32(0, body.data(), unsigned(body.size()))));
}

// The 13-byte IHDR body; width and height are not checked, so zero or huge sizes can be claimed.
std::vector<unsigned char> headerChunk(unsigned width, unsigned height, int bitDepth, int colorType) {
    std::vector<unsigned char> data;
    putBigEndian(data, width);
    putBigEndian(data, height);
    data.push_back(static_cast<unsigned char>(bitDepth));
    data.push_back(static_cast<unsigned char>(colorType));
    data.push_back(0);  // compression
    data.push_back(0);  // filter
    data.push_back(0);  // no interlace
    return data;
}

bool writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // True when the file opened and the write went through; an empty vector gives an empty file
    // and still true.
    return bool(out);
}

std::vector<unsigned char> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file gives an empty vector.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string makeTempFolder() {
    static std::vector<std::string> made;
    // mkdtemp replaces the XXXXXX in place, so `name` then holds the created folder's path.
    char name[] = "/tmp/bloomcross-draw-XXXXXX";
    if (mkdtemp(name) == nullptr) {
        // A temp folder that could not be made stops the whole run.
        std::abort();
    }
    // The cleanup is registered once, with the first folder, and removes every folder in `made`,
    // ignoring errors; `made` was built before the registration, so it is destroyed only after the
    // handler has run.
    if (made.empty()) {
        std::atexit([] {
            for (const std::string& folder : made) {
                std::error_code ignored;
                std::filesystem::remove_all(folder, ignored);
            }
        });
    }
    made.push_back(name);
    return name;
}
