#pragma once

// The refresh rate of the screen the game's window is on, as the X server
// tells it through its resize-and-rotate extension.
class RefreshRate {
public:
    // Frames per second of the output showing the middle of the current GLX
    // drawable (the first lit output when none does); 0 when the server does
    // not tell, or the game was built without the extension. Needs a current
    // context.
    static double ofWindowScreen();
};
