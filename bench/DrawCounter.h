#pragma once

// Counts the draws the game hands to OpenGL while counting is on: each
// glBegin .. glEnd drawn at once, each display list called (a sprite) and
// each glDrawArrays (a batch of flowers) is one draw; what goes into a list
// being compiled is not. The benchmark stands between the game and libGL for
// these three calls.
namespace DrawCounter {
void start();
// Stops counting and returns the draws counted since start().
long long stop();
}  // namespace DrawCounter
