#include "draw/Sprite.h"

#include "draw/PngTexture.h"

#include <GL/gl.h>

#include <optional>
#include <unordered_map>

namespace {

// The texture each sprite loaded for itself, so releasing the sprite frees it.
std::unordered_map<int, unsigned>& ownTextures() {
    static std::unordered_map<int, unsigned> textures;
    return textures;
}

// Compiles the sprite's list: the texture bound (0 for none) and the unit
// square, its picture upright (row 0 along the top).
void compileSprite(int& sprite, unsigned texture) {
    sprite = static_cast<int>(glGenLists(1));
    glNewList(static_cast<GLuint>(sprite), GL_COMPILE);
    {
        glBindTexture(GL_TEXTURE_2D, texture);
        glBegin(GL_QUADS);
        {
            glNormal3f(0.0f, 0.0f, 1.0f);
            glTexCoord2f(0.0f, 1.0f);
            glVertex2f(-0.5f, -0.5f);
            glTexCoord2f(1.0f, 1.0f);
            glVertex2f(0.5f, -0.5f);
            glTexCoord2f(1.0f, 0.0f);
            glVertex2f(0.5f, 0.5f);
            glTexCoord2f(0.0f, 0.0f);
            glVertex2f(-0.5f, 0.5f);
        }
        glEnd();
    }
    glEndList();
}

}  // namespace

void makeSprite(int& sprite, const char* path, unsigned maxSide) {
    if (sprite >= 0) {
        return;
    }
    const unsigned texture = pngBind(path, GL_CLAMP_TO_EDGE, GL_LINEAR, GL_LINEAR, maxSide);
    compileSprite(sprite, texture);
    if (texture > 0) {
        ownTextures()[sprite] = texture;
    }
}

void makeSpriteOfPicture(int& sprite, std::optional<PngPicture>& picture) {
    if (sprite >= 0) {
        return;
    }
    // Mipmapped, so a window smaller than the picture (or a copy drawn at the
    // window's size) shows box-averaged texels rather than a shimmer; from the
    // nearest level, which at 800 x 600 is exactly level 1 and costs a frame
    // half what blending two levels does on a software renderer.
    const unsigned texture = picture ? pngUpload(*picture, GL_CLAMP_TO_EDGE, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR) : 0;
    compileSprite(sprite, texture);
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
    if (sprite > 0) {
        glDeleteLists(static_cast<GLuint>(sprite), 1);
    }
    sprite = -1;
}

void drawSprite(int sprite, float x, float y, float width, float height, const float rgb[3]) {
    if (sprite < 0) {
        return;
    }
    glColor4f(rgb[0], rgb[1], rgb[2], 1.0f);
    glPushMatrix();
    {
        glTranslatef(x, y, 0.0f);
        glScalef(width, height, 1.0f);
        glCallList(static_cast<GLuint>(sprite));
    }
    glPopMatrix();
}
