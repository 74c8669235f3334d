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

GLenum formatOf(const PngPicture& picture) {
    return picture.channels == 4 ? GL_RGBA : GL_RGB;
}

// Uploads the picture as the bound texture's level 0.
void uploadBase(const PngPicture& picture) {
    const GLenum format = formatOf(picture);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), GLsizei(picture.width), GLsizei(picture.height), 0, format,
                 GL_UNSIGNED_BYTE, picture.pixels.data());
}

// Uploads the picture and all its mipmap levels into the bound texture: the
// levels made ahead (see makeMipmapLevels) when they are there, else made here.
void uploadLevels(PngPicture& picture) {
    if (picture.levels.empty()) {
        makeMipmapLevels(picture);
    }
    const GLenum format = formatOf(picture);
    uploadBase(picture);
    GLint index = 1;
    for (const PngPicture& level : picture.levels) {
        glTexImage2D(GL_TEXTURE_2D, index++, GLint(format), GLsizei(level.width), GLsizei(level.height), 0, format,
                     GL_UNSIGNED_BYTE, level.pixels.data());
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
    const unsigned width = decoded.width;
    const unsigned height = decoded.height;
    shrinkToFit(decoded, textureSideLimit(), picture.level);
    if (!takesAnySize()) {
        shrinkTo(decoded, powerOfTwoBelow(decoded.width), powerOfTwoBelow(decoded.height), picture.level);
    }
    if (decoded.width != width || decoded.height != height) {
        decoded.levels.clear();  // made for the size it had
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
            uploadLevels(decoded);
        } else {
            uploadBase(picture.decoded);
        }
    glPopClientAttrib();
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    giveBackIfLarge(picture.decoded.pixels);
    giveBackIfLarge(picture.level);
    picture.decoded.levels.clear();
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
