/*
 * Asks for a swap interval on the current GLX drawable, through the EXT call first and the MESA
 * one when the EXT one is not listed or not found; false when neither takes.
 */
#include "app/SwapInterval.h"

#include "draw/ExtensionList.h"

#include <GL/glx.h>

bool SwapInterval::request(int interval) {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    // Without a current context there is nothing to ask.
    if (display == nullptr || drawable == 0) {
        return false;
    }
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (listsExtension(extensions, "GLX_EXT_swap_control")) {
        using SwapFn = void (*)(Display*, GLXDrawable, int);
        auto swap =
            reinterpret_cast<SwapFn>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalEXT")));
        if (swap != nullptr) {
            // The EXT call returns nothing, so finding it counts as success.
            swap(display, drawable, interval);
            return true;
        }
    }
    if (listsExtension(extensions, "GLX_MESA_swap_control")) {
        using SwapFn = int (*)(unsigned int);
        auto swap =
            reinterpret_cast<SwapFn>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalMESA")));
        if (swap != nullptr) {
            // The MESA call takes no drawable and gives 0 on success.
            return swap(static_cast<unsigned int>(interval)) == 0;
        }
    }
    return false;
}
