#pragma once

#include <vector>

// The one place a texture's texels and sampling are handed to OpenGL: the
// pictures, the glyphs and the view copy all come through here, so the pixel
// unpacking state and the binding are set up and undone in one place.
class Texture {
public:
    // One mipmap level: width x height texels, rows top first and unpadded.
    // No texels leaves the level's contents undefined (a copy fills it later).
    struct Level {
        int width = 0;                          // texels
        int height = 0;                         // texels
        const unsigned char* texels = nullptr;  // in the format handed to define
    };
    // The deepest level a mipmap filter samples when nothing caps it.
    static constexpr int everyLevel = -1;
    // How the texture is sampled.
    struct Sampling {
        int wrap;       // both directions, e.g. GL_CLAMP_TO_EDGE
        int minFilter;  // a mipmap filter samples every level handed in, down to maxLevel
        int magFilter;
        // Index of the deepest level sampled, or everyLevel. Only OpenGL 1.2
        // and later can cap it; an older driver samples every level.
        int maxLevel = everyLevel;
    };

    // Gives the texture `name` its sampling and its levels (level 0 first),
    // stored as `storedFormat` from texels laid out as `format` (GL_RGB,
    // GL_RGBA, GL_LUMINANCE_ALPHA), one unsigned byte a channel. The filters
    // go in before the texels, so the driver lays out the levels the filter
    // samples at once. Leaves the binding and the unpacking state as it found
    // them. Needs a current OpenGL context.
    static void define(unsigned name, const Sampling& sampling, int storedFormat, int format,
                       const std::vector<Level>& levels);

    // Whether the driver takes sides that are not powers of two: OpenGL 2.0
    // and later, or an older one with the extension for it.
    static bool anySide();
    // The longest side the driver takes; 0 when it does not say.
    static unsigned largestSide();
    // The smallest power of two not below `side`, at least 1 (at most 2^30).
    static int powerOfTwoAtLeast(int side);
};
