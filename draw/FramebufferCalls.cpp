/*
 * Looks up the framebuffer-object entry points through GLX once per process and hands them out
 * only when all six resolved.
 */
#include "draw/FramebufferCalls.h"

#include "draw/ExtensionList.h"

#include <GL/glx.h>

namespace {

// OpenGL 3.0 or later, from the version string's leading number.
bool versionThreeOrLater() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Reads only the first character: '4.6' passes, while '2.1' and '1.1' fall through to the
    // extension check.
    return version != nullptr && version[0] >= '3' && version[0] <= '9';
}

template <typename Function>
void load(Function& call, const char* name) {
    call = reinterpret_cast<Function>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

FramebufferCalls ask() {
    FramebufferCalls calls;
    // Drivers below 3.0 without the ARB extension get an all-null set, which available() treats as
    // absent.
    if (!versionThreeOrLater() &&
        !listsExtension(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), "GL_ARB_framebuffer_object")) {
        return calls;
    }
    load(calls.genFramebuffers, "glGenFramebuffers");
    load(calls.deleteFramebuffers, "glDeleteFramebuffers");
    load(calls.bindFramebuffer, "glBindFramebuffer");
    load(calls.framebufferTexture2D, "glFramebufferTexture2D");
    load(calls.checkFramebufferStatus, "glCheckFramebufferStatus");
    load(calls.blitFramebuffer, "glBlitFramebuffer");
    return calls;
}

}  // namespace

const FramebufferCalls* FramebufferCalls::available() {
    // A function-local static: the query runs on the first call, under whatever context is current
    // then, and every later call reuses its result.
    static const FramebufferCalls calls = ask();
    const bool complete = calls.genFramebuffers != nullptr && calls.deleteFramebuffers != nullptr &&
                          calls.bindFramebuffer != nullptr && calls.framebufferTexture2D != nullptr &&
                          calls.checkFramebufferStatus != nullptr && calls.blitFramebuffer != nullptr;
    return complete ? &calls : nullptr;
}
