#include "tests/support/GlCensus.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

namespace {

// How many fresh names a census asks for to find the top of the names in use.
// A driver may hand a freed name out again at once, so one fresh name can lie
// below live ones; a batch reaches past them all unless more freed names than
// this lie below the highest live one, far more than the game or a test frees.
constexpr GLsizei probeNames = 1024;

GLuint pastHighestTexture() {
    std::vector<GLuint> names(probeNames, 0);
    glGenTextures(probeNames, names.data());
    glDeleteTextures(probeNames, names.data());
    return *std::max_element(names.begin(), names.end()) + 1;
}

GLuint pastHighestList() {
    const GLuint base = glGenLists(probeNames);
    glDeleteLists(base, probeNames);
    return base + GLuint(probeNames);
}

}  // namespace

GlCensus GlCensus::take() {
    GlCensus census;
    const GLuint textureEnd = pastHighestTexture();
    const GLuint listEnd = pastHighestList();
    for (GLuint name = 1; name < textureEnd; ++name) {
        census.textures += glIsTexture(name) ? 1 : 0;
    }
    for (GLuint name = 1; name < listEnd; ++name) {
        census.lists += glIsList(name) ? 1 : 0;
    }
    return census;
}
