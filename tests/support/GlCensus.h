#pragma once

// The GL objects alive right now in the current context, counted by asking
// every name up to past the highest in use with glIsTexture / glIsList. Which
// names a driver hands out says nothing: some never reuse one, some hand a
// freed name out again at once.
struct GlCensus {
    int textures = 0;  // live texture objects
    int lists = 0;     // live display lists

    static GlCensus take();
};
