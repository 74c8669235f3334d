#pragma once

// The game's one window: 800 x 600, double-buffered RGBA with depth, titled
// and moved to (100, 100) after it is made, with the class and icon the desktop
// matches to the menu entry. The benchmark opens the same one.
class GameWindow {
public:
    // glutInit takes its own options from the command line; the game has none.
    static void open(int& argc, char** argv);
    // The ten callbacks, in their order, and no repeated keys; then the window
    // status, so a hidden window asks for no frames.
    static void registerCallbacks();
};
