#pragma once

#include "draw/OrganLayout.h"
#include "garden/Stem.h"

#include <vector>

class Flower;

// Flowers gathered into a few large draws: each flower's stem strip and
// organs become indexed triangles of one vertex array (corners shared, four
// to an organ), in the order the flower is
// painted (stem, leaves, petals, pistil), flower after flower. The organs are
// drawn from their atlas entries (organPicture), and the stem in green on the
// atlas's white, so a whole garden is one draw from one binding. This is the
// only code that draws a stem or an organ.
class FlowerBatch {
public:
    // Forgets the flowers gathered; keeps the memory for the next frame.
    void clear();
    // Adds a flower after those already gathered: addStem, then addOrgan for
    // each placement OrganLayout gives. One without stem adds nothing.
    void add(const Flower& flower);
    // The stem's strip (Stem::appendStrip), opaque green.
    void addStem(const Stem& stem);
    // The organ's atlas entry, the part of it that can show, on the placed
    // square in the placement's colour; nothing for an entry that shows
    // nothing, a square of no area, or before the first planting.
    void addOrgan(const OrganLayout::Placement& placement);
    // Draws what was gathered in the current modelview. Needs the sprite
    // states on (a SpriteStates scope); binds each run's texture itself.
    void draw() const;
    bool empty() const { return indices_.empty(); }
    // What draw() hands to OpenGL: triangles, and the vertices they index.
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

private:
    struct Vertex {
        float x = 0.0f;  // world units
        float y = 0.0f;
        float s = 0.0f;  // texture coordinates
        float t = 0.0f;
        float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // red, green, blue, alpha 0..1
    };
    // A stretch of triangles drawn from one texture.
    struct Run {
        unsigned texture = 0;  // GL texture name
        int first = 0;         // indices
        int count = 0;         // indices
    };

    // Starts a run for `texture` unless the last one draws from it.
    void useTexture(unsigned texture);
    // Ends the last run at the indices added so far.
    void closeRun();

    std::vector<Vertex> vertices_;
    std::vector<unsigned> indices_;  // three into vertices_ a triangle
    std::vector<Run> runs_;
    StemStrip stemScratch_;                             // one flower's strip
    std::vector<OrganLayout::Placement> organScratch_;  // one flower's organs
};
