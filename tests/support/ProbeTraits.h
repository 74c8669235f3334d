#pragma once

#include "garden/Traits.h"

// Traits whose three colours and three shapes all differ, so a test can tell
// from an organ's tint and picture which trait it was drawn from.
inline Traits probeTraits() {
    Traits t;
    const float pistil[3] = {1.0f, 1.0f, 0.0f};
    const float leaf[3] = {0.25f, 0.5f, 0.0f};
    const float petal[3] = {1.0f, 0.0f, 0.5f};
    for (int c = 0; c < 3; ++c) {
        t.pistilColor[c] = pistil[c];
        t.leafColor[c] = leaf[c];
        t.petalColor[c] = petal[c];
    }
    t.leafShape = 1;
    t.petalShape = 2;
    t.pistilShape = 0;
    return t;
}
