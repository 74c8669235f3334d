#pragma once

#include "draw/OrganLayout.h"
#include "draw/PngDecoder.h"

#include <optional>
#include <vector>

// Where one organ picture lies for drawing: the texture that holds it, the
// texture coordinates of the picture's edges in that texture, and the part
// of the picture that can show.
struct OrganPicture {
    unsigned texture = 0;  // GL texture name; 0 holds no picture (a plain square)
    float left = 0.0f;     // texture coordinate of the picture's left edge
    float top = 0.0f;      // ... of its top row's edge
    float right = 1.0f;    // ... of its right edge
    float bottom = 1.0f;   // ... of its bottom row's edge
    // The rectangle of the picture that can show (texels of alpha above 0 and
    // the fringe that filtering any level sampled blends them into), as
    // fractions of the picture from its left edge and its top row; nothing
    // shows when shownRight <= shownLeft.
    float shownLeft = 0.0f;
    float shownTop = 0.0f;
    float shownRight = 1.0f;
    float shownBottom = 1.0f;

    bool shows() const { return shownRight > shownLeft && shownBottom > shownTop; }
    // Corner k of that rectangle, in the order of the sprite square's corners
    // (0 bottom left, 1 bottom right, 2 top right, 3 top left): its point on
    // the unit square (x right, y up, -0.5..0.5) and its texture coordinates.
    void shownCorner(int k, float& x, float& y, float& s, float& t) const;
};

// The organ pictures of one planting, packed side by side into one texture
// with a border of repeated edge texels round each (so filtering at a
// picture's edge sees what an edge-clamped texture of its own would give),
// plus a block of opaque white for drawing plain colours from the same
// texture. A whole garden then draws from one binding. Every organ picture
// is at most organPictureSide a side, so all of them fit.
//
// The texture is mipmapped, so an organ drawn smaller than its picture
// samples an averaged level instead of shimmering. Levels 0 to deepestLevel
// are sampled: each cell starts on a multiple of 2^deepestLevel texels and is
// padded and bordered to multiples of it, so down to that level no texel
// mixes two pictures and every filter of a picture stays in its own cell.
class OrganAtlas {
public:
    // The deepest mipmap level sampled: one of its texels averages 8 x 8 of a
    // picture, enough for a 128-texel picture drawn about 16 pixels across.
    static constexpr int deepestLevel = 3;

    OrganAtlas() = default;
    OrganAtlas(const OrganAtlas&) = delete;
    OrganAtlas& operator=(const OrganAtlas&) = delete;

    // Takes the next picture (entry picture(n) for the n-th call since the
    // last release), kept for finish(); a missing one becomes a plain square.
    void add(std::optional<PngPicture> picture);
    // Packs the kept pictures with the white block into the shared texture.
    void finish();
    // Frees the atlas's texture and forgets its pictures.
    void release();

    bool built() const { return texture_ != 0; }
    const OrganPicture& picture(std::size_t index) const { return pictures_[index]; }
    // The shared texture and the texture coordinates of opaque white in it.
    unsigned texture() const { return texture_; }
    float whiteS() const { return whiteS_; }
    float whiteT() const { return whiteT_; }

    // Sets `drawn`'s shown rectangle (see OrganPicture) from a decoded
    // picture: the whole square for a picture without alpha.
    static void findShown(const PngPicture& picture, OrganPicture& drawn);

private:
    // Texels on a side of the white block: two texels of the deepest level,
    // so its centre filters white at every level sampled.
    static constexpr unsigned whiteSide = 2u << deepestLevel;

    // A picture added and waiting for finish(), with its place in the atlas.
    struct Pending {
        std::optional<PngPicture> picture;  // none when missing
        unsigned x = 0;                     // texels, its first texel in the atlas
        unsigned y = 0;
    };

    unsigned texture_ = 0;  // the packed texture; 0 before finish()
    std::vector<OrganPicture> pictures_;
    float whiteS_ = 0.0f;  // texture coordinates of the white block's centre
    float whiteT_ = 0.0f;
    std::vector<Pending> pending_;
    // The packing so far, in texels: the pen on the current shelf, the
    // shelf's top and height, the widest shelf; the white block comes first.
    unsigned penX_ = whiteSide;
    unsigned penY_ = 0;
    unsigned shelf_ = whiteSide;
    unsigned usedWidth_ = whiteSide;
};

// The organ pictures every flower is drawn from: the nine organ files under
// "./images/" in one atlas, pistils, leaves, then petals, three shapes each.
// A planting remakes them (see Flower::reset), so a changed file shows.
// Needs a current context.
void remakeOrganPictures();

// The atlas entry of an organ's kind and shape; nullptr before the first
// planting or for a shape outside the table.
const OrganPicture* organPicture(OrganLayout::Kind kind, int shape);

// The texture of the organ pictures and the texture coordinates of opaque
// white in it, for plain colours drawn beside the organs; false (texture 0)
// before the first planting.
bool organWhite(unsigned& texture, float& s, float& t);
