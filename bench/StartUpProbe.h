#pragma once

#include <chrono>

// Start-up measured in fresh processes of this program, so neither side finds
// caches or the driver warmed by the other: the game's window, start-up and
// first title frame, and a bare GLUT window's first cleared and swapped frame;
// and, for comparison, the game's first frame held back until all four
// full-view pictures are decoded, as it was before the title came first.
// The children run in the working folder.
class StartUpProbe {
public:
    using Clock = std::chrono::steady_clock;

    // Medians over the runs, milliseconds from main() to the moment named.
    struct Times {
        double bareFirstFrame = 0.0;         // bare window: first frame cleared, swapped, finished
        double gameStartUpCall = 0.0;        // Game::startUp alone (its own duration)
        double gameFirstFrame = 0.0;         // game: first title frame swapped and finished
        double allPicturesFirstFrame = 0.0;  // the same, after all four pictures; 0 when not measured
    };

    // In a child started by measure(): runs the window named on the command
    // line and ends the process. Returns false when this is not such a child.
    static bool runChildIfAsked(int argc, char** argv, Clock::time_point mainEntry);

    // Starts `runs` children of each kind, in turn: bare window, game, and
    // with `allPicturesFirst` the game waiting for all four pictures.
    static Times measure(int runs, bool allPicturesFirst);
};
