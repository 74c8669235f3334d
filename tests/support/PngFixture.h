#pragma once

#include "tests/support/PngWriter.h"

#include <string>
#include <vector>

// A PNG picture to write for a test: the writer's settings and the rows.
struct PngFixture : PngWriter {
    std::vector<std::vector<unsigned char>> rows;  // packed samples, top row first
};

// Writes the picture with libpng; false when libpng refuses it.
bool writePng(const std::string& path, const PngFixture& fixture);

// An 8-bit RGBA picture whose texel (x, y), y counted from the top, is
// colourOf(x, y) as 0xRRGGBBAA.
PngFixture rgbaPicture(int width, int height, unsigned (*colourOf)(int x, int y));
// A picture of one colour, 0xRRGGBBAA.
PngFixture solidPicture(int width, int height, unsigned rgba);
// For an 8 x 8 rgbaPicture: red top left, green top right, blue bottom left
// and yellow bottom right, all opaque, so a drawn texel tells its quadrant.
unsigned quadrantColour(int x, int y);

// Raw PNG chunks, for files no encoder writes: the 8 signature bytes, then
// chunks with their lengths and CRCs.
std::vector<unsigned char> pngSignature();
void appendChunk(std::vector<unsigned char>& file, const char* type, const std::vector<unsigned char>& data);
std::vector<unsigned char> headerChunk(unsigned width, unsigned height, int bitDepth, int colorType);
bool writeBytes(const std::string& path, const std::vector<unsigned char>& bytes);
std::vector<unsigned char> readBytes(const std::string& path);

// A new empty folder under /tmp, removed with everything in it at exit.
std::string makeTempFolder();
