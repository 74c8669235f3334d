#include "app/Backdrop.h"

#include "draw/FramebufferCalls.h"
#include "draw/GoalIcon.h"
#include "draw/PictureSides.h"
#include "draw/PngTexture.h"
#include "draw/Sprite.h"
#include "draw/SpriteStates.h"
#include "draw/ViewCopy.h"

#include <GL/gl.h>
#include <cmath>
#include <vector>

Backdrop* Backdrop::instance() {
    static Backdrop* backdrop = new Backdrop();
    return backdrop;
}

namespace {

const char* const titleFile = "./images/titlescreen.png";
// In the order of LaterPictures.
const char* const laterFiles[3] = {"./images/background.png", "./images/instructions.png", "./images/gameover.png"};

}  // namespace

namespace {

// The picture with its mipmap levels, all made here, away from the GL context,
// in four bytes a texel as drivers keep them, so that the main thread's upload
// is a copy.
std::optional<PngPicture> decodeFullView(const char* path) {
    std::optional<PngPicture> picture = pngDecodeFile(path, fullViewPictureSide, PngTexels::Rgba);
    if (picture) {
        makeMipmapLevels(*picture);
    }
    return picture;
}

}  // namespace

std::optional<PngPicture> Backdrop::decodeTitle() { return decodeFullView(titleFile); }

Backdrop::LaterPictures Backdrop::decodeLaterPictures() {
    LaterPictures decoded;
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        decoded[i] = decodeFullView(laterFiles[i]);
    }
    return decoded;
}

void Backdrop::loadTitle(std::optional<PngPicture>& title) { makeSpriteOfPicture(titleSprite, title); }

void Backdrop::loadLaterPictures(LaterPictures& decoded) {
    // The two pictures drawn into the view copy have their mipmap levels, so
    // a picture of many times the window's pixels is averaged down, not
    // sampled here and there; the nearest level keeps one of less than
    // 1.5 times the window's size as sharp as level 0 alone.
    makeSpriteOfPicture(backgroundSprite, decoded[0]);
    makeSpriteOfPicture(instructionsSprite, decoded[1]);
    makeSpriteOfPicture(gameOverSprite, decoded[2]);
}

void Backdrop::prepareOpaqueDrawing() {
    // Two by two opaque white texels of four bytes, like the full-view pictures.
    std::optional<PngPicture> standIn = PngPicture{2, 2, 4, std::vector<unsigned char>(16, 255), {}};
    int sprite = -1;
    makeSpriteOfPicture(sprite, standIn);
    {
        const SpriteStates states(SpriteStates::Opaque);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glPushMatrix();
        {
            glScalef(0.0f, 0.0f, 1.0f);
            glCallList(static_cast<GLuint>(sprite));
        }
        glPopMatrix();
    }
    releaseSprite(sprite);
}

void Backdrop::setRectangle(double topY, double rightX, double bottomY, double leftX) {
    top = topY;
    right = rightX;
    bottom = bottomY;
    left = leftX;
}

void Backdrop::drawOverRectangle(int sprite) const {
    constexpr float white[3] = {1.0f, 1.0f, 1.0f};
    drawSprite(sprite, static_cast<float>((left + right) * 0.5), static_cast<float>((bottom + top) * 0.5),
               static_cast<float>(std::fabs(std::trunc(left - right))),
               static_cast<float>(std::fabs(std::trunc(top - bottom))), white);
    // White is left current even for a sprite not made, which drawSprite skips.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void Backdrop::drawView(View view, int width, int height) {
    if (!copy_) {
        copy_ = std::make_unique<ViewCopy>(FramebufferCalls::available());
    }
    if (copy_->holds(view, width, height)) {
        copy_->show();
        return;
    }
    glClear(GL_COLOR_BUFFER_BIT);
    if (view == PlayView) {
        drawBackground();
        GoalIcon::instance().draw();
    } else {
        drawGameOver();
    }
    copy_->take(view, width, height);
}

void Backdrop::drawBackground() const {
    const SpriteStates states;
    drawOverRectangle(backgroundSprite);
}

void Backdrop::drawOpaque(int sprite) const {
    const SpriteStates states(SpriteStates::Opaque);
    drawOverRectangle(sprite);
}

void Backdrop::drawTitle() const { drawOpaque(titleSprite); }
void Backdrop::drawInstructions() const { drawOpaque(instructionsSprite); }
void Backdrop::drawGameOver() const { drawOpaque(gameOverSprite); }
