/*
 * Tests trait records. traitsMatch compares every value exactly. crossbreed of two different
 * parents gives the first parent with one group taken from the second, chosen by drawing group
 * numbers until one differs. Each starting seed shares exactly two groups with the goal. The
 * crossbreed tests predict its choice by replaying std::rand from the same seed, so they depend on
 * it drawing rand() % 6 only while the parents differ.
 */
#include "garden/GoalFlower.h"
#include "garden/Random.h"
#include "garden/Traits.h"

#include "GardenFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// The one group in which child and parent differ, or -1 when it is not exactly one.
int onlyDifferingGroup(const Traits& child, const Traits& parent) {
    int found = -1;
    for (int g = 0; g < TraitGroupCount; ++g) {
        if (!sameInGroup(child, parent, g)) {
            // Once a second differing group is found the answer can no longer be exactly one
            // group, so the search stops there.
            if (found != -1) {
                return -1;
            }
            found = g;
        }
    }
    return found;
}

// A seeded sequence of our own, once randomBelow's first-call seeding is behind us.
void seedWith(unsigned seed) {
    // The throwaway call comes first so that any first-use seeding happens before srand, and
    // cannot land after it and replace the chosen seed.
    randomBelow(1);
    std::srand(seed);
}

}  // namespace

TEST(TraitsMatch, EveryValueCountsDownToTheLastBit) {
    const Traits base = startingTraits(1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // nextafter toward 2 moves a value by the smallest float step, so each changed case differs
    // from the base by one unit in the last place.
    auto nudge = [](float& v) { v = std::nextafter(v, 2.0f); };

    struct Case {
        std::string name;
        std::function<void(Traits&, Traits&)> change;
        bool match;
    };
    // NaN equals nothing, not even itself, so NaN on both sides fails to match. +0 and -0 compare
    // equal and do match, which is how float == behaves.
    const std::vector<Case> cases = {
        {"identical", [](Traits&, Traits&) {}, true},
        {"pistil red", [&](Traits&, Traits& b) { nudge(b.pistilColor[0]); }, false},
        {"pistil blue", [&](Traits&, Traits& b) { nudge(b.pistilColor[2]); }, false},
        {"leaf green", [&](Traits&, Traits& b) { nudge(b.leafColor[1]); }, false},
        {"leaf blue", [&](Traits&, Traits& b) { nudge(b.leafColor[2]); }, false},
        {"petal red", [&](Traits&, Traits& b) { nudge(b.petalColor[0]); }, false},
        {"petal blue", [&](Traits&, Traits& b) { nudge(b.petalColor[2]); }, false},
        {"petal shape", [](Traits&, Traits& b) { b.petalShape = 2; }, false},
        {"leaf shape", [](Traits&, Traits& b) { b.leafShape = 2; }, false},
        {"pistil shape", [](Traits&, Traits& b) { b.pistilShape = 2; }, false},
        {"NaN on both sides", [&](Traits& a, Traits& b) { a.leafColor[0] = b.leafColor[0] = nan; }, false},
        {"+0 against -0",
         [](Traits& a, Traits& b) {
             a.pistilColor[2] = 0.0f;
             b.pistilColor[2] = -0.0f;
         },
         true},
    };
    for (const Case& c : cases) {
        Traits a = base;
        Traits b = base;
        c.change(a, b);
        EXPECT_EQ(traitsMatch(a, b), c.match) << c.name;
        // Each case is checked again with the arguments swapped, so the result must not depend on
        // argument order.
        EXPECT_EQ(traitsMatch(b, a), c.match) << c.name << " (swapped)";
    }
}

TEST(Crossbreed, EqualParentsGiveTheFirstAndDrawNothing) {
    // randomSeeded must read the same afterwards, so crossbreeding equal parents must not trigger
    // any first-use seeding.
    const bool seededBefore = randomSeeded();
    const std::vector<std::pair<Traits, Traits>> pairs = {
        {startingTraits(0), startingTraits(0)},
        {goalTraits(), goalTraits()},
        {Traits(), Traits()},
    };
    for (const auto& parents : pairs) {
        // Seed 7 is set and its first value noted, then set again. If crossbreed drew anything,
        // the next rand() would be a later value of the sequence.
        std::srand(7u);
        const int untouched = std::rand();
        std::srand(7u);
        const Traits child = crossbreed(parents.first, parents.second);
        EXPECT_TRUE(traitsMatch(child, parents.first));
        EXPECT_EQ(std::rand(), untouched);
    }
    EXPECT_EQ(randomSeeded(), seededBefore);
}

TEST(Crossbreed, ParentsDifferingInOneGroupGiveTheSecond) {
    const Traits first = startingTraits(0);
    const Traits other = startingTraits(2);
    const std::vector<std::function<void(Traits&)>> takeOneGroup = {
        [&](Traits& t) { std::copy(other.leafColor, other.leafColor + 3, t.leafColor); },
        [&](Traits& t) { std::copy(other.petalColor, other.petalColor + 3, t.petalColor); },
        [&](Traits& t) { std::copy(other.pistilColor, other.pistilColor + 3, t.pistilColor); },
        [&](Traits& t) { t.leafShape = other.leafShape; },
        [&](Traits& t) { t.pistilShape = other.pistilShape; },
        [&](Traits& t) { t.petalShape = other.petalShape; },
    };
    for (int g = 0; g < TraitGroupCount; ++g) {
        Traits second = first;
        takeOneGroup[g](second);
        // The built second parent must differ from the first in exactly group g, which ties the
        // order of takeOneGroup to the group numbers.
        ASSERT_EQ(onlyDifferingGroup(second, first), g);
        // With one differing group, every draw that names another group is redrawn, so each of the
        // 20 seeds must yield the second parent's group.
        for (unsigned seed = 1; seed <= 20; ++seed) {
            seedWith(seed);
            EXPECT_TRUE(traitsMatch(crossbreed(first, second), second)) << "group " << g;
        }
    }
}

// The draw is rand() % 6, repeated until it names a group in which the
// parents differ; the numbers name the groups in their fixed order.
TEST(Crossbreed, TakesTheFirstDrawnDifferingGroupAndSpreadsEvenly) {
    const Traits seedA = startingTraits(0);
    const Traits seedB = startingTraits(1);
    Traits twoApart = seedA;  // differs from seedA in petal colour and leaf shape
    std::copy(seedB.petalColor, seedB.petalColor + 3, twoApart.petalColor);
    twoApart.leafShape = seedB.leafShape;

    struct Case {
        const char* name;
        Traits second;
        std::vector<int> differing;
    };
    const std::vector<Case> cases = {
        {"two groups", twoApart, {PetalColorGroup, LeafShapeGroup}},
        {"all six groups", seedB, {0, 1, 2, 3, 4, 5}},
    };
    // 600 trials over two groups give a share of 300, so each count must lie between 225 and 375.
    // Over six groups the share is 100, and the range is 75 to 125.
    const int trials = 600;
    for (const Case& c : cases) {
        std::vector<int> counts(TraitGroupCount, 0);
        for (int trial = 0; trial < trials; ++trial) {
            const unsigned seed = 1000u + static_cast<unsigned>(trial);
            std::srand(seed);
            int expected = -1;
            int drawsUsed = 0;
            // This replays crossbreed's draw loop. For example, with groups 1 and 3 differing,
            // draws of 4 then 1 stop at the second draw with group 1.
            while (expected == -1) {
                const int g = std::rand() % 6;
                ++drawsUsed;
                for (int d : c.differing) {
                    if (d == g) {
                        expected = g;
                    }
                }
            }
            // This is the value after the replayed draws. Matching it after crossbreed shows that
            // crossbreed drew exactly drawsUsed numbers.
            const int following = std::rand();

            seedWith(seed);
            const Traits child = crossbreed(seedA, c.second);
            const int changed = onlyDifferingGroup(child, seedA);
            ASSERT_EQ(changed, expected) << c.name << ", seed " << seed;
            EXPECT_TRUE(sameInGroup(child, c.second, changed));
            EXPECT_EQ(std::rand(), following) << c.name << ": " << drawsUsed << " draws expected";
            ++counts[changed];
        }
        const double share = static_cast<double>(trials) / c.differing.size();
        for (int g : c.differing) {
            EXPECT_GT(counts[g], share * 0.75) << c.name << ", group " << g;
            EXPECT_LT(counts[g], share * 1.25) << c.name << ", group " << g;
        }
    }
}

TEST(StartingSeeds, EachHoldsTwoGoalGroupsAndNoneIsTheGoal) {
    const Traits target = goalTraits();
    std::vector<int> holders(TraitGroupCount, 0);
    // Each seed holds two goal groups and each of the six groups is held once, so 2 × count = 6,
    // which only three starting seeds can satisfy.
    for (int i = 0; i < startingSeedCount; ++i) {
        const Traits t = startingTraits(i);
        EXPECT_FALSE(traitsMatch(t, target)) << "seed " << i;
        int held = 0;
        for (int g = 0; g < TraitGroupCount; ++g) {
            if (sameInGroup(t, target, g)) {
                ++held;
                ++holders[g];
            }
        }
        EXPECT_EQ(held, 2) << "seed " << i;
    }
    for (int g = 0; g < TraitGroupCount; ++g) {
        EXPECT_EQ(holders[g], 1) << "group " << g;
    }
}

// The numbers the random draw yields name the groups in a fixed order: the
// draw that gives n must move group n and nothing else.
TEST(TraitGroups, EachNumberNamesItsOwnPartOfTheRecord) {
    const Traits first = startingTraits(0);
    const Traits second = startingTraits(2);  // differs from the first in every group
    struct Group {
        int number;
        const char* name;
        std::function<void(Traits&, const Traits&)> take;  // copies the group in
    };
    const std::vector<Group> groups = {
        {0, "leaf colour",
         [](Traits& t, const Traits& from) { std::copy(from.leafColor, from.leafColor + 3, t.leafColor); }},
        {1, "petal colour",
         [](Traits& t, const Traits& from) { std::copy(from.petalColor, from.petalColor + 3, t.petalColor); }},
        {2, "pistil colour",
         [](Traits& t, const Traits& from) { std::copy(from.pistilColor, from.pistilColor + 3, t.pistilColor); }},
        {3, "leaf shape", [](Traits& t, const Traits& from) { t.leafShape = from.leafShape; }},
        {4, "pistil shape", [](Traits& t, const Traits& from) { t.pistilShape = from.pistilShape; }},
        {5, "petal shape", [](Traits& t, const Traits& from) { t.petalShape = from.petalShape; }},
    };
    for (const Group& g : groups) {
        SCOPED_TRACE(g.name);
        Traits oneApart = first;
        g.take(oneApart, second);
        for (int other = 0; other < TraitGroupCount; ++other) {
            // Copying one group must change that group and leave all others equal, which checks
            // the numbering against the fields before any draw is tried.
            EXPECT_EQ(sameInGroup(first, oneApart, other), other != g.number) << "group " << other;
        }

        // This searches for the first seed whose first rand() % 6 equals the group's number.
        // Because every group differs, crossbreed takes that first draw.
        unsigned seed = 1;
        for (;; ++seed) {
            std::srand(seed);
            if (std::rand() % 6 == g.number) {
                break;
            }
        }
        seedWith(seed);
        Traits expected = first;
        g.take(expected, second);
        EXPECT_TRUE(traitsMatch(crossbreed(first, second), expected));
    }
}
