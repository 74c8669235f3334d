/*
 * Turns a flower's state into the organ placements it draws, appended in drawing order: up to two
 * leaves, six petals, then the pistil. Each organ's frame is built with Frame, which replays
 * translate, rotate and scale steps on a Placement's axes and centre in double, taking the float
 * arguments a float matrix call would get. Leaves appear only once pistilSize passes their
 * thresholds. Petals are rotated copies of one ring frame at the stem tip, and the pistil sits at
 * the tip turned by the bloom sway alone.
 */
#include "draw/OrganLayout.h"

#include "garden/Flower.h"

#include <cmath>

namespace {

constexpr double degreesPerRadian = 57.29577951308232;
constexpr double radiansPerDegree = 3.14159265358979323846 / 180.0;
// pistilSize above which each leaf shows, world units.
constexpr double firstLeafThreshold = 0.5;
// A pistilSize between the two thresholds, such as 0.52, shows the first leaf only.
constexpr double secondLeafThreshold = 0.54;
// Where on the stem each leaf hangs, as a fraction of its length.
constexpr float firstLeafAt = 0.5f;
constexpr float secondLeafAt = 0.54f;

// The direction of a segment in degrees, from the angle rounded to a float.
double directionDegrees(const StemSegment& s) {
    const float radians = static_cast<float>(std::atan2(double(s.dirY), double(s.dirX)));
    return double(radians) * degreesPerRadian;
}

// A frame built up as the matrix steps build one; each step takes the values
// a float matrix call would be handed.
struct Frame {
    OrganLayout::Placement placement;

    void translate(float x, float y) {
        // Moves along the current axes, so a step after scale or rotate moves in that frame: after
        // scale(2), translate(0, 1) moves the centre 2 units along up.
        placement.centreX += placement.acrossX * double(x) + placement.upX * double(y);
        placement.centreY += placement.acrossY * double(x) + placement.upY * double(y);
    }
    void rotate(float degrees) {
        const double r = double(degrees) * radiansPerDegree;
        const double cosine = std::cos(r);
        const double sine = std::sin(r);
        // Turns both axes counterclockwise: rotate(90) makes across the old up and up the old
        // across negated.
        const double acrossX = placement.acrossX * cosine + placement.upX * sine;
        const double acrossY = placement.acrossY * cosine + placement.upY * sine;
        const double upX = placement.upX * cosine - placement.acrossX * sine;
        const double upY = placement.upY * cosine - placement.acrossY * sine;
        placement.acrossX = acrossX;
        placement.acrossY = acrossY;
        placement.upX = upX;
        placement.upY = upY;
    }
    void scale(float s) {
        // Only the axes grow, so the centre already placed stays where it is.
        placement.acrossX *= double(s);
        placement.acrossY *= double(s);
        placement.upX *= double(s);
        placement.upY *= double(s);
    }
};

OrganLayout::Placement placed(const Frame& frame, OrganLayout::Kind kind, int shape, const float (&color)[3]) {
    OrganLayout::Placement p = frame.placement;
    p.kind = kind;
    p.shape = shape;
    for (int k = 0; k < 3; ++k) {
        p.color[k] = color[k];
    }
    return p;
}

// A leaf anchored at the start of `anchor`, turned by `degrees`.
OrganLayout::Placement leaf(const StemSegment& anchor, double degrees, const Traits& traits, float leafSize) {
    Frame frame;
    frame.translate(anchor.startX, anchor.startY);
    frame.rotate(static_cast<float>(degrees));
    frame.scale(static_cast<float>(double(leafSize) * 5.0 * 0.7));
    // This offset is in the scaled frame: for leafSize 1 the sprite is 3.5 units a side and moves
    // 0.5 x 3.5 = 1.75 units up, so its bottom edge sits on the anchor.
    frame.translate(0.0f, static_cast<float>(double(leafSize) * 0.5));
    return placed(frame, OrganLayout::Leaf, traits.leafShape, traits.leafColor);
}

}  // namespace

void OrganLayout::append(const Flower& flower, std::vector<Placement>& out) {
    const Stem& stem = flower.stem;
    if (stem.segmentCount() <= 0) {
        return;
    }
    const Traits traits = flower.getTraits();
    // Sine and cosine of one sway keep the two leaves swinging out of step.
    const double leafSwing = 10.0 * std::sin(double(flower.leafSway()));
    const double leafSwingBack = 10.0 * std::cos(double(flower.leafSway()));
    if (double(flower.pistilSize()) > firstLeafThreshold) {
        const StemSegment& s = stem.segmentAt(firstLeafAt);
        out.push_back(leaf(s, directionDegrees(s) + leafSwing, traits, flower.leafSize()));
    }
    if (double(flower.pistilSize()) > secondLeafThreshold) {
        const StemSegment& s = stem.segmentAt(secondLeafAt);
        // The extra -180 degrees hangs the second leaf on the other side of the stem.
        out.push_back(leaf(s, directionDegrees(s) - 180.0 + leafSwingBack, traits, flower.leafSize()));
    }

    const double bloomTurn = 4.0 * std::sin(double(flower.bloomSway()));
    const double ringDegrees = directionDegrees(stem.segmentAt(1.0f)) + bloomTurn;
    Frame ring;
    ring.translate(stem.tipX(), stem.tipY());
    ring.scale(static_cast<float>(double(flower.petalSize()) * 6.0 * 0.7));
    // Six petals at 30, 90 ... 330 degrees from the stem's end direction, each pushed out along
    // its own up axis.
    for (int k = 0; k < 360; k += 60) {
        Frame petal = ring;
        petal.rotate(static_cast<float>(ringDegrees + k + 30.0));
        petal.translate(0.0f, static_cast<float>(double(flower.petalSize()) * 0.8));
        out.push_back(placed(petal, Petal, traits.petalShape, traits.petalColor));
    }

    Frame pistil;
    pistil.translate(stem.tipX(), stem.tipY());
    // Turned by the bloom sway only, not by the stem's direction as the petals are.
    pistil.rotate(static_cast<float>(bloomTurn));
    pistil.scale(static_cast<float>(double(flower.pistilSize()) * 7.0 * 0.7));
    out.push_back(placed(pistil, Pistil, traits.pistilShape, traits.pistilColor));
}
