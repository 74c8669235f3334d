#pragma once

#include "draw/OrganLayout.h"
#include "garden/Stem.h"

#include <vector>

class Flower;

// Flowers gathered into a few large draws: each flower's stem strip and
// organs become triangles of one vertex array, in the order the flower is
// painted (stem, leaves, petals, pistil), flower after flower. The organs
// come from the organ tables' pictures, which share one texture, and the stem
// is drawn in green on the texture's white, so a whole garden is one draw
// from one binding with the sprite states turned on once. The pixels are
// those of drawing each sprite on its own: the same corners, colours and
// texture coordinates.
class FlowerBatch {
public:
    // Forgets the flowers gathered; keeps the memory for the next frame.
    void clear();
    // Adds a flower after those already gathered; one without stem adds nothing.
    void add(const Flower& flower);
    // Draws what was gathered in the current modelview, with the sprite
    // states on; leaves every state and the texture binding as it found them.
    void draw() const;
    bool empty() const { return vertices_.empty(); }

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
        unsigned texture = 0;
        int first = 0;  // vertices
        int count = 0;  // vertices
    };

    void addPolygon(unsigned texture, const Vertex* corners, int count);

    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    std::vector<StemQuad> stemScratch_;                 // one flower's strip
    std::vector<OrganLayout::Placement> organScratch_;  // one flower's organs
};
