#include "draw/Sprite.h"

#include "draw/PngDecoder.h"
#include "draw/PngTexture.h"
#include "files/AssetFile.h"
#include "garden/GardenHooks.h"

#include <GL/gl.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

int petalSprites[organShapeCount] = {-1, -1, -1};
int leafSprites[organShapeCount] = {-1, -1, -1};
int pistilSprites[organShapeCount] = {-1, -1, -1};

namespace {

const char* const pistilFiles[organShapeCount] = {"./images/pistil.png", "./images/pistil2.png",
                                                  "./images/pistil3.png"};
const char* const leafFiles[organShapeCount] = {"./images/leaf.png", "./images/leaf2.png",
                                                "./images/leaf3.png"};
const char* const petalFiles[organShapeCount] = {"./images/petal.png", "./images/petal2.png",
                                                 "./images/petal3.png"};
const char* const seedFile = "./images/seed.png";

// The texture each sprite loaded for itself, so releasing the sprite frees it.
std::unordered_map<int, unsigned>& ownTextures() {
    static std::unordered_map<int, unsigned> textures;
    return textures;
}

void remakeTable(int (&table)[organShapeCount], const char* const (&files)[organShapeCount]) {
    for (int i = 0; i < organShapeCount; ++i) {
        makeTrimmedSprite(table[i], files[i]);
    }
}

// The part of the unit square a sprite's list draws, as fractions of its
// picture: s from the left edge, t from the top row.
struct SquarePart {
    float left = 0.0f;
    float top = 0.0f;
    float right = 1.0f;
    float bottom = 1.0f;
};

// Largest organ picture file read to find its visible part, in bytes; larger
// ones are drawn whole.
constexpr std::size_t maxTrimmedFileBytes = 1024u * 1024u;

// The part of a PNG file's picture that can show: every texel of alpha above
// 0, with one texel more on each side, since linear filtering blends a texel
// into points up to one texel away. Empty (left == right) when nothing shows;
// the whole square when the file can't be decoded. Found from the file, since
// reading the texture back makes the driver keep memory for it.
SquarePart findVisiblePart(const std::vector<unsigned char>& file) {
    static PngPicture picture;  // reused: a planting reads nine pictures
    SquarePart part;
    if (!decodePng(file, 0.0, picture) || picture.channels != 4) {
        return part;
    }
    const int width = static_cast<int>(picture.width);    // texels
    const int height = static_cast<int>(picture.height);  // texels
    // Texel columns and rows, the right and bottom ends one past the last.
    int left = width;
    int top = height;
    int right = 0;
    int bottom = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (picture.pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4 + 3] > 0) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    if (right <= left) {
        part.right = 0.0f;
        part.bottom = 0.0f;
        return part;
    }
    part.left = static_cast<float>(std::max(left - 1, 0)) / static_cast<float>(width);
    part.right = static_cast<float>(std::min(right + 1, width)) / static_cast<float>(width);
    part.top = static_cast<float>(std::max(top - 1, 0)) / static_cast<float>(height);
    part.bottom = static_cast<float>(std::min(bottom + 1, height)) / static_cast<float>(height);
    return part;
}

// A file's visible part, worked out again only when its bytes differ from
// the last time: every planting makes the nine organ sprites anew.
SquarePart visiblePart(const char* path) {
    struct Known {
        std::vector<unsigned char> file;
        SquarePart part;
    };
    static std::unordered_map<std::string, Known> known;
    static std::vector<unsigned char> file;
    if (!AssetFile::read(path, maxTrimmedFileBytes, file)) {
        return SquarePart{};
    }
    Known& entry = known[path];
    if (entry.file != file) {
        entry.part = findVisiblePart(file);
        entry.file = file;
    }
    return entry.part;
}

// Compiles the sprite's list: the texture bound (when there is one) and the
// given part of the unit square, its picture upright (row 0 along the top).
void compileSprite(int& sprite, int texture, const SquarePart& part) {
    sprite = static_cast<int>(glGenLists(1));
    glNewList(static_cast<GLuint>(sprite), GL_COMPILE);
        if (texture >= 0) {
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        }
        if (part.right > part.left && part.bottom > part.top) {
            glBegin(GL_QUADS);
                glNormal3f(0.0f, 0.0f, 1.0f);
                glTexCoord2f(part.left, part.bottom);
                glVertex2f(part.left - 0.5f, 0.5f - part.bottom);
                glTexCoord2f(part.right, part.bottom);
                glVertex2f(part.right - 0.5f, 0.5f - part.bottom);
                glTexCoord2f(part.right, part.top);
                glVertex2f(part.right - 0.5f, 0.5f - part.top);
                glTexCoord2f(part.left, part.top);
                glVertex2f(part.left - 0.5f, 0.5f - part.top);
            glEnd();
        }
    glEndList();
}

// makeSprite, the square cut down to what can show when `trimmed`.
void makeSpriteOf(int& sprite, int& texture, const char* path, bool trimmed) {
    if (sprite >= 0) {
        return;
    }
    const bool loadedHere = texture < 0;
    if (loadedHere) {
        texture = static_cast<int>(pngBind(path, GL_CLAMP, GL_LINEAR, GL_LINEAR));
    }
    const SquarePart part = trimmed && texture > 0 ? visiblePart(path) : SquarePart{};
    compileSprite(sprite, texture, part);
    if (loadedHere && texture > 0) {
        ownTextures()[sprite] = static_cast<unsigned>(texture);
    }
}

void releaseHook(int sprite) {
    releaseSprite(sprite);
}

}  // namespace

void makeSprite(int& sprite, int& texture, const char* path) {
    makeSpriteOf(sprite, texture, path, false);
}

void makeTrimmedSprite(int& sprite, const char* path) {
    int texture = -1;
    makeSpriteOf(sprite, texture, path, true);
}

void releaseSprite(int& sprite) {
    if (sprite < 0) {
        return;
    }
    const auto found = ownTextures().find(sprite);
    if (found != ownTextures().end()) {
        const GLuint texture = found->second;
        glDeleteTextures(1, &texture);
        ownTextures().erase(found);
    }
    if (sprite > 0) {
        glDeleteLists(static_cast<GLuint>(sprite), 1);
    }
    sprite = -1;
}

void remakeOrganSprites() {
    // The old nine go after the new nine are made: the memory they free is
    // then reused by the next remake instead of being faulted in afresh.
    int previous[3][organShapeCount] = {};
    for (int i = 0; i < organShapeCount; ++i) {
        previous[0][i] = pistilSprites[i];
        previous[1][i] = leafSprites[i];
        previous[2][i] = petalSprites[i];
        pistilSprites[i] = -1;
        leafSprites[i] = -1;
        petalSprites[i] = -1;
    }
    remakeTable(pistilSprites, pistilFiles);
    remakeTable(leafSprites, leafFiles);
    remakeTable(petalSprites, petalFiles);
    for (auto& table : previous) {
        for (int& sprite : table) {
            releaseSprite(sprite);
        }
    }
}

int makeSeedSprite() {
    int sprite = -1;
    int texture = -1;
    makeSprite(sprite, texture, seedFile);
    return sprite;
}

void installSpriteHooks() {
    gardenHooks.makeSeedSprite = makeSeedSprite;
    gardenHooks.releaseSprite = releaseHook;
    gardenHooks.remakeOrganSprites = remakeOrganSprites;
}
