#include "app/FrameSchedule.h"

#include "app/Callbacks.h"
#include "app/RefreshRate.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <poll.h>

#include <chrono>

namespace {

// Milliseconds of the steady clock, finer than whole ones. Unlike the
// calendar clock (which GLUT's own timers follow) it never stops or steps back.
double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Waits up to `ms` milliseconds for an X event; whether one is there. Xlib
// may already hold events it has read, which the connection no longer shows.
bool eventComesWithin(int ms) {
    Display* display = glXGetCurrentDisplay();
    if (XPending(display) > 0) {
        return true;
    }
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    return poll(&connection, 1, ms) > 0;
}

}  // namespace

FrameSchedule* FrameSchedule::instance() {
    static FrameSchedule* schedule = new FrameSchedule();
    return schedule;
}

FrameSchedule::FrameSchedule() : pacer_(0.0, false) {}

void FrameSchedule::start(bool swapControlled) { pacer_ = FramePacer(RefreshRate::ofWindowScreen(), swapControlled); }

void FrameSchedule::frameDrawn(bool still) {
    pacer_.frameSwapped(nowMs());
    // Without the idle callback GLUT's loop sleeps until an event: showing
    // again, a button, a new size, or the window system asking for the
    // picture again.
    setIdling(shown_ && !still);
}

void FrameSchedule::wake() {
    if (shown_ && !idling_) {
        glutPostRedisplay();
    }
}

void FrameSchedule::idle() {
    const int waitMs = pacer_.msToWait(nowMs());
    // An event first, or a wait cut short by a signal: back to GLUT's loop,
    // which calls here again.
    if (waitMs > 0 && (eventComesWithin(waitMs) || pacer_.msToWait(nowMs()) > 0)) {
        return;
    }
    glutPostRedisplay();
}

void FrameSchedule::setShown(bool shown) {
    shown_ = shown;
    if (!shown) {
        // The first frame after showing again takes its step clamped like
        // any stall.
        setIdling(false);
        return;
    }
    // That frame decides whether more are wanted.
    glutPostRedisplay();
}

void FrameSchedule::setIdling(bool idling) {
    if (idling != idling_) {
        glutIdleFunc(idling ? onIdle : nullptr);
        idling_ = idling;
    }
}
