#include "draw/PngTexture.h"

#include "draw/PngDecoder.h"
#include "draw/Texture.h"
#include "files/AssetFile.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Largest file read, in bytes: as much as the texels of the largest picture
// taken, more than any PNG of that size needs with its compression.
constexpr std::size_t maxFileBytes = std::size_t(pngMaxSide) * pngMaxSide * 4;
// Working buffers up to this size, in bytes, are kept for the next picture,
// since a planting loads nine in a row; larger ones are given back.
constexpr std::size_t keptBufferBytes = 4u * 1024u * 1024u;
// Gamma of the usual PC screen, and so the screen gamma when VIEWING_GAMMA is 1.
constexpr double usualScreenGamma = 2.2;
// VIEWING_GAMMA values taken: they give screen gammas of 100 down to 0.01,
// what libpng takes. Others count as unset.
constexpr double minViewingGamma = 0.022;
constexpr double maxViewingGamma = 220.0;

// A picture being uploaded, and the spare texels shrinking is done in.
struct Picture {
    PngPicture decoded;
    std::vector<unsigned char> level;
};

// The buffers of the last picture, reused so that loading a picture does not
// fault in fresh pages every time.
struct Scratch {
    std::vector<unsigned char> file;
    Picture picture;
};

Scratch& scratch() {
    static Scratch buffers;
    return buffers;
}

void giveBackIfLarge(std::vector<unsigned char>& buffer) {
    if (buffer.capacity() > keptBufferBytes) {
        std::vector<unsigned char>().swap(buffer);
    }
}

// The screen gamma: 2.2 / VIEWING_GAMMA, or 2.2 when the variable is unset or
// not a usable positive number.
double screenGamma() {
    const char* text = std::getenv("VIEWING_GAMMA");
    if (text == nullptr || *text == '\0') {
        return usualScreenGamma;
    }
    char* end = nullptr;
    const double viewing = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(viewing >= minViewingGamma && viewing <= maxViewingGamma)) {
        return usualScreenGamma;
    }
    return usualScreenGamma / viewing;
}

// The largest power of two at or below `side` (at least 1).
unsigned powerOfTwoBelow(unsigned side) {
    unsigned power = 1;
    while (power <= side / 2) {
        power *= 2;
    }
    return power;
}

// True for the minifying filters that sample mipmap levels.
bool usesMipmaps(int minFilter) { return minFilter != GL_NEAREST && minFilter != GL_LINEAR; }

GLenum formatOf(const PngPicture& picture) { return picture.channels == 4 ? GL_RGBA : GL_RGB; }

// The picture's level 0 and, for a mipmap filter, every level below it: the
// levels made ahead (see makeMipmapLevels) when they are there, else made here.
std::vector<Texture::Level> levelsOf(PngPicture& picture, int minFilter) {
    std::vector<Texture::Level> levels{{int(picture.width), int(picture.height), picture.pixels.data()}};
    if (usesMipmaps(minFilter)) {
        if (picture.levels.empty()) {
            makeMipmapLevels(picture);
        }
        for (const PngPicture& level : picture.levels) {
            levels.push_back({int(level.width), int(level.height), level.pixels.data()});
        }
    }
    return levels;
}

// Reads and decodes the file at `path` into `picture`, shrunk to at most
// `maxSide` texels a side in `spare`'s memory; false when it can't.
bool readAndDecode(const char* path, unsigned maxSide, PngTexels texels, std::vector<unsigned char>& file,
                   PngPicture& picture, std::vector<unsigned char>& spare) {
    const bool decoded = AssetFile::read(path, maxFileBytes, file) && decodePng(file, screenGamma(), picture, texels);
    giveBackIfLarge(file);
    if (decoded) {
        shrinkToFit(picture, maxSide, spare);
        giveBackIfLarge(spare);
    } else {
        giveBackIfLarge(picture.pixels);
    }
    return decoded;
}

// The texture of a decoded picture, shrunk to what the driver takes: within
// its largest side, and to powers of two on a driver that asks for them (the
// whole picture still spans texture coordinates 0 to 1).
unsigned upload(Picture& picture, const Texture::Sampling& sampling) {
    PngPicture& decoded = picture.decoded;
    const unsigned width = decoded.width;
    const unsigned height = decoded.height;
    shrinkToFit(decoded, Texture::largestSide(), picture.level);
    if (!Texture::anySide()) {
        shrinkTo(decoded, powerOfTwoBelow(decoded.width), powerOfTwoBelow(decoded.height), picture.level);
    }
    if (decoded.width != width || decoded.height != height) {
        decoded.levels.clear();  // made for the size it had
    }
    giveBackIfLarge(picture.level);

    GLuint texture = 0;
    glGenTextures(1, &texture);
    const GLenum format = formatOf(decoded);
    Texture::define(texture, sampling, GLint(format), GLint(format), levelsOf(decoded, sampling.minFilter));
    giveBackIfLarge(picture.decoded.pixels);
    giveBackIfLarge(picture.level);
    picture.decoded.levels.clear();
    return texture;
}

}  // namespace

unsigned pngBind(const char* path, int wrap, int minFilter, int magFilter, unsigned maxSide) {
    Scratch& buffers = scratch();
    if (!readAndDecode(path, maxSide, PngTexels::AsStored, buffers.file, buffers.picture.decoded,
                       buffers.picture.level)) {
        return 0;
    }
    return upload(buffers.picture, {wrap, minFilter, magFilter});
}

std::optional<PngPicture> pngDecodeFile(const char* path, unsigned maxSide, PngTexels texels) {
    // Buffers of its own, not the scratch ones: this may run beside pngBind.
    std::vector<unsigned char> file;
    PngPicture picture;
    std::vector<unsigned char> spare;
    if (!readAndDecode(path, maxSide, texels, file, picture, spare)) {
        return std::nullopt;
    }
    return picture;
}

unsigned pngUpload(PngPicture& picture, int wrap, int minFilter, int magFilter, int maxLevel) {
    Picture whole;
    whole.decoded = std::move(picture);
    picture = PngPicture();
    return upload(whole, {wrap, minFilter, magFilter, maxLevel});
}
