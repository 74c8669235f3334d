// The goal flower's picture in the upper-right corner of the garden.
#include "garden/GoalFlower.h"

#include "draw/PictureSides.h"
#include "draw/Sprite.h"
#include "draw/SpriteStates.h"

#include <GL/gl.h>

namespace {
const char* const goalIconFile = "./images/target5.png";
}

void GoalFlower::loadIcon(const char* path) {
    // A second load replaces the first picture rather than leaking it.
    releaseSprite(icon_);
    makeSprite(icon_, path, goalIconPictureSide);
}

void GoalFlower::drawIcon() const {
    if (icon_ < 0) {
        return;
    }
    const SpriteStates states;
    glPushMatrix();
        glTranslatef(37.0f, 60.0f, 0.0f);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glScalef(26.0f, 26.0f, 1.0f);
        glCallList(static_cast<GLuint>(icon_));
    glPopMatrix();
}

void setUpGoal() {
    goal.setTraits(goalTraits());
    goal.loadIcon(goalIconFile);
}
