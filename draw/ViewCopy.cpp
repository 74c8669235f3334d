/*
 * Keeps a copy of what was last drawn, tagged with a view number and its size, so it can be put
 * back without drawing it again. take copies the read buffer's lower-left width x height into a
 * texture that allocate makes or reuses; show puts it back by a blit from a framebuffer with that
 * texture attached when calls_ is given and the framebuffer is complete, else by a textured square
 * in window pixels. release deletes both and resets every field; a view_ of -1 marks no copy held.
 */
#include "draw/ViewCopy.h"

#include "draw/FramebufferCalls.h"
#include "draw/Texture.h"

#include <GL/gl.h>

namespace {

constexpr GLenum readFramebuffer = 0x8CA8;      // GL_READ_FRAMEBUFFER
constexpr GLenum colorAttachment = 0x8CE0;      // GL_COLOR_ATTACHMENT0
constexpr GLenum framebufferComplete = 0x8CD5;  // GL_FRAMEBUFFER_COMPLETE

}  // namespace

ViewCopy::ViewCopy(const FramebufferCalls* calls) : calls_(calls) {}

ViewCopy::~ViewCopy() { release(); }

bool ViewCopy::holds(int view, int width, int height) const {
    return view_ >= 0 && view_ == view && width_ == width && height_ == height;
}

bool ViewCopy::allocate(int width, int height) {
    const int largest = int(Texture::largestSide());
    const bool anySide = Texture::anySide();
    // Without anySide the texture is rounded up: 800 x 600 gives 1024 x 1024, of which the copy
    // fills the lower-left corner.
    const int textureWidth = anySide ? width : Texture::powerOfTwoAtLeast(width);
    const int textureHeight = anySide ? height : Texture::powerOfTwoAtLeast(height);
    if (width <= 0 || height <= 0 || textureWidth > largest || textureHeight > largest) {
        release();
        return false;
    }
    // An unchanged texture size keeps the texture and framebuffer: on a power-of-two driver 800 x
    // 600 and then 900 x 700 share one 1024 x 1024 texture.
    if (texture_ != 0 && textureWidth == textureWidth_ && textureHeight == textureHeight_) {
        return true;
    }
    release();
    glGenTextures(1, &texture_);
    // Texel for pixel: copied in, and put back unfiltered.
    Texture::define(texture_, {GL_CLAMP_TO_EDGE, GL_NEAREST, GL_NEAREST}, GL_RGBA8, GL_RGBA,
                    {{textureWidth, textureHeight, nullptr}});
    textureWidth_ = textureWidth;
    textureHeight_ = textureHeight;
    // With no calls the copy is always shown by the textured square.
    if (calls_ != nullptr) {
        calls_->genFramebuffers(1, &framebuffer_);
        bool complete = false;
        calls_->bindFramebuffer(readFramebuffer, framebuffer_);
        {
            calls_->framebufferTexture2D(readFramebuffer, colorAttachment, GL_TEXTURE_2D, texture_, 0);
            complete = calls_->checkFramebufferStatus(readFramebuffer) == framebufferComplete;
        }
        calls_->bindFramebuffer(readFramebuffer, 0);
        if (!complete) {
            // Shown with the textured square instead.
            calls_->deleteFramebuffers(1, &framebuffer_);
            framebuffer_ = 0;
        }
    }
    return true;
}

void ViewCopy::take(int view, int width, int height) {
    // Cleared first, so a failed allocate leaves holds false for every view.
    view_ = -1;
    if (!allocate(width, height)) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Texels outside width x height keep whatever they held; show's coordinates stop at that
    // corner.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    glBindTexture(GL_TEXTURE_2D, 0);
    view_ = view;
    width_ = width;
    height_ = height;
}

void ViewCopy::show() const {
    if (view_ < 0) {
        return;
    }
    if (framebuffer_ != 0) {
        calls_->bindFramebuffer(readFramebuffer, framebuffer_);
        { calls_->blitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST); }
        calls_->bindFramebuffer(readFramebuffer, 0);
        return;
    }
    // In window pixels each pixel's centre falls on the centre of its own
    // texel, so the nearest texel is the pixel copied.
    const float right = static_cast<float>(width_) / static_cast<float>(textureWidth_);
    const float top = static_cast<float>(height_) / static_cast<float>(textureHeight_);
    GLint viewport[4] = {0, 0, 0, 0};  // x, y, width, height in pixels
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    {
        glLoadIdentity();
        // One unit per window pixel, so the square spans width_ x height_ pixels.
        glOrtho(-viewport[0], viewport[2] - viewport[0], -viewport[1], viewport[3] - viewport[1], -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        {
            glLoadIdentity();
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, texture_);
            // White, so a modulating texture environment passes the texels through unchanged.
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            glBegin(GL_QUADS);
            {
                glTexCoord2f(0.0f, 0.0f);
                glVertex2f(0.0f, 0.0f);
                glTexCoord2f(right, 0.0f);
                glVertex2f(static_cast<float>(width_), 0.0f);
                glTexCoord2f(right, top);
                glVertex2f(static_cast<float>(width_), static_cast<float>(height_));
                glTexCoord2f(0.0f, top);
                glVertex2f(0.0f, static_cast<float>(height_));
            }
            glEnd();
            glDisable(GL_TEXTURE_2D);
        }
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
    }
    glPopMatrix();
    // Both matrices are back as they were, and the mode is left at modelview.
    glMatrixMode(GL_MODELVIEW);
}

void ViewCopy::release() {
    if (framebuffer_ != 0) {
        // The framebuffer goes before the texture attached to it.
        calls_->deleteFramebuffers(1, &framebuffer_);
        framebuffer_ = 0;
    }
    if (texture_ != 0) {
        glDeleteTextures(1, &texture_);
        texture_ = 0;
    }
    view_ = -1;
    width_ = 0;
    height_ = 0;
    textureWidth_ = 0;
    textureHeight_ = 0;
}
