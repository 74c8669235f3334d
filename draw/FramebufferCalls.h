#pragma once

#include <GL/gl.h>

// The framebuffer-object calls a view copy is shown with, where the driver
// offers them (OpenGL 3.0, or ARB_framebuffer_object): asked for once at run
// time, since the game also runs on OpenGL 1.1 drivers, which lack them.
struct FramebufferCalls {
    void (*genFramebuffers)(GLsizei, GLuint*) = nullptr;
    void (*deleteFramebuffers)(GLsizei, const GLuint*) = nullptr;
    void (*bindFramebuffer)(GLenum, GLuint) = nullptr;
    void (*framebufferTexture2D)(GLenum, GLenum, GLenum, GLuint, GLint) = nullptr;
    GLenum (*checkFramebufferStatus)(GLenum) = nullptr;
    void (*blitFramebuffer)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum) = nullptr;

    // The calls of the current context's driver, or nullptr when it lacks any.
    // Needs a current context; asks the driver once per process.
    static const FramebufferCalls* available();
};
