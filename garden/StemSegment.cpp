/*
 * Works out a segment's length and unit direction from its two end points; between() sets the
 * points and then calls measure(), so the segment it returns has its length and direction filled
 * in.
 */
#include "garden/StemSegment.h"

#include <cmath>

void StemSegment::measure() {
    const float dx = endX - startX;
    const float dy = endY - startY;
    // The squares are summed in double. For (0,0) to (3,4) this gives length 5 and direction (0.6,
    // 0.8).
    length = static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
    if (endX != startX) {
        dirX = dx / length;
        dirY = dy / length;
    } else {
        // Vertical, or both ends in one place: an exact vertical direction.
        dirX = 0.0f;
        // Equal ends give (0, -1).
        dirY = endY > startY ? 1.0f : -1.0f;
    }
}

StemSegment StemSegment::between(float x0, float y0, float x1, float y1) {
    StemSegment segment;
    segment.startX = x0;
    segment.startY = y0;
    segment.endX = x1;
    segment.endY = y1;
    segment.measure();
    return segment;
}
