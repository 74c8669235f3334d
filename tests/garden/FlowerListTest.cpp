/*
 * Checks the process-wide FlowerList that GardenTest empties before and after each case. addFlower
 * builds a one-segment flower through makeFlower, keeps its raw address and hands ownership to the
 * list. Later checks compare those addresses against what hitTest, hovered, selected and the order
 * of flowers() report. Cases cover the hit reach, how nearer and tied blooms are chosen, the sort
 * by base height redone on each add, clear, anyMatches and updateSway.
 */
#include "garden/FlowerList.h"
#include "garden/GoalFlower.h"

#include "GardenFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

class FlowerListTest : public GardenTest {
protected:
    FlowerList& list = FlowerList::instance();

    Flower* addFlower(float baseX, float baseY, float tipX, float tipY, float pistil = 1.0f) {
        std::unique_ptr<Flower> f = makeFlower(baseX, baseY, tipX, tipY, pistil);
        Flower* raw = f.get();
        list.add(std::move(f));
        return raw;
    }

    // Copies the list's current order as plain addresses, so a whole order can be compared with
    // one expected vector.
    std::vector<const Flower*> inOrder() const {
        std::vector<const Flower*> out;
        for (const auto& f : list.flowers()) {
            out.push_back(f.get());
        }
        return out;
    }
};

// With pistil size 1, the tip at (0, 20) is reached from 3.5 units away, as at (3.5, 20) or (0,
// 16.5), and missed at 3.6. The reach scales with pistil size, so the pistil-less flower answers
// only at its exact tip. Each call also leaves hovered equal to its result, null included.
TEST_F(FlowerListTest, HitTestReachesThreeAndAHalfPistilSizes) {
    Flower* big = addFlower(0.0f, 0.0f, 0.0f, 20.0f, 1.0f);
    Flower* bare = addFlower(30.0f, 0.0f, 30.0f, 20.0f, 0.0f);
    struct Case {
        float x, y;
        Flower* expected;
    };
    const Case cases[] = {
        {3.5f, 20.0f, big},       {0.0f, 16.5f, big},
        {3.6f, 20.0f, nullptr},   {30.0f, 20.0f, bare},  // no pistil: only its tip itself
        {30.01f, 20.0f, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.hitTest(c.x, c.y), c.expected) << "(" << c.x << ", " << c.y << ")";
        EXPECT_EQ(list.hovered(), c.expected);
    }
}

// From (0, 20) both tips lie 2 away and the first one added wins. From (0.5, 20) the right tip is
// 1.5 away against 2.5, so it wins even though it was added later.
TEST_F(FlowerListTest, NearestBloomWinsAndTiesKeepTheEarlier) {
    Flower* left = addFlower(-2.0f, 0.0f, -2.0f, 20.0f);
    Flower* right = addFlower(2.0f, 0.0f, 2.0f, 20.0f);
    EXPECT_EQ(list.hitTest(0.0f, 20.0f), left);   // equally far
    EXPECT_EQ(list.hitTest(0.5f, 20.0f), right);  // nearer, though later

    // Squared distances from (0, 0) that differ only beyond float precision
    // count as a tie, whichever of the two is nearer in double.
    const float justBelow3 = std::nextafter(3.0f, 0.0f);
    struct Tip {
        float x, y;
    };
    const Tip pairs[][2] = {
        {{3.0f, 0.0001f}, {3.0f, 0.0f}},         // 9 + 1e-8, then 9
        {{3.0f, 0.0f}, {justBelow3, 0.00115f}},  // 9, then 9 - 1.1e-7
    };
    for (const auto& tips : pairs) {
        // The distances are worked out in double so the first assertion proves the two really
        // differ. The second assertion proves they round to the same float, which makes them a tie
        // at float precision.
        const double d0 = static_cast<double>(tips[0].x) * tips[0].x + static_cast<double>(tips[0].y) * tips[0].y;
        const double d1 = static_cast<double>(tips[1].x) * tips[1].x + static_cast<double>(tips[1].y) * tips[1].y;
        ASSERT_NE(d0, d1);
        ASSERT_EQ(static_cast<float>(d0), static_cast<float>(d1));
        // The list is cleared for each pair so that only these two flowers compete. Both stems
        // rise from y = -10, so each tip is about 3 from (0, 0), inside the 3.5 reach.
        list.clear();
        Flower* earlier = addFlower(tips[0].x, -10.0f, tips[0].x, tips[0].y);
        addFlower(tips[1].x, -10.0f, tips[1].x, tips[1].y);
        EXPECT_EQ(list.hitTest(0.0f, 0.0f), earlier) << "d " << d0 << " then " << d1;
    }
}

// Each add re-sorts by base height, higher first, giving 10, 7, 5. A second base at 7 goes after
// the first one, and the lowest base goes last.
TEST_F(FlowerListTest, SortIsByBaseHigherFirstAndStable) {
    Flower* at5 = addFlower(0.0f, 5.0f, 0.0f, 25.0f);
    Flower* at10 = addFlower(1.0f, 10.0f, 1.0f, 30.0f);
    Flower* at7 = addFlower(2.0f, 7.0f, 2.0f, 27.0f);
    EXPECT_EQ(inOrder(), (std::vector<const Flower*>{at10, at7, at5}));
    Flower* another7 = addFlower(3.0f, 7.0f, 3.0f, 27.0f);
    EXPECT_EQ(inOrder(), (std::vector<const Flower*>{at10, at7, another7, at5}));
    Flower* lowest = addFlower(4.0f, 1.0f, 4.0f, 21.0f);
    EXPECT_EQ(inOrder(), (std::vector<const Flower*>{at10, at7, another7, at5, lowest}));
}

// clear runs first on an already empty list, then again after both slots are filled; either way it
// leaves no flowers and two null slots.
TEST_F(FlowerListTest, ClearEmptiesTheListAndBothSlots) {
    list.clear();
    EXPECT_TRUE(list.flowers().empty());
    EXPECT_EQ(list.selected(), nullptr);
    EXPECT_EQ(list.hovered(), nullptr);

    Flower* f = addFlower(0.0f, 0.0f, 0.0f, 20.0f);
    list.setSelected(f);
    list.hitTest(0.0f, 20.0f);
    ASSERT_EQ(list.hovered(), f);
    list.clear();
    EXPECT_TRUE(list.flowers().empty());
    EXPECT_EQ(list.selected(), nullptr);
    EXPECT_EQ(list.hovered(), nullptr);
}

// The goal is found only once some flower carries it. The last check shows that any flower is
// searched, not only the newest.
TEST_F(FlowerListTest, AnyMatchesLooksForTheRecordInEveryFlower) {
    const Traits target = goalTraits();
    EXPECT_FALSE(list.anyMatches(target));
    addFlower(0.0f, 0.0f, 0.0f, 20.0f)->setTraits(startingTraits(0));
    addFlower(5.0f, 0.0f, 5.0f, 20.0f)->setTraits(startingTraits(1));
    EXPECT_FALSE(list.anyMatches(target));
    addFlower(10.0f, 0.0f, 10.0f, 20.0f)->setTraits(target);
    EXPECT_TRUE(list.anyMatches(target));
    EXPECT_TRUE(list.anyMatches(startingTraits(0)));
}

TEST_F(FlowerListTest, UpdateSwayMovesEveryFlower) {
    addFlower(0.0f, 0.0f, 0.0f, 20.0f);
    addFlower(5.0f, 3.0f, 5.0f, 20.0f);
    list.updateSway(0.5f);
    for (const auto& f : list.flowers()) {
        EXPECT_FLOAT_EQ(f->leafSway(), 0.75f);
        EXPECT_FLOAT_EQ(f->bloomSway(), 0.45f);
    }
}
