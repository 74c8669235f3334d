/*
 * Stands in for four OpenGL entry points. Each definition looks up libGL's own once through dlsym,
 * adds to the file-wide counts while start() has switched counting on and no display list is being
 * compiled, then forwards the call unchanged. start() zeroes the counts, and stop() switches
 * counting off and returns a copy of them.
 */
#include "DrawCounter.h"

#include <GL/gl.h>
#include <dlfcn.h>

#include <algorithm>
#include <vector>

namespace {

bool counting = false;
DrawCounter::Counts counts;

// True unless a display list is being compiled.
bool drawingNow() {
    GLint compiling = 0;
    glGetIntegerv(GL_LIST_INDEX, &compiling);
    // GL_LIST_INDEX is 0 outside glNewList .. glEndList, so calls recorded into a list count only
    // when the list is later called.
    return compiling == 0;
}

template <typename Function>
Function real(const char* name) {
    // RTLD_NEXT finds the next definition after this object in lookup order, so a wrapper reaches
    // libGL's function and not itself.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

void DrawCounter::start() {
    counts = Counts();
    counting = true;
}

DrawCounter::Counts DrawCounter::stop() {
    counting = false;
    return counts;
}

// The game's own calls of these resolve to the definitions below, which
// count and hand the call on to libGL's.
extern "C" void glBegin(GLenum mode) {
    using Begin = void (*)(GLenum);
    static const Begin begin = real<Begin>("glBegin");
    if (counting && drawingNow()) {
        ++counts.draws;
    }
    begin(mode);
}

extern "C" void glCallList(GLuint list) {
    using CallList = void (*)(GLuint);
    static const CallList callList = real<CallList>("glCallList");
    if (counting && drawingNow()) {
        ++counts.draws;
        counts.triangles += 2;
        counts.vertices += 4;
    }
    callList(list);
}

extern "C" void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    using DrawArrays = void (*)(GLenum, GLint, GLsizei);
    static const DrawArrays drawArrays = real<DrawArrays>("glDrawArrays");
    if (counting && drawingNow()) {
        ++counts.draws;
        counts.vertices += count;
        // Only GL_TRIANGLES yields triangles: 9 vertices make 3. Other modes add vertices but no
        // triangles.
        counts.triangles += mode == GL_TRIANGLES ? count / 3 : 0;
    }
    drawArrays(mode, first, count);
}

extern "C" void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    using DrawElements = void (*)(GLenum, GLsizei, GLenum, const void*);
    static const DrawElements drawElements = real<DrawElements>("glDrawElements");
    if (counting && drawingNow()) {
        ++counts.draws;
        counts.triangles += mode == GL_TRIANGLES ? count / 3 : 0;
    }
    if (counting && drawingNow() && type == GL_UNSIGNED_INT) {
        std::vector<GLuint> named(static_cast<const GLuint*>(indices), static_cast<const GLuint*>(indices) + count);
        std::sort(named.begin(), named.end());
        // Counts distinct indices: 0,1,2,2,1,3 sorts to 0,1,1,2,2,3 and unique leaves 0,1,2,3, so
        // 4 vertices for 2 triangles. Other index types add no vertices.
        counts.vertices += std::unique(named.begin(), named.end()) - named.begin();
    }
    drawElements(mode, count, type, indices);
}
