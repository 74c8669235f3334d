#pragma once

// The GLUT callbacks. Each only translates the event and hands it on.
void onReshape(int width, int height);
void onDisplay();
// Registered only while frames are wanted: asks for the next one when it is due.
void onIdle();
void onMotion(int x, int y);
void onPassiveMotion(int x, int y);
void onMouse(int button, int state, int x, int y);
void onKey(unsigned char key, int x, int y);
void onKey(int key, int x, int y);
// Hidden or iconified: no frames are asked for until the window shows again.
void onWindowStatus(int status);
