#include "draw/OrganAtlas.h"

#include "draw/PictureSides.h"
#include "draw/PngTexture.h"
#include "draw/Texture.h"

#include <GL/gl.h>

#include <algorithm>
#include <memory>

namespace {

constexpr unsigned atlasSide = 1024;  // most texels on a side of the packed texture
// Texels of level 0 on a side of one texel of the deepest level sampled: the
// unit the cells are laid out in, and the border round each picture, which
// keeps that level's filter inside the picture's cell.
constexpr unsigned block = 1u << OrganAtlas::deepestLevel;

// The organ files, in atlas order: by kind (OrganLayout::Kind), then by shape.
constexpr unsigned organPictureCount = 3 * organShapeCount;
const char* const organFiles[3][organShapeCount] = {
    {"./images/pistil.png", "./images/pistil2.png", "./images/pistil3.png"},
    {"./images/leaf.png", "./images/leaf2.png", "./images/leaf3.png"},
    {"./images/petal.png", "./images/petal2.png", "./images/petal3.png"},
};

// The organ pictures of the newest planting.
std::unique_ptr<OrganAtlas>& organAtlas() {
    static std::unique_ptr<OrganAtlas> atlas;
    return atlas;
}

// Where a picture goes in the atlas: (x, y), its first texel.
struct Slot {
    unsigned x = 0;  // texels
    unsigned y = 0;  // texels
};

// The texel (x, y) of a picture as RGBA; a picture without alpha is opaque.
void copyTexel(const PngPicture& picture, unsigned x, unsigned y, unsigned char* out) {
    const unsigned char* in = picture.pixels.data() + (std::size_t(y) * picture.width + x) * picture.channels;
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
    out[3] = picture.channels == 4 ? in[3] : 255;
}

// `side` texels rounded up to whole blocks.
constexpr unsigned wholeBlocks(unsigned side) { return (side + block - 1) / block * block; }

// Copies a picture into the atlas, padded to whole blocks and bordered by one
// more block: each texel outside the picture repeats the nearest edge texel,
// corners included.
void place(const PngPicture& picture, const Slot& slot, unsigned atlasWidth, std::vector<unsigned char>& atlas) {
    constexpr int border = int(block);
    const int width = int(picture.width);
    const int height = int(picture.height);
    const int paddedWidth = int(wholeBlocks(picture.width));
    const int paddedHeight = int(wholeBlocks(picture.height));
    for (int y = -border; y < paddedHeight + border; ++y) {
        const unsigned fromY = unsigned(std::clamp(y, 0, height - 1));
        for (int x = -border; x < paddedWidth + border; ++x) {
            const unsigned fromX = unsigned(std::clamp(x, 0, width - 1));
            const std::size_t to = (std::size_t(int(slot.y) + y) * atlasWidth + std::size_t(int(slot.x) + x)) * 4;
            copyTexel(picture, fromX, fromY, atlas.data() + to);
        }
    }
}

}  // namespace

void OrganPicture::shownCorner(int k, float& x, float& y, float& s, float& t) const {
    const float across = (k == 1 || k == 2) ? shownRight : shownLeft;
    const float down = k < 2 ? shownBottom : shownTop;
    x = across - 0.5f;
    y = 0.5f - down;
    s = left + across * (right - left);
    t = top + down * (bottom - top);
}

void OrganAtlas::findShown(const PngPicture& picture, OrganPicture& drawn) {
    const PngTexelBox box = visibleTexels(picture);
    if (box.right <= box.left) {
        drawn.shownLeft = drawn.shownTop = drawn.shownRight = drawn.shownBottom = 0.0f;
        return;
    }
    // The deepest level reaches furthest: each of its texels averages a block
    // of the picture, and linear filtering blends it into points up to half
    // a block outside that block. A rectangle, since on a small sprite the
    // extra triangles of a closer outline cost more than the corners they cut.
    const auto before = [](unsigned first) {
        const unsigned reach = first / block * block;
        return reach > block / 2 ? reach - block / 2 : 0;
    };
    const auto after = [](unsigned end, unsigned side) { return std::min(wholeBlocks(end) + block / 2, side); };
    drawn.shownLeft = float(before(box.left)) / float(picture.width);
    drawn.shownRight = float(after(box.right, picture.width)) / float(picture.width);
    drawn.shownTop = float(before(box.top)) / float(picture.height);
    drawn.shownBottom = float(after(box.bottom, picture.height)) / float(picture.height);
}

void OrganAtlas::add(std::optional<PngPicture> picture) {
    // Each shelf takes at least this many of the largest cells, so the
    // shelves of all the organ pictures fit under one another.
    constexpr unsigned largestCell = wholeBlocks(organPictureSide) + 2 * block;
    constexpr unsigned cellsPerShelf = (atlasSide - whiteSide) / largestCell;
    static_assert(
        cellsPerShelf > 0 && (organPictureCount + cellsPerShelf - 1) / cellsPerShelf * largestCell <= atlasSide,
        "every organ picture at its cap fits the atlas");
    OrganPicture drawn;
    Slot slot;
    if (picture) {
        findShown(*picture, drawn);
        // Shelves from the top left, after the white block; every cell is
        // whole blocks, so every slot starts on a block.
        const unsigned cellWidth = wholeBlocks(picture->width) + 2 * block;
        const unsigned cellHeight = wholeBlocks(picture->height) + 2 * block;
        if (penX_ + cellWidth > atlasSide) {
            penY_ += shelf_;
            penX_ = 0;
            shelf_ = 0;
        }
        slot = Slot{penX_ + block, penY_ + block};
        penX_ += cellWidth;
        shelf_ = std::max(shelf_, cellHeight);
        usedWidth_ = std::max(usedWidth_, penX_);
    }
    pending_.push_back(Pending{std::move(picture), slot.x, slot.y});
    pictures_.push_back(drawn);
}

void OrganAtlas::finish() {
    // A driver that takes only power-of-two sides gets them here rather than
    // from the upload's shrinking, so every cell stays where it was packed.
    const bool anySide = Texture::anySide();
    const unsigned width = anySide ? usedWidth_ : unsigned(Texture::powerOfTwoAtLeast(int(usedWidth_)));
    const unsigned height = anySide ? penY_ + shelf_ : unsigned(Texture::powerOfTwoAtLeast(int(penY_ + shelf_)));
    PngPicture packed;
    packed.width = width;
    packed.height = height;
    packed.channels = 4;
    packed.pixels.assign(std::size_t(width) * height * 4, 0);
    for (unsigned y = 0; y < whiteSide; ++y) {
        std::fill_n(packed.pixels.begin() + std::ptrdiff_t(std::size_t(y) * width * 4), whiteSide * 4, 255);
    }
    for (const Pending& p : pending_) {
        if (p.picture) {
            place(*p.picture, Slot{p.x, p.y}, width, packed.pixels);
        }
    }
    // Edge-clamped; the nearest of the levels kept apart, filtered linearly
    // (no blend of two levels, which costs a software renderer twice over).
    texture_ = pngUpload(packed, GL_CLAMP_TO_EDGE, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, deepestLevel);
    whiteS_ = float(whiteSide / 2) / float(width);
    whiteT_ = float(whiteSide / 2) / float(height);

    for (std::size_t i = 0; i < pending_.size(); ++i) {
        OrganPicture& drawn = pictures_[i];
        const Pending& p = pending_[i];
        if (p.picture) {
            drawn.texture = texture_;
            drawn.left = float(p.x) / float(width);
            drawn.right = float(p.x + p.picture->width) / float(width);
            drawn.top = float(p.y) / float(height);
            drawn.bottom = float(p.y + p.picture->height) / float(height);
        } else {
            // Every point of the plain square on white.
            drawn.texture = texture_;
            drawn.left = drawn.right = whiteS_;
            drawn.top = drawn.bottom = whiteT_;
        }
    }
    pending_.clear();
}

void OrganAtlas::release() {
    if (texture_ != 0) {
        const GLuint name = texture_;
        glDeleteTextures(1, &name);
        texture_ = 0;
    }
    pictures_.clear();
    pending_.clear();
    penX_ = whiteSide;
    penY_ = 0;
    shelf_ = whiteSide;
    usedWidth_ = whiteSide;
}

void remakeOrganPictures() {
    // The old atlas goes after the new one is made: the memory it frees is
    // then reused by the next remake instead of being faulted in afresh.
    auto atlas = std::make_unique<OrganAtlas>();
    for (const auto& kind : organFiles) {
        for (const char* file : kind) {
            atlas->add(pngDecodeFile(file, organPictureSide));
        }
    }
    atlas->finish();
    std::swap(atlas, organAtlas());
    if (atlas) {
        atlas->release();
    }
}

const OrganPicture* organPicture(OrganLayout::Kind kind, int shape) {
    const std::unique_ptr<OrganAtlas>& atlas = organAtlas();
    if (!atlas || shape < 0 || shape >= organShapeCount) {
        return nullptr;
    }
    return &atlas->picture(std::size_t(kind) * organShapeCount + std::size_t(shape));
}

bool organWhite(unsigned& texture, float& s, float& t) {
    const std::unique_ptr<OrganAtlas>& atlas = organAtlas();
    if (!atlas || !atlas->built()) {
        texture = 0;
        return false;
    }
    texture = atlas->texture();
    s = atlas->whiteS();
    t = atlas->whiteT();
    return true;
}
