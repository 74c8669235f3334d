/*
 * Turns texturing on, and alpha blending for a Blended scope, when built; turns the same states
 * off when destroyed.
 */
#include "draw/SpriteStates.h"

#include <GL/gl.h>

SpriteStates::SpriteStates(Blending blending) : blending_(blending) {
    glEnable(GL_TEXTURE_2D);
    if (blending_ == Blended) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

SpriteStates::~SpriteStates() {
    if (blending_ == Blended) {
        glDisable(GL_BLEND);
    }
    glDisable(GL_TEXTURE_2D);
}
