#pragma once

#include <vector>

class Flower;

// Pictures per organ kind: a flower's shape traits choose among them.
constexpr int organShapeCount = 3;

// Where each organ picture of a flower lies: the frame that takes a point of
// the unit sprite square (-0.5..0.5, y up) to world units, worked out as the
// matrix steps of a sprite drawing would compose it, in drawing order (first
// leaf, second leaf, six petals, pistil). Needs no OpenGL.
class OrganLayout {
public:
    // In the order the organ atlas holds their pictures (see organPicture).
    enum Kind { Pistil = 0, Leaf = 1, Petal = 2 };

    struct Placement {
        Kind kind = Leaf;
        int shape = 0;  // the flower's shape trait for this kind
        // world x = acrossX * u + upX * v + centreX, world y = acrossY * u +
        // upY * v + centreY, for a point (u, v) of the unit square: the
        // square's across and up axes and its centre, in world units.
        double acrossX = 1.0;
        double acrossY = 0.0;
        double upX = 0.0;
        double upY = 1.0;
        double centreX = 0.0;
        double centreY = 0.0;
        float color[3] = {1.0f, 1.0f, 1.0f};  // the trait colour, red, green, blue 0..1
    };

    // The organs a flower shows, appended to `out`; none for a flower without stem.
    static void append(const Flower& flower, std::vector<Placement>& out);
};
