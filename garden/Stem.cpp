#include "garden/Stem.h"

int Stem::segmentCount() const { return static_cast<int>(segments.size()); }

void Stem::setWidth(float w) { width = w; }

void Stem::addSegment(const StemSegment& segment) {
    segments.push_back(segment);
    totalLength += segment.length;
}

void Stem::addPoint(float x, float y) {
    addSegment(StemSegment::between(segments.back().endX, segments.back().endY, x, y));
}

void Stem::recomputeLength() {
    totalLength = 0.0f;
    for (const StemSegment& segment : segments) {
        totalLength += segment.length;
    }
}

void Stem::clear() {
    segments.clear();
    totalLength = 0.0f;
}

float Stem::baseY() const { return segments.front().startY; }

float Stem::tipX() const { return segments.back().endX; }

float Stem::tipY() const { return segments.back().endY; }

const StemSegment& Stem::segmentAt(float f) const {
    // A running float sum of length shares, so the leaves sit where they
    // always have, rounding included.
    float sum = 0.0f;
    for (const StemSegment& segment : segments) {
        if (sum >= f) {
            return segment;
        }
        sum += segment.length / totalLength;
    }
    return segments.back();
}

namespace {

// One corner of the strip: a segment point moved sideways by `side` half
// widths (+1 to the right of the direction, -1 to the left).
void addCorner(StemStrip& strip, float x, float y, const StemSegment& direction, double halfWidth, double side) {
    strip.x.push_back(static_cast<float>(x + side * halfWidth * direction.dirY));
    strip.y.push_back(static_cast<float>(y - side * halfWidth * direction.dirX));
}

void addTriangle(StemStrip& strip, unsigned a, unsigned b, unsigned c) {
    strip.corners.push_back(a);
    strip.corners.push_back(b);
    strip.corners.push_back(c);
}

}  // namespace

void Stem::appendStrip(StemStrip& out) const {
    const double halfWidth = double(width) * 0.5;  // world units
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const StemSegment& s = segments[i];
        const auto first = static_cast<unsigned>(out.x.size());
        addCorner(out, s.startX, s.startY, s, halfWidth, 1.0);
        addCorner(out, s.endX, s.endY, s, halfWidth, 1.0);
        addCorner(out, s.endX, s.endY, s, halfWidth, -1.0);
        addCorner(out, s.startX, s.startY, s, halfWidth, -1.0);
        if (s.length > 0.0f) {
            addTriangle(out, first, first + 1, first + 2);
            addTriangle(out, first, first + 2, first + 3);
        }
        if (i == 0) {
            continue;
        }
        // The joint from the previous segment: on the outer side of the bend
        // the two pieces leave a wedge open at the joint point. The triangle
        // over the previous end's two corners and the outer start corner of
        // this one covers it; the rest of that triangle lies inside this piece.
        const StemSegment& before = segments[i - 1];
        const double turn = double(before.dirX) * s.dirY - double(before.dirY) * s.dirX;
        const unsigned endRight = first - 3;
        const unsigned endLeft = first - 2;
        if (turn > 0.0) {
            // Turning left: the wedge is on the right.
            addTriangle(out, endRight, first, endLeft);
        } else if (turn < 0.0) {
            addTriangle(out, endRight, endLeft, first + 3);
        }
    }
}
