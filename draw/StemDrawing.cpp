// The stem's strip drawn on its own: one polygon per quad, opaque green.
#include "garden/Stem.h"

#include <GL/gl.h>

#include <vector>

void Stem::draw() const {
    std::vector<StemQuad> quads;
    appendStrip(quads);
    glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
    for (const StemQuad& q : quads) {
        glBegin(GL_POLYGON);
            for (int k = 0; k < 4; ++k) {
                glVertex2f(q.x[k], q.y[k]);
            }
        glEnd();
    }
}
