// The goal and the starting seeds, checked against the values written out
// here rather than against the code's own table.
#include "garden/GoalFlower.h"

#include <gtest/gtest.h>

namespace {

// The three colours as red, green, blue triples plus the three shape numbers, laid out so each
// expected record is written as one brace list.
struct Record {
    float pistil[3];  // red, green, blue
    float leaf[3];
    float petal[3];
    int petalShape, leafShape, pistilShape;
};

// Compares every field exactly and names the colour channel that differs.
void expectRecord(const Traits& got, const Record& want) {
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(got.pistilColor[c], want.pistil[c]) << "pistil colour " << c;
        EXPECT_EQ(got.leafColor[c], want.leaf[c]) << "leaf colour " << c;
        EXPECT_EQ(got.petalColor[c], want.petal[c]) << "petal colour " << c;
    }
    EXPECT_EQ(got.petalShape, want.petalShape);
    EXPECT_EQ(got.leafShape, want.leafShape);
    EXPECT_EQ(got.pistilShape, want.pistilShape);
}

TEST(GoalFlower, TheGoalIsAYellowPistilGreenLeavesAndWhitePetals) {
    const Record goalRecord{{1.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 2, 0, 0};
    expectRecord(goalTraits(), goalRecord);
    // setUpGoal must leave the global goal holding the same record that goalTraits returns.
    setUpGoal();
    expectRecord(goal.getTraits(), goalRecord);
}

TEST(GoalFlower, ThreeStartingSeedsLieAtTheirPlacesWithTheirRecords) {
    struct Row {
        float x, y;  // world units
        Record record;
    };
    // Every starting seed sits at y = 10, with the seeds 20 units apart in x.
    const Row rows[] = {
        {-20.0f, 10.0f, {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.5f, 0.0f}, 1, 2, 0}},
        {0.0f, 10.0f, {{1.0f, 1.0f, 0.0f}, {1.0f, 0.5f, 0.4f}, {1.0f, 1.0f, 1.0f}, 0, 1, 1}},
        {20.0f, 10.0f, {{1.0f, 0.0f, 1.0f}, {0.7f, 0.7f, 1.0f}, {0.5f, 1.0f, 0.5f}, 2, 0, 2}},
    };
    // Guards the loop below, which indexes rows by the same i as the table.
    ASSERT_EQ(startingSeedCount, 3);
    for (int i = 0; i < startingSeedCount; ++i) {
        SCOPED_TRACE(i);
        const StartingSeed& seed = startingSeeds()[i];
        EXPECT_EQ(seed.x, rows[i].x);
        EXPECT_EQ(seed.y, rows[i].y);
        expectRecord(seed.traits, rows[i].record);
    }
}

}  // namespace
