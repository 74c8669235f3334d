/*
 * Creates the game's 800 x 600 double-buffered RGBA window through GLUT and hooks every event
 * callback to it.
 */
#include "app/GameWindow.h"

#include "app/Callbacks.h"
#include "app/WindowIdentity.h"

#include <GL/freeglut.h>

void GameWindow::open(int& argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    glutInitWindowSize(800, 600);
    glutCreateWindow("Bloomcross - Ardwen, Playloom");
    glutPositionWindow(100, 100);
    WindowIdentity::apply("./images/target5.png");
}

void GameWindow::registerCallbacks() {
    glutReshapeFunc(onReshape);
    glutDisplayFunc(onDisplay);
    // The idle callback starts in, which matches FrameSchedule's idling_ starting true; the
    // schedule later takes it out or puts it back.
    glutIdleFunc(onIdle);
    glutMotionFunc(onMotion);
    glutPassiveMotionFunc(onPassiveMotion);
    glutMouseFunc(onMouse);
    glutKeyboardFunc(onKey);
    glutKeyboardUpFunc(onKey);
    glutSpecialFunc(onKey);
    glutSpecialUpFunc(onKey);
    glutWindowStatusFunc(onWindowStatus);
    // Holding a key then gives no stream of repeated key-down events.
    glutIgnoreKeyRepeat(1);
}
