#include "draw/Sprite.h"

#include "draw/PictureSides.h"
#include "draw/PngTexture.h"
#include "garden/GardenHooks.h"

#include <GL/gl.h>

#include <memory>
#include <optional>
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

// The organ pictures of the newest planting, and where each table sprite's
// picture lies in them.
std::unique_ptr<OrganAtlas>& organAtlas() {
    static std::unique_ptr<OrganAtlas> atlas;
    return atlas;
}
std::unordered_map<int, OrganPicture>& organPictures() {
    static std::unordered_map<int, OrganPicture> pictures;
    return pictures;
}

// Compiles the sprite's list: the texture bound (when there is one) and the
// unit square, its picture upright (row 0 along the top).
void compileSprite(int& sprite, int texture) {
    sprite = static_cast<int>(glGenLists(1));
    glNewList(static_cast<GLuint>(sprite), GL_COMPILE);
        if (texture >= 0) {
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        }
        glBegin(GL_QUADS);
            glNormal3f(0.0f, 0.0f, 1.0f);
            glTexCoord2f(0.0f, 1.0f);
            glVertex2f(-0.5f, -0.5f);
            glTexCoord2f(1.0f, 1.0f);
            glVertex2f(0.5f, -0.5f);
            glTexCoord2f(1.0f, 0.0f);
            glVertex2f(0.5f, 0.5f);
            glTexCoord2f(0.0f, 0.0f);
            glVertex2f(-0.5f, 0.5f);
        glEnd();
    glEndList();
}

// An organ sprite's list: its picture's texture bound and the rectangle of
// the unit square where the picture can show.
int compileOrganSprite(const OrganPicture& picture) {
    const int sprite = static_cast<int>(glGenLists(1));
    glNewList(static_cast<GLuint>(sprite), GL_COMPILE);
        glBindTexture(GL_TEXTURE_2D, picture.texture);
        if (picture.shows()) {
            glBegin(GL_QUADS);
                glNormal3f(0.0f, 0.0f, 1.0f);
                for (int k = 0; k < 4; ++k) {
                    float x = 0.0f;
                    float y = 0.0f;
                    float s = 0.0f;
                    float t = 0.0f;
                    picture.shownCorner(k, x, y, s, t);
                    glTexCoord2f(s, t);
                    glVertex2f(x, y);
                }
            glEnd();
        }
    glEndList();
    return sprite;
}

// The nine tables' sprites made from one new atlas of their files, read in
// table order: pistils, leaves, petals.
void remakeTables() {
    const char* const* const files[3] = {pistilFiles, leafFiles, petalFiles};
    int* const tables[3] = {pistilSprites, leafSprites, petalSprites};
    auto atlas = std::make_unique<OrganAtlas>();
    for (const char* const* group : files) {
        for (int i = 0; i < organShapeCount; ++i) {
            atlas->add(pngDecodeFile(group[i], organPictureSide));
        }
    }
    atlas->finish();
    for (int group = 0; group < 3; ++group) {
        for (int i = 0; i < organShapeCount; ++i) {
            const OrganPicture& picture = atlas->picture(std::size_t(group * organShapeCount + i));
            const int sprite = compileOrganSprite(picture);
            organPictures()[sprite] = picture;
            tables[group][i] = sprite;
        }
    }
    organAtlas() = std::move(atlas);
}

void releaseHook(int sprite) {
    releaseSprite(sprite);
}

}  // namespace

void makeSprite(int& sprite, int& texture, const char* path, unsigned maxSide) {
    if (sprite >= 0) {
        return;
    }
    const bool loadedHere = texture < 0;
    if (loadedHere) {
        texture = static_cast<int>(pngBind(path, GL_CLAMP_TO_EDGE, GL_LINEAR, GL_LINEAR, maxSide));
    }
    compileSprite(sprite, texture);
    if (loadedHere && texture > 0) {
        ownTextures()[sprite] = static_cast<unsigned>(texture);
    }
}

void makeSpriteOfPicture(int& sprite, std::optional<PngPicture>& picture) {
    if (sprite >= 0) {
        return;
    }
    const unsigned texture = picture ? pngUpload(*picture, GL_CLAMP_TO_EDGE, GL_LINEAR, GL_LINEAR) : 0;
    compileSprite(sprite, static_cast<int>(texture));
    if (texture > 0) {
        ownTextures()[sprite] = texture;
    }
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
    organPictures().erase(sprite);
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
    // The old atlas goes once the new one is made, when the old sprites go.
    const std::unique_ptr<OrganAtlas> oldAtlas = std::move(organAtlas());
    remakeTables();
    for (auto& table : previous) {
        for (int& sprite : table) {
            releaseSprite(sprite);
        }
    }
    if (oldAtlas) {
        oldAtlas->release();
    }
}

const OrganPicture* organPictureOf(int sprite) {
    const auto found = organPictures().find(sprite);
    return found == organPictures().end() ? nullptr : &found->second;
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

int makeSeedSprite() {
    int sprite = -1;
    int texture = -1;
    makeSprite(sprite, texture, seedFile, seedPictureSide);
    return sprite;
}

void installSpriteHooks() {
    gardenHooks.makeSeedSprite = makeSeedSprite;
    gardenHooks.releaseSprite = releaseHook;
    gardenHooks.remakeOrganSprites = remakeOrganSprites;
}
