#pragma once

// The share of one core the game takes while it runs its own GLUT loop:
// processor time of the whole process (the driver's threads included) over
// wall time, measured in a fresh child process of this program on the title
// or in a garden of 30 flowers, with the frames paced as the game paces
// them or drawn one after another from the idle callback as they were
// before. The window is `width` pixels wide and 4:3. The children run in the
// working folder.
class ProcessorShare {
public:
    enum Screen { Title, Garden };

    struct Figures {
        bool measured = false;         // the child ran and reported
        double share = 0.0;            // percent of one core
        double framesPerSecond = 0.0;  // none on a still screen
        double msPerFrame = 0.0;       // processor time per frame, milliseconds; 0 without frames
        double refreshHz = 0.0;        // the rate the pacing keeps to, frames per second
    };

    // In a child started by measure(): runs the loop and ends the process.
    // Returns false when this is not such a child.
    static bool runChildIfAsked(int argc, char** argv);

    static Figures measure(Screen screen, bool paced, int width);
};
