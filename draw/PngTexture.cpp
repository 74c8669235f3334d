#include "draw/PngTexture.h"

#include "files/AssetFile.h"
#include "draw/PngDecoder.h"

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

// A picture being uploaded, and the spare texels shrinking and mipmap levels
// are made in.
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

// Longest texture side the driver takes; 0 (no limit of its own) when it does not say.
unsigned textureSideLimit() {
    GLint driverLimit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &driverLimit);
    return driverLimit > 0 ? unsigned(driverLimit) : 0;
}

// Whether the driver takes textures of any size: OpenGL 2.0 and later, or
// an older one with the extension for it. OpenGL 1.1 asks for powers of two.
bool takesAnySize() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version != nullptr && std::atoi(version) >= 2) {
        return true;
    }
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions != nullptr && std::strstr(extensions, "GL_ARB_texture_non_power_of_two") != nullptr;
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
bool usesMipmaps(int minFilter) {
    return minFilter != GL_NEAREST && minFilter != GL_LINEAR;
}

// The next mipmap level: each texel the mean of a 2 x 2 block of the level
// above (an odd last row or column is left out, a side of 1 stays 1).
template <unsigned channels>
void halveTexels(const unsigned char* source, unsigned width, unsigned height, unsigned char* result) {
    const unsigned halfWidth = std::max(1u, width / 2);
    const unsigned halfHeight = std::max(1u, height / 2);
    const unsigned right = width > 1 ? channels : 0;  // step to the second column of a block
    for (unsigned y = 0; y < halfHeight; ++y) {
        const unsigned char* row0 = source + std::size_t(2 * y) * width * channels;
        const unsigned char* row1 = height > 1 ? row0 + std::size_t(width) * channels : row0;
        unsigned char* out = result + std::size_t(y) * halfWidth * channels;
        for (unsigned x = 0; x < halfWidth; ++x) {
            const unsigned char* a = row0 + 2 * x * channels;
            const unsigned char* b = row1 + 2 * x * channels;
            for (unsigned c = 0; c < channels; ++c) {
                const unsigned sum = a[c] + a[c + right] + b[c] + b[c + right];
                out[x * channels + c] = static_cast<unsigned char>((sum + 2) / 4);
            }
        }
    }
}

void halve(const std::vector<unsigned char>& source, unsigned width, unsigned height, unsigned channels,
           std::vector<unsigned char>& result) {
    result.resize(std::size_t(std::max(1u, width / 2)) * std::max(1u, height / 2) * channels);
    if (channels == 4) {
        halveTexels<4>(source.data(), width, height, result.data());
    } else {
        halveTexels<3>(source.data(), width, height, result.data());
    }
}

GLenum formatOf(const PngPicture& picture) {
    return picture.channels == 4 ? GL_RGBA : GL_RGB;
}

// Uploads the picture as the bound texture's level 0.
void uploadBase(const PngPicture& picture) {
    const GLenum format = formatOf(picture);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), GLsizei(picture.width), GLsizei(picture.height), 0, format,
                 GL_UNSIGNED_BYTE, picture.pixels.data());
}

// Uploads the picture and all its mipmap levels into the bound texture,
// halving in place level by level.
void uploadLevels(Picture& picture) {
    PngPicture& decoded = picture.decoded;
    const GLenum format = formatOf(decoded);
    unsigned width = decoded.width;
    unsigned height = decoded.height;
    uploadBase(decoded);
    const std::vector<unsigned char>* source = &decoded.pixels;
    for (GLint index = 1; width > 1 || height > 1; ++index) {
        halve(*source, width, height, decoded.channels, picture.level);
        width = std::max(1u, width / 2);
        height = std::max(1u, height / 2);
        glTexImage2D(GL_TEXTURE_2D, index, GLint(format), GLsizei(width), GLsizei(height), 0, format,
                     GL_UNSIGNED_BYTE, picture.level.data());
        // The level just made is the source of the next one.
        decoded.pixels.swap(picture.level);
        source = &decoded.pixels;
    }
}

// Reads and decodes the file at `path` into `picture`, shrunk to at most
// `maxSide` texels a side in `spare`'s memory; false when it can't.
bool readAndDecode(const char* path, unsigned maxSide, std::vector<unsigned char>& file, PngPicture& picture,
                   std::vector<unsigned char>& spare) {
    const bool decoded = AssetFile::read(path, maxFileBytes, file) && decodePng(file, screenGamma(), picture);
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
unsigned upload(Picture& picture, int wrap, int minFilter, int magFilter) {
    PngPicture& decoded = picture.decoded;
    shrinkToFit(decoded, textureSideLimit(), picture.level);
    if (!takesAnySize()) {
        shrinkTo(decoded, powerOfTwoBelow(decoded.width), powerOfTwoBelow(decoded.height), picture.level);
    }
    giveBackIfLarge(picture.level);

    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    // The filter goes in before the texels, so the driver lays out the levels
    // the filter samples at once: level 0 alone for a linear or nearest
    // filter, the whole chain for a mipmap one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
        glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
        if (usesMipmaps(minFilter)) {
            uploadLevels(picture);
        } else {
            uploadBase(picture.decoded);
        }
    glPopClientAttrib();
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    giveBackIfLarge(picture.decoded.pixels);
    giveBackIfLarge(picture.level);
    return texture;
}

}  // namespace

unsigned pngBind(const char* path, int wrap, int minFilter, int magFilter, unsigned maxSide) {
    Scratch& buffers = scratch();
    if (!readAndDecode(path, maxSide, buffers.file, buffers.picture.decoded, buffers.picture.level)) {
        return 0;
    }
    return upload(buffers.picture, wrap, minFilter, magFilter);
}

std::optional<PngPicture> pngDecodeFile(const char* path, unsigned maxSide) {
    // Buffers of its own, not the scratch ones: this may run beside pngBind.
    std::vector<unsigned char> file;
    PngPicture picture;
    std::vector<unsigned char> spare;
    if (!readAndDecode(path, maxSide, file, picture, spare)) {
        return std::nullopt;
    }
    return picture;
}

unsigned pngUpload(PngPicture& picture, int wrap, int minFilter, int magFilter) {
    Picture whole;
    whole.decoded = std::move(picture);
    picture = PngPicture();
    return upload(whole, wrap, minFilter, magFilter);
}
