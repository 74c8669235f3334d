#pragma once

// Counts the draws the game hands to OpenGL while counting is on: each
// glBegin .. glEnd drawn at once, each display list called (a sprite) and
// each glDrawArrays or glDrawElements (a batch of flowers) is one draw; what
// goes into a list being compiled is not. It also counts the triangles and
// vertices of the batches (for glDrawElements, the distinct vertices its
// indices name) and of the lists called, each of which is a sprite's square
// (two triangles on four vertices). The benchmark stands between the game
// and libGL for these calls.
namespace DrawCounter {
struct Counts {
    long long draws = 0;
    long long triangles = 0;
    long long vertices = 0;
};
void start();
// Stops counting and returns what was counted since start().
Counts stop();
}  // namespace DrawCounter
