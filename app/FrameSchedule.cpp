#include "app/FrameSchedule.h"

#include "app/Callbacks.h"
#include "app/RefreshRate.h"

#include <GL/freeglut.h>

#include <chrono>

namespace {

// Milliseconds of the steady clock, finer than GLUT's whole ones.
double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

FrameSchedule* FrameSchedule::instance() {
    static FrameSchedule* schedule = new FrameSchedule();
    return schedule;
}

FrameSchedule::FrameSchedule() : pacer_(0.0, false) {}

void FrameSchedule::start(bool swapControlled) { pacer_ = FramePacer(RefreshRate::ofWindowScreen(), swapControlled); }

void FrameSchedule::frameDrawn(bool still) {
    const double now = nowMs();
    pacer_.frameSwapped(now);
    if (!shown_ || still) {
        // GLUT's loop sleeps until an event: showing again, a button, a new
        // size, or the window system asking for the picture again.
        setIdling(false);
        return;
    }
    if (pacer_.swapPaces()) {
        setIdling(true);
        return;
    }
    setIdling(false);
    if (!timerPending_) {
        timerPending_ = true;
        glutTimerFunc(static_cast<unsigned>(pacer_.msUntilDue(now)), onFrameDue, 0);
    }
}

void FrameSchedule::wake() {
    if (shown_ && !idling_ && !timerPending_) {
        glutPostRedisplay();
    }
}

void FrameSchedule::frameDue() {
    timerPending_ = false;
    if (shown_) {
        glutPostRedisplay();
    }
}

void FrameSchedule::setShown(bool shown) {
    shown_ = shown;
    if (!shown) {
        // Without an idle callback or a frame asked for, GLUT's loop sleeps
        // until an event comes; the first frame after showing again takes its
        // step clamped like any stall.
        setIdling(false);
        return;
    }
    setIdling(pacer_.swapPaces());
    glutPostRedisplay();
}

void FrameSchedule::setIdling(bool idling) {
    if (idling != idling_) {
        glutIdleFunc(idling ? onIdle : nullptr);
        idling_ = idling;
    }
}
