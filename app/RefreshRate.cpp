/*
 * Finds the refresh rate of the screen that shows the game's window, through XRandR 1.2 or later,
 * and returns 0 when it cannot tell. It locates the window's middle in root coordinates and walks
 * the CRTCs. Each CRTC that drives a mode gives that mode's rate. The first such rate is kept as a
 * fallback, and the CRTC whose area holds the window's middle wins. Built without the extension,
 * it always returns 0.
 */
#include "app/RefreshRate.h"

#include <GL/glx.h>

#ifdef BLOOMCROSS_HAVE_XRANDR

#include <X11/extensions/Xrandr.h>

namespace {

// Frames per second of a mode: its pixel clock over the pixels of a whole
// frame, blanking included; 0 for a mode that says nothing.
double modeRate(const XRRModeInfo& mode) {
    if (mode.hTotal == 0 || mode.vTotal == 0) {
        return 0.0;
    }
    double lines = mode.vTotal;
    // Double scan draws each line twice, and interlace shows half the lines in each field.
    if ((mode.modeFlags & RR_DoubleScan) != 0) {
        lines *= 2.0;
    }
    if ((mode.modeFlags & RR_Interlace) != 0) {
        lines /= 2.0;
    }
    // A dot clock of 148500000 with hTotal 2200 and vTotal 1125 gives 148500000 / 2475000 = 60
    // frames a second.
    return double(mode.dotClock) / (double(mode.hTotal) * lines);
}

// The middle of the drawable in the root window's pixels.
bool windowMiddle(Display* display, GLXDrawable drawable, int& x, int& y) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, drawable, &attributes) == 0) {
        return false;
    }
    Window child = 0;
    return XTranslateCoordinates(display, drawable, attributes.root, attributes.width / 2, attributes.height / 2, &x,
                                 &y, &child) != 0;
}

}  // namespace

double RefreshRate::ofWindowScreen() {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (display == nullptr || drawable == 0 || !XRRQueryExtension(display, &eventBase, &errorBase) ||
        !XRRQueryVersion(display, &major, &minor) || (major == 1 && minor < 2)) {
        return 0.0;
    }
    int middleX = 0;
    int middleY = 0;
    // If the middle can't be found, no CRTC can hold it, and the first lit rate is used.
    const bool placed = windowMiddle(display, drawable, middleX, middleY);
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
    if (resources == nullptr) {
        return 0.0;
    }
    double firstLit = 0.0;
    double underWindow = 0.0;
    // The search stops at the first CRTC under the window with a nonzero rate. A mode with zero
    // totals gives 0 and lets the search go on.
    for (int c = 0; c < resources->ncrtc && underWindow == 0.0; ++c) {
        XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, resources->crtcs[c]);
        if (crtc == nullptr) {
            continue;
        }
        // A CRTC whose mode is 0 drives nothing and is skipped.
        for (int m = 0; m < resources->nmode && crtc->mode != 0; ++m) {
            if (resources->modes[m].id != crtc->mode) {
                continue;
            }
            const double rate = modeRate(resources->modes[m]);
            if (firstLit == 0.0) {
                firstLit = rate;
            }
            // The bounds are half-open, so a middle at crtc->x + width falls to the neighbouring
            // output.
            const bool holdsMiddle = placed && middleX >= crtc->x && middleY >= crtc->y &&
                                     middleX < crtc->x + int(crtc->width) && middleY < crtc->y + int(crtc->height);
            if (holdsMiddle) {
                underWindow = rate;
            }
        }
        XRRFreeCrtcInfo(crtc);
    }
    XRRFreeScreenResources(resources);
    return underWindow > 0.0 ? underWindow : firstLit;
}

#else

// Built without the extension: the rate is not known.
double RefreshRate::ofWindowScreen() { return 0.0; }

#endif
