/*
 * Builds PNG pictures for tests, either as row data written through libpng or as raw chunk bytes
 * assembled by hand, and makes temporary folders to hold them. Colours are 0xRRGGBBAA words stored
 * big-endian, so each texel becomes the bytes R, G, B, A in that order.
 */
#include "tests/support/PngFixture.h"

#include "tests/support/PngWriter.h"

#include <zlib.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

void putBigEndian(std::vector<unsigned char>& out, unsigned value) {
    out.push_back(static_cast<unsigned char>(value >> 24));
    out.push_back(static_cast<unsigned char>(value >> 16));
    out.push_back(static_cast<unsigned char>(value >> 8));
    out.push_back(static_cast<unsigned char>(value));
}

}  // namespace

bool writePng(const std::string& path, const PngFixture& fixture) {
    // A picture with the wrong number of rows is refused before any file is opened.
    if (fixture.rows.size() != fixture.height) {
        return false;
    }
    return fixture.write(path, [&](unsigned y, unsigned char* row) {
        const std::vector<unsigned char>& samples = fixture.rows[y];
        // Rows longer than rowBytes() are cut to that length.
        std::copy_n(samples.begin(), std::min(samples.size(), fixture.rowBytes()), row);
    });
}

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

unsigned quadrantColour(int x, int y) {
    const bool right = x >= 4;
    // Splits an 8 x 8 picture at 4 on both axes: texel (5, 2) is green and (1, 6) is blue.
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
    std::vector<unsigned char> row;
    for (int x = 0; x < width; ++x) {
        putBigEndian(row, rgba);
    }
    // Every row is a copy of the one row built above.
    f.rows.assign(std::size_t(height), row);
    return f;
}

std::vector<unsigned char> pngSignature() { return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}; }

void appendChunk(std::vector<unsigned char>& file, const char* type, const std::vector<unsigned char>& data) {
    putBigEndian(file, unsigned(data.size()));
    std::vector<unsigned char> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    file.insert(file.end(), body.begin(), body.end());
    // The CRC covers the type and data but not the length, as PNG requires.
    putBigEndian(file, unsigned(crc32(0, body.data(), unsigned(body.size()))));
}

// The 13-byte IHDR body, without the length, type and CRC that appendChunk adds.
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
    // True only if the stream opened and the write left it good.
    return bool(out);
}

std::vector<unsigned char> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file gives an empty vector.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string makeTempFolder() {
    static std::vector<std::string> made;
    char name[] = "/tmp/bloomcross-draw-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so `name` holds the new path afterwards.
    if (mkdtemp(name) == nullptr) {
        std::abort();
    }
    // The exit handler is registered only with the first folder. It removes every folder in `made`
    // and ignores errors.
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
