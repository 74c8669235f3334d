#pragma once

#include <memory>
#include <vector>

// Character codes 0 to 127 of a TrueType font rendered once into textures
// and display lists. Calling list listBase() + c draws character c as a
// textured rectangle at the pen and moves the pen right by its advance.
class GlyphFont {
public:
    static constexpr int glyphCount = 128;         // character codes 0..127
    static constexpr int largestGlyphSide = 4096;  // a bitmap wider or taller is taken as empty, pixels

    // What build throws when FreeType can't open the file (missing, unreadable
    // or not a font), word for word.
    static const char* const openFailedMessage;

    // The one font, made empty on the first call and never destroyed.
    static GlyphFont* instance();

    // One glyph's coverage as FreeType rendered it: 0..255 per pixel, top row
    // first; all zero sizes when the glyph has no picture (a space, or a
    // conversion that did not work).
    struct Bitmap {
        int left = 0;                     // bearing from the pen to the bitmap's left edge, pixels
        int top = 0;                      // bearing from the baseline up to the bitmap's top row, pixels
        int width = 0;                    // pixels
        int rows = 0;                     // pixels
        long advance = 0;                 // pen move after the glyph, whole pixels
        std::vector<unsigned char> gray;  // width * rows levels
    };

    // The font's glyphs rendered by FreeType, before any of them is a
    // texture: the part of build that needs no OpenGL.
    struct Rendering {
        int size = 0;                   // points
        const char* failure = nullptr;  // FreeType's step that failed, word for word; null when none did
        bool opened = false;            // the font opened, so the textures and lists are made
        std::vector<Bitmap> glyphs;     // codes 0 up to the first that failed
    };

    // The font is made in two steps, so the rendering can happen away from
    // the GL context. render reads the font file at `path` and renders its
    // glyphs at `size` points (96 dpi), stopping at the first failure; it
    // needs no OpenGL and shares no state, so it may run on any thread, and
    // never throws for a bad font: the failure is kept.
    static Rendering render(const char* path, int size);
    // Makes the glyphs' textures and lists of the rendering, then throws
    // std::runtime_error with FreeType's step in the message when the file
    // could not be opened or a glyph could not be loaded; what was made
    // before the failure stays made. Needs a current GL context.
    void build(const Rendering& rendering);

    // Side of a glyph texture for a bitmap side of `pixels`: the smallest power of two not below it, at least 1.
    static int textureSide(int pixels);
    // A 26.6 fixed-point advance in whole pixels, rounded down.
    static long penAdvance(long advance26Dot6);

    float height() const { return height_; }
    unsigned int listBase() const { return listBase_; }
    // The 128 texture names, textures()[c] for code c; null before build.
    const unsigned int* textures() const { return textures_.get(); }

    GlyphFont(const GlyphFont&) = delete;
    GlyphFont& operator=(const GlyphFont&) = delete;

private:
    GlyphFont() = default;
    ~GlyphFont() = default;

    float height_ = 0.0f;                       // the size given to build, points
    std::unique_ptr<unsigned int[]> textures_;  // one texture name per code
    unsigned int listBase_ = 0;                 // first of the 128 consecutive display lists
};
