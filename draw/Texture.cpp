/*
 * Hands texels and sampling to OpenGL and answers what the driver takes: define binds the name,
 * sets its parameters and uploads each level under a reset unpacking state, then rebinds what was
 * bound; anySide and largestSide ask the current context, and powerOfTwoAtLeast sizes textures for
 * a driver without anySide.
 */
#include "draw/Texture.h"

#include "draw/ExtensionList.h"

#include <GL/gl.h>

#include <cstdlib>

namespace {

// Whether the driver's OpenGL version is major.minor or later, read from
// the start of its version string ("major.minor...").
bool versionAtLeast(int major, int minor) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version == nullptr) {
        return false;
    }
    char* rest = nullptr;
    const long hasMajor = std::strtol(version, &rest, 10);
    // Example: "1.5.0" gives 1, leaving rest at ".5.0", which gives 5; no dot after the major
    // counts as minor 0.
    const long hasMinor = *rest == '.' ? std::strtol(rest + 1, nullptr, 10) : 0;
    return hasMajor > major || (hasMajor == major && hasMinor >= minor);
}

}  // namespace

void Texture::define(unsigned name, const Sampling& sampling, int storedFormat, int format,
                     const std::vector<Level>& levels) {
    GLint previous = 0;
    // The binding before the call, put back at the end.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, sampling.wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, sampling.wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampling.magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampling.minFilter);
    if (sampling.maxLevel != everyLevel && versionAtLeast(1, 2)) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, sampling.maxLevel);
    }
    // Pushing the pixel store bit lets glPopClientAttrib undo every glPixelStorei below.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    {
        // Rows of any width, one texel wide included, read as they lie.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Zeroed so each level is read from its first byte with rows exactly width texels long.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
        glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
        GLint index = 0;
        for (const Level& level : levels) {
            // Levels go in order from index 0, so levels[0] must be the full size.
            glTexImage2D(GL_TEXTURE_2D, index++, storedFormat, level.width, level.height, 0, GLenum(format),
                         GL_UNSIGNED_BYTE, level.texels);
        }
    }
    glPopClientAttrib();
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
}

bool Texture::anySide() {
    return versionAtLeast(2, 0) ||
           listsExtension(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), "GL_ARB_texture_non_power_of_two");
}

unsigned Texture::largestSide() {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    return largest > 0 ? unsigned(largest) : 0;
}

int Texture::powerOfTwoAtLeast(int side) {
    int power = 1;
    // Capped at 2^30 so the shift stays within an int; 600 rounds up to 1024.
    while (power < side && power < (1 << 30)) {
        power <<= 1;
    }
    return power;
}
