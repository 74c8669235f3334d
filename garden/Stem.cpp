#include "garden/Stem.h"

int Stem::segmentCount() const
{
    return static_cast<int>(segments.size());
}

void Stem::setWidth(float w)
{
    width = w;
}

void Stem::addSegment(const StemSegment& segment)
{
    segments.push_back(segment);
    totalLength += segment.length;
}

void Stem::addPoint(float x, float y)
{
    addSegment(StemSegment::between(segments.back().endX, segments.back().endY, x, y));
}

void Stem::recomputeLength()
{
    totalLength = 0.0f;
    for (const StemSegment& segment : segments) {
        totalLength += segment.length;
    }
}

void Stem::clear()
{
    segments.clear();
    totalLength = 0.0f;
}

float Stem::baseY() const
{
    return segments.front().startY;
}

float Stem::tipX() const
{
    return segments.back().endX;
}

float Stem::tipY() const
{
    return segments.back().endY;
}

const StemSegment& Stem::segmentAt(float f) const
{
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
void setCorner(StemQuad& quad, int corner, float x, float y, const StemSegment& direction, double halfWidth,
               double side)
{
    quad.x[corner] = static_cast<float>(x + side * halfWidth * direction.dirY);
    quad.y[corner] = static_cast<float>(y - side * halfWidth * direction.dirX);
}

}  // namespace

void Stem::appendStrip(std::vector<StemQuad>& out) const
{
    const double halfWidth = double(width) * 0.5;  // world units
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const StemSegment& s = segments[i];
        StemQuad piece;
        setCorner(piece, 0, s.startX, s.startY, s, halfWidth, 1.0);
        setCorner(piece, 1, s.endX, s.endY, s, halfWidth, 1.0);
        setCorner(piece, 2, s.endX, s.endY, s, halfWidth, -1.0);
        setCorner(piece, 3, s.startX, s.startY, s, halfWidth, -1.0);
        out.push_back(piece);
        if (i + 1 < segments.size()) {
            // Its corners lie on a circle round the joint: it covers the wedge
            // left open on the outer side of a bend.
            const StemSegment& next = segments[i + 1];
            StemQuad joint;
            setCorner(joint, 0, s.endX, s.endY, s, halfWidth, 1.0);
            setCorner(joint, 1, next.startX, next.startY, next, halfWidth, 1.0);
            setCorner(joint, 2, s.endX, s.endY, s, halfWidth, -1.0);
            setCorner(joint, 3, next.startX, next.startY, next, halfWidth, -1.0);
            out.push_back(joint);
        }
    }
}
