/*
 * Connects GLUT's events to the game. A new size goes to the camera, and a draw runs one whole
 * frame and then tells the schedule whether that frame was still. Pointer motion is mapped to
 * world units for the hand. A button is routed by the current screen state and carried out at the
 * last mapped pointer position. Events that may change a still screen call wake, so a sleeping
 * schedule draws again.
 */
#include "app/Callbacks.h"

#include "app/FrameSchedule.h"
#include "app/Game.h"
#include "app/ScreenState.h"
#include "garden/Hand.h"
#include "view/Camera.h"
#include "view/MouseState.h"

#include <GL/freeglut.h>

void onReshape(int width, int height) {
    Camera::instance()->reshape(width, height);
    FrameSchedule::instance()->wake();
}

void onDisplay() {
    Game::instance()->display();
    // showsStill is read after display, so it sees the later pictures that this frame may just
    // have made.
    FrameSchedule::instance()->frameDrawn(Game::instance()->showsStill());
}

void onIdle() { FrameSchedule::instance()->idle(); }

void onMotion(int x, int y) {
    MouseState* mouse = MouseState::instance();
    mouse->mapPointer(static_cast<double>(x), static_cast<double>(y));
    handMotion(mouse->worldX, mouse->worldY);
}

// With no button held the same mapping runs, so the hand follows the pointer at all times.
void onPassiveMotion(int x, int y) { onMotion(x, y); }

void onMouse(int button, int state, int /*x*/, int /*y*/) {
    // A click acts where the last motion was, not at the button event's pixel.
    const MouseState* mouse = MouseState::instance();
    Game::instance()->pressButton(routeButton(screenState, button == GLUT_LEFT_BUTTON, state == GLUT_DOWN),
                                  mouse->worldX, mouse->worldY);
    FrameSchedule::instance()->wake();
}

void onKey(unsigned char /*key*/, int /*x*/, int /*y*/) { MouseState::instance(); }

void onKey(int /*key*/, int /*x*/, int /*y*/) { MouseState::instance(); }

// Only GLUT_HIDDEN counts as hidden; every other status counts as shown.
void onWindowStatus(int status) { FrameSchedule::instance()->setShown(status != GLUT_HIDDEN); }
