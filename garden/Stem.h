#pragma once

#include "garden/StemSegment.h"

#include <vector>

// The stem's strip as triangles over shared corners: four corners a segment
// (start right, end right, end left, start left; world units), two triangles
// on them, and at each bend one triangle more over corners already there,
// filling the wedge left open on the bend's outer side.
struct StemStrip {
    std::vector<float> x;  // corners, world units
    std::vector<float> y;
    std::vector<unsigned> corners;  // three indices into x and y a triangle
};

// A flower's stem: a connected polyline from the base (first segment) to the
// tip (last), drawn as a green strip of one width (see FlowerBatch).
class Stem {
public:
    int segmentCount() const;
    void setWidth(float w);
    float getWidth() const { return width; }
    float getTotalLength() const { return totalLength; }

    // Appends an already measured segment and adds its length once.
    void addSegment(const StemSegment& segment);
    // Appends a measured segment from the tip to (x, y); needs a segment already.
    void addPoint(float x, float y);
    // totalLength = the float sum of the segment lengths in order.
    void recomputeLength();
    // Removes every segment; the width stays.
    void clear();

    // Asked only of stems with at least one segment.
    float baseY() const;
    float tipX() const;
    float tipY() const;
    // The first segment whose start lies at or beyond fraction f of the length;
    // the last one when none does.
    const StemSegment& segmentAt(float f) const;
    const std::vector<StemSegment>& allSegments() const { return segments; }

    // The strip, appended to `out` (indices count from the corners already
    // there). A straight joint needs no triangle, and a segment of no length
    // adds its corners but no triangle.
    void appendStrip(StemStrip& out) const;

private:
    std::vector<StemSegment> segments;  // base first, tip last
    float width = 0.0f;                 // strip width, world units
    float totalLength = 0.0f;           // world units
};
