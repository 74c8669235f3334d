#include "DrawCounter.h"

#include <GL/gl.h>
#include <dlfcn.h>

namespace {

bool counting = false;
long long draws = 0;

// True unless a display list is being compiled.
bool drawingNow() {
    GLint compiling = 0;
    glGetIntegerv(GL_LIST_INDEX, &compiling);
    return compiling == 0;
}

template <typename Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

void DrawCounter::start() {
    draws = 0;
    counting = true;
}

long long DrawCounter::stop() {
    counting = false;
    return draws;
}

// The game's own calls of these two resolve to the definitions below, which
// count and hand the call on to libGL's.
extern "C" void glBegin(GLenum mode) {
    using Begin = void (*)(GLenum);
    static const Begin begin = real<Begin>("glBegin");
    if (counting && drawingNow()) {
        ++draws;
    }
    begin(mode);
}

extern "C" void glCallList(GLuint list) {
    using CallList = void (*)(GLuint);
    static const CallList callList = real<CallList>("glCallList");
    if (counting && drawingNow()) {
        ++draws;
    }
    callList(list);
}

extern "C" void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    using DrawArrays = void (*)(GLenum, GLint, GLsizei);
    static const DrawArrays drawArrays = real<DrawArrays>("glDrawArrays");
    if (counting && drawingNow()) {
        ++draws;
    }
    drawArrays(mode, first, count);
}
