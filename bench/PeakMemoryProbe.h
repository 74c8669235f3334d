#pragma once

// The peak resident memory of the game from its start to a planting, in a
// fresh child process of this program run in the working folder: start-up,
// the title, the instructions, and one seed planted and grown in play.
class PeakMemoryProbe {
public:
    // In a child started by measure(): plays and ends the process. Returns
    // false when this is not such a child.
    static bool runChildIfAsked(int argc, char** argv);

    // The child's peak resident memory, bytes; 0 when it failed.
    static long long measure();
};
