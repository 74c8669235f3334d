/*
 * Sets the window class, and the _NET_WM_ICON property when the icon file reads and decodes, on
 * the window of the current GLX context. It then flushes so the server gets both requests now.
 */
#include "app/WindowIdentity.h"

#include "app/WindowIcon.h"
#include "draw/PngDecoder.h"
#include "files/AssetFile.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <climits>
#include <vector>

namespace {

constexpr std::size_t maxIconFileBytes = 4u * 1024u * 1024u;  // largest icon picture read, bytes

char className[] = "bloomcross";  // instance and class alike; the menu entry's StartupWMClass

}  // namespace

void WindowIdentity::apply(const char* iconPath) {
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    // Without a current context nothing is set.
    if (display == nullptr || window == None) {
        return;
    }

    XClassHint hint;
    hint.res_name = className;
    hint.res_class = className;
    XSetClassHint(display, window, &hint);

    std::vector<unsigned char> bytes;
    PngPicture picture;
    // A failed read or decode leaves the window without an icon; the class hint is already set.
    if (AssetFile::read(iconPath, maxIconFileBytes, bytes) && decodePng(bytes, 0.0, picture)) {
        const std::vector<unsigned long> icon = WindowIcon::netWmIconValues(picture, WindowIcon::sides());
        // XChangeProperty takes the element count as an int, so larger data is not sent.
        if (!icon.empty() && icon.size() <= static_cast<std::size_t>(INT_MAX)) {
            // Format 32 data goes to Xlib as longs, whatever their width.
            const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
            const unsigned char* data = reinterpret_cast<const unsigned char*>(icon.data());
            XChangeProperty(display, window, property, XA_CARDINAL, 32, PropModeReplace, data,
                            static_cast<int>(icon.size()));
        }
    }
    // Sends the queued requests now rather than at the next call that flushes.
    XFlush(display);
}
