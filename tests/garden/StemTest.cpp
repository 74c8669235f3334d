/*
 * Tests stem geometry. StemSegment::between derives a length and unit direction from two end
 * points. Stem keeps segments in order with a running total length and a tip to continue from,
 * finds a segment by fraction of that length, and clears everything but its width. stemOfLengths
 * builds straight vertical stems whose segment starts fall at known fractions.
 */
#include "garden/Stem.h"
#include "garden/StemSegment.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A straight stem up the y axis with the given segment lengths.
Stem stemOfLengths(const std::vector<float>& lengths) {
    Stem stem;
    float y = 0.0f;
    for (float l : lengths) {
        // Each segment starts where the last one ended, so lengths {2, 1, 1} give starts at y 0, 2
        // and 3.
        stem.addSegment(StemSegment::between(0.0f, y, 0.0f, y + l));
        y += l;
    }
    return stem;
}

}  // namespace

TEST(StemSegment, MeasureGivesLengthAndUnitDirection) {
    struct Case {
        float sx, sy, ex, ey;
        float length, dirX, dirY;
    };
    // A zero-length segment is expected to point straight down, (0, -1). From (0,0) to (3,4) gives
    // length 5 and direction (0.6, 0.8).
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, -1.0f},  // both ends in one place
        {1.0f, 1.0f, 1.0f, 3.0f, 2.0f, 0.0f, 1.0f},   // straight up
        {1.0f, 3.0f, 1.0f, 1.0f, 2.0f, 0.0f, -1.0f},  // straight down
        {0.0f, 0.0f, 3.0f, 4.0f, 5.0f, 0.6f, 0.8f},   {2.0f, 5.0f, -1.0f, 1.0f, 5.0f, -0.6f, -0.8f},
        {0.0f, 0.0f, -2.0f, 0.0f, 2.0f, -1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const StemSegment s = StemSegment::between(c.sx, c.sy, c.ex, c.ey);
        SCOPED_TRACE(testing::Message() << "(" << c.sx << "," << c.sy << ")-(" << c.ex << "," << c.ey << ")");
        // The expected lengths 0, 2 and 5 are exact in float, so they are compared exactly, while
        // directions get EXPECT_FLOAT_EQ's tolerance.
        EXPECT_EQ(s.length, c.length);
        EXPECT_FLOAT_EQ(s.dirX, c.dirX);
        EXPECT_FLOAT_EQ(s.dirY, c.dirY);
    }
}

TEST(Stem, NewStemIsEmpty) {
    Stem stem;
    EXPECT_EQ(stem.segmentCount(), 0);
    EXPECT_EQ(stem.getTotalLength(), 0.0f);
}

TEST(Stem, AddPointContinuesFromTheTipAndCountsItsLengthOnce) {
    Stem stem;
    stem.addSegment(StemSegment::between(2.0f, 1.0f, 2.0f, 4.0f));
    EXPECT_EQ(stem.getTotalLength(), 3.0f);
    // This continues from the tip (2, 4) to (5, 8), which is 3 across and 4 up, so the new
    // segment's length is 5.
    stem.addPoint(5.0f, 8.0f);
    stem.addPoint(5.3f, 8.7f);

    ASSERT_EQ(stem.segmentCount(), 3);
    const std::vector<StemSegment>& segs = stem.allSegments();
    EXPECT_EQ(segs[1].startX, 2.0f);
    EXPECT_EQ(segs[1].startY, 4.0f);
    EXPECT_EQ(segs[1].length, 5.0f);
    EXPECT_EQ(segs[2].startX, 5.0f);
    EXPECT_EQ(segs[2].startY, 8.0f);

    const float added = stem.getTotalLength();
    // Recomputing must reproduce the running total bit for bit, so each added segment must be
    // counted once and summed in the same order.
    stem.recomputeLength();
    EXPECT_EQ(stem.getTotalLength(), added);
    EXPECT_EQ(added, (3.0f + 5.0f) + segs[2].length);

    EXPECT_EQ(stem.baseY(), 1.0f);
    EXPECT_EQ(stem.tipX(), 5.3f);
    EXPECT_EQ(stem.tipY(), 8.7f);
}

TEST(Stem, SegmentAtFindsTheFirstStartAtOrBeyondTheFraction) {
    const Stem stem = stemOfLengths({2.0f, 1.0f, 1.0f});  // starts at shares 0, 0.5, 0.75
    ASSERT_EQ(stem.getTotalLength(), 4.0f);
    struct Case {
        float fraction;
        int index;
    };
    // With a total of 4, fraction 0.3 is 1.2 along, and the first start at or beyond it is segment
    // 1's start at 2. A fraction of 0.54 is first reached by the start at share 0.75, segment 2.
    const Case cases[] = {
        {-1.0f, 0}, {0.0f, 0},  {0.3f, 1},  {0.5f, 1},
        {0.54f, 2}, {0.75f, 2}, {0.76f, 2},  // no start reaches it: the last segment
        {1.0f, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(&stem.segmentAt(c.fraction), &stem.allSegments()[c.index]) << "f = " << c.fraction;
    }
}

TEST(Stem, ClearEmptiesButKeepsTheWidth) {
    Stem stem = stemOfLengths({2.0f, 3.0f});
    stem.setWidth(0.9f);
    stem.clear();
    EXPECT_EQ(stem.segmentCount(), 0);
    EXPECT_EQ(stem.getTotalLength(), 0.0f);
    EXPECT_EQ(stem.getWidth(), 0.9f);
}
