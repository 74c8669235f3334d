#pragma once

// What the desktop needs to match the game's window to its menu entry: the
// window class "bloomcross" and the game's icon. GLUT has no call for either,
// so they are set with Xlib on the window GLUT made.
class WindowIdentity {
public:
    // Needs the window's context current (right after it is made). The icon is
    // made from the picture at `iconPath`; when that can't be read or decoded
    // the window simply has no icon. Prints nothing.
    static void apply(const char* iconPath);
};
