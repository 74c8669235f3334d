/*
 * Drives the hand through handMotion and handClick and checks the shared state it moves: handState
 * (Idle, CarryingSeed or Growing), the seed and flower lists with their hovered and selected
 * slots, growingFlower and dragSegment. The fixture counts finish sounds through the
 * playFinishSound hook and lays out the starting seeds. pickUp and growFlower chain the usual
 * steps: hover, click to lift, click to plant, drag to grow. Cases cover the dome limit, the
 * smallest recorded step, growth and finishing, the ground line, breeding, hover rules, restarts
 * and the seed hooks.
 */
#include "garden/FlowerList.h"
#include "garden/GardenHooks.h"
#include "garden/Hand.h"
#include "garden/Random.h"
#include "garden/SeedList.h"

#include "GardenFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Counted by the playFinishSound hook, and zeroed in SetUp and wherever a case rebuilds the
// garden.
int finishSounds = 0;

void countFinishSound() { ++finishSounds; }

}  // namespace

// A new game: the three starting seeds at (-20, 10), (0, 10), (20, 10).
class HandTest : public GardenTest {
protected:
    SeedList& seeds = SeedList::instance();
    FlowerList& flowers = FlowerList::instance();

    void SetUp() override {
        GardenTest::SetUp();
        finishSounds = 0;
        gardenHooks.playFinishSound = countFinishSound;
        addStartingSeeds();
    }

    // Moves onto the seed at (x, 10) and picks it up.
    Seed* pickUp(float x) {
        // The motion makes the seed hovered and selected; the click then lifts the selected seed.
        handMotion(x, 10.0f);
        handClick(x, 10.0f);
        EXPECT_EQ(handState, CarryingSeed);
        return seeds.selected();
    }

    // Takes the seed at (seedX, 10), plants it at (plantX, 0) and grows it
    // straight up to length 20.
    Flower* growFlower(float seedX, float plantX) {
        pickUp(seedX);
        handClick(plantX, 0.0f);
        EXPECT_EQ(handState, Growing);
        // Taken before the finishing motion, because that motion moves the flower into the list
        // and leaves growingFlower null.
        Flower* f = growingFlower.get();
        // One step of 20 from the planting point reaches the finishing length at once.
        handMotion(plantX, 20.0f);
        EXPECT_EQ(handState, Idle);
        return f;
    }

    // An idle hand leaves the drag segment as a point at the origin.
    void expectDragAtZero() {
        EXPECT_EQ(dragSegment.startX, 0.0f);
        EXPECT_EQ(dragSegment.startY, 0.0f);
        EXPECT_EQ(dragSegment.endX, 0.0f);
        EXPECT_EQ(dragSegment.endY, 0.0f);
    }

    // Compares addresses only, so it can be given a seed that has already been destroyed.
    bool inSeedList(const Seed* s) const {
        for (const auto& seed : seeds.seeds()) {
            if (seed.get() == s) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(HandTest, PicksUpTheSeedAndCarriesItAnywhere) {
    // Hovering a seed already selects it, though the hand stays idle.
    handMotion(-20.0f, 10.0f);
    EXPECT_EQ(handState, Idle);
    EXPECT_EQ(seeds.selected(), seeds.seeds()[0].get());

    handClick(-20.0f, 10.0f);
    EXPECT_EQ(handState, CarryingSeed);
    Seed* carried = seeds.selected();
    ASSERT_EQ(carried, seeds.seeds()[0].get());

    // A carried seed follows the pointer anywhere, even outside the dome.
    handMotion(30.0f, 70.0f);
    EXPECT_EQ(carried->x(), 30.0f);
    EXPECT_EQ(carried->y(), 70.0f);
    handMotion(-60.0f, -5.0f);
    EXPECT_EQ(carried->x(), -60.0f);
    EXPECT_EQ(carried->y(), -5.0f);
    EXPECT_EQ(handState, CarryingSeed);
}

// The dome includes its edge. (0, 20.5) misses by half a unit, and (48, 0), at √(48² + 50²) ≈
// 69.3, plants while (49, 0) falls just outside.
TEST_F(HandTest, PlantsOnlyInsideTheDome) {
    struct Case {
        float x, y;
        bool plants;
    };
    const Case cases[] = {
        {0.0f, 20.0f, true},                                              // exactly 70 from (0, -50)
        {0.0f, 20.5f, false}, {48.0f, 0.0f, true}, {49.0f, 0.0f, false},  // about 70.007
        {-48.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        // Each case starts over, since a plant uses up the carried seed.
        resetGarden();
        addStartingSeeds();
        Seed* carried = pickUp(0.0f);
        const Traits seedTraits = carried->getTraits();
        handClick(c.x, c.y);
        SCOPED_TRACE(testing::Message() << "click at (" << c.x << ", " << c.y << ")");

        if (!c.plants) {
            EXPECT_EQ(handState, CarryingSeed);
            EXPECT_EQ(seeds.selected(), carried);
            EXPECT_EQ(seeds.seeds().size(), 3u);
            EXPECT_EQ(growingFlower, nullptr);
            continue;
        }
        // Planting makes a bare growing flower of width 0.7 with the seed's traits, removes the
        // seed and empties both seed slots. It also starts the drag segment as a point at the
        // click. The flower joins the list only once it finishes.
        EXPECT_EQ(handState, Growing);
        ASSERT_NE(growingFlower, nullptr);
        EXPECT_EQ(growingFlower->stem.segmentCount(), 0);
        EXPECT_EQ(growingFlower->stem.getWidth(), 0.7f);
        EXPECT_EQ(growingFlower->pistilSize(), 0.0f);
        EXPECT_EQ(growingFlower->leafSize(), 0.0f);
        EXPECT_EQ(growingFlower->petalSize(), 0.0f);
        EXPECT_TRUE(traitsMatch(growingFlower->getTraits(), seedTraits));
        EXPECT_EQ(seeds.seeds().size(), 2u);
        EXPECT_FALSE(inSeedList(carried));
        EXPECT_EQ(seeds.selected(), nullptr);
        EXPECT_EQ(seeds.hovered(), nullptr);
        EXPECT_EQ(dragSegment.startX, c.x);
        EXPECT_EQ(dragSegment.startY, c.y);
        EXPECT_EQ(dragSegment.endX, c.x);
        EXPECT_EQ(dragSegment.endY, c.y);
        EXPECT_TRUE(flowers.flowers().empty());
    }
}

TEST_F(HandTest, RecordsOnlyStepsOfAtLeastTheSmallestLength) {
    pickUp(0.0f);
    handClick(0.0f, 0.0f);
    const Stem& stem = growingFlower->stem;

    handMotion(0.4f, 0.0f);  // 0.16 from the planting point
    EXPECT_EQ(stem.segmentCount(), 0);
    EXPECT_EQ(dragSegment.startX, 0.0f);
    // The drag end follows the pointer even when no segment is recorded, while its start stays
    // put.
    EXPECT_EQ(dragSegment.endX, 0.4f);
    EXPECT_EQ(handState, Growing);

    handMotion(0.45f, 0.0f);  // 0.2025: the first segment, from the planting point
    ASSERT_EQ(stem.segmentCount(), 1);
    const StemSegment& first = stem.allSegments()[0];
    EXPECT_EQ(first.startX, 0.0f);
    EXPECT_EQ(first.startY, 0.0f);
    EXPECT_EQ(first.endX, 0.45f);
    EXPECT_EQ(first.endY, 0.0f);
    // The segment's direction is the unit vector along it.
    EXPECT_EQ(first.dirX, 1.0f);
    // After each segment the drag restarts as a point at its end, so the next step is measured
    // from (0.45, 0).
    EXPECT_EQ(dragSegment.startX, 0.45f);
    EXPECT_EQ(dragSegment.endX, 0.45f);

    handMotion(0.45f, 0.4f);  // too small again, measured from the new start
    EXPECT_EQ(stem.segmentCount(), 1);
    // 0.9 up from (0.45, 0) is long enough, and the tip moves to that point.
    handMotion(0.45f, 0.9f);
    EXPECT_EQ(stem.segmentCount(), 2);
    EXPECT_EQ(stem.tipY(), 0.9f);
    EXPECT_EQ(handState, Growing);
}

// Length 10 gives pistil and petals 0.5, leaves 0 and width 0.6, and length 15 brings the leaves
// to 0.5. At 21 the stem holds three segments, 10, 5 and 6 long, and the checked sizes fit L/20 =
// 1.05 for pistil and petals and (L − 10)/10 = 1.1 for the leaves.
TEST_F(HandTest, SizesFollowTheLengthAndTwentyFinishes) {
    pickUp(0.0f);
    handClick(0.0f, 0.0f);
    Flower* f = growingFlower.get();

    handMotion(0.0f, 10.0f);
    EXPECT_EQ(handState, Growing);
    EXPECT_EQ(f->pistilSize(), 0.5f);
    EXPECT_EQ(f->leafSize(), 0.0f);
    EXPECT_EQ(f->petalSize(), 0.5f);
    EXPECT_FLOAT_EQ(f->stem.getWidth(), 0.6f);

    handMotion(0.0f, 15.0f);
    EXPECT_EQ(handState, Growing);
    EXPECT_FLOAT_EQ(f->leafSize(), 0.5f);
    EXPECT_EQ(finishSounds, 0);

    handMotion(0.0f, 21.0f);  // L = 21
    // Reaching 20 or more finishes the flower without trimming the last step, so the whole length
    // of 21 is kept.
    EXPECT_EQ(handState, Idle);
    EXPECT_EQ(growingFlower, nullptr);
    ASSERT_EQ(flowers.flowers().size(), 1u);
    EXPECT_EQ(flowers.flowers()[0].get(), f);
    EXPECT_EQ(f->stem.segmentCount(), 3);
    EXPECT_FLOAT_EQ(f->pistilSize(), 1.05f);
    EXPECT_FLOAT_EQ(f->petalSize(), 1.05f);
    EXPECT_FLOAT_EQ(f->leafSize(), 1.1f);
    EXPECT_FLOAT_EQ(f->stem.getWidth(), 0.93f);
    EXPECT_EQ(finishSounds, 1);
    expectDragAtZero();

    // Idle motions after the finish play nothing more; the next flower plays once.
    handMotion(0.0f, 30.0f);
    handMotion(0.0f, 50.0f);
    EXPECT_EQ(finishSounds, 1);
    // Plants the seed from (20, 10) at (10, 0), which adds a second finish sound.
    growFlower(20.0f, 10.0f);
    EXPECT_EQ(finishSounds, 2);
    EXPECT_EQ(flowers.flowers().size(), 2u);
}

// A motion below y = 0 ends growing whether or not a segment was recorded, and the planted seed is
// used up in both cases.
TEST_F(HandTest, GroundLineFinishesAGrownStemAndDropsAnEmptyOne) {
    struct Case {
        const char* name;
        bool grewFirst;
    };
    const Case cases[] = {{"with a segment", true}, {"before any segment", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rebuilds the garden, so the hook and counter that SetUp installed are restored
        // here.
        resetGarden();
        gardenHooks.playFinishSound = countFinishSound;
        finishSounds = 0;
        addStartingSeeds();
        pickUp(0.0f);
        handClick(0.0f, 0.0f);
        Flower* f = growingFlower.get();
        if (c.grewFirst) {
            handMotion(0.0f, 5.0f);
        }

        handMotion(3.0f, -0.5f);
        EXPECT_EQ(handState, Idle);
        EXPECT_EQ(growingFlower, nullptr);
        expectDragAtZero();
        EXPECT_EQ(seeds.seeds().size(), 2u);  // the planted seed is gone either way
        if (c.grewFirst) {
            ASSERT_EQ(flowers.flowers().size(), 1u);
            EXPECT_EQ(flowers.flowers()[0].get(), f);
            EXPECT_EQ(f->stem.segmentCount(), 1);  // the point below ground is not recorded
            EXPECT_EQ(f->stem.tipY(), 5.0f);
            EXPECT_EQ(finishSounds, 1);
        } else {
            EXPECT_TRUE(flowers.flowers().empty());
            EXPECT_EQ(finishSounds, 0);
        }
    }
}

// While growing, a click lifts no seed, selects no flower and plants nothing, and the drag start
// stays at the tip.
TEST_F(HandTest, ClicksWhileGrowingChangeNothing) {
    pickUp(0.0f);
    handClick(0.0f, 0.0f);
    handMotion(0.0f, 5.0f);
    Flower* f = growingFlower.get();

    handClick(20.0f, 10.0f);  // on a seed
    handClick(0.0f, 5.0f);    // on its own tip
    handClick(0.0f, 20.0f);   // inside the dome
    EXPECT_EQ(handState, Growing);
    EXPECT_EQ(growingFlower.get(), f);
    EXPECT_EQ(f->stem.segmentCount(), 1);
    EXPECT_EQ(seeds.seeds().size(), 2u);
    EXPECT_EQ(seeds.selected(), nullptr);
    EXPECT_EQ(dragSegment.startY, 5.0f);
}

TEST_F(HandTest, SecondFlowerClickedBreedsWithTheSelectedOneFirst) {
    Flower* q = growFlower(-20.0f, -10.0f);  // tip at (-10, 20)
    Flower* f = growFlower(20.0f, 10.0f);    // tip at (10, 20)

    handClick(-10.0f, 20.0f);
    EXPECT_EQ(flowers.selected(), q);
    EXPECT_EQ(seeds.seeds().size(), 1u);

    // randomBelow seeds from the clock on its first call. Calling it here first keeps that seeding
    // from overriding the srand that follows.
    randomBelow(1);
    std::srand(4242u);
    handClick(10.0f, 20.0f);
    // Reseeded with the same value, so crossbreed here draws what it drew inside the click.
    std::srand(4242u);
    const Traits expected = crossbreed(q->getTraits(), f->getTraits());

    EXPECT_EQ(handState, Idle);
    EXPECT_EQ(flowers.selected(), nullptr);
    EXPECT_EQ(flowers.flowers().size(), 2u);
    ASSERT_EQ(seeds.seeds().size(), 2u);
    // The bred seed is appended after the one starting seed still left.
    const Seed& bred = *seeds.seeds()[1];
    EXPECT_EQ(bred.x(), 0.0f);
    EXPECT_EQ(bred.y(), 10.0f);
    EXPECT_TRUE(traitsMatch(bred.getTraits(), expected));
}

// Clicking the selected flower a second time crosses it with itself, and the new seed carries that
// flower's own traits.
TEST_F(HandTest, ClickingTheSelectedFlowerAgainBreedsItWithItself) {
    Flower* f = growFlower(-20.0f, -10.0f);
    handClick(-10.0f, 20.0f);
    ASSERT_EQ(flowers.selected(), f);
    handClick(-10.0f, 20.0f);

    EXPECT_EQ(flowers.selected(), nullptr);
    ASSERT_EQ(seeds.seeds().size(), 3u);
    EXPECT_TRUE(traitsMatch(seeds.seeds()[2]->getTraits(), f->getTraits()));
}

TEST_F(HandTest, ABredSeedLandsOnTopOfTheSeedAlreadyThere) {
    growFlower(-20.0f, -10.0f);
    growFlower(20.0f, 10.0f);
    // The two plants took the seeds at -20 and 20, so the middle seed is now first in the list.
    Seed* middle = seeds.seeds()[0].get();  // the starting seed still at (0, 10)
    handClick(-10.0f, 20.0f);
    handClick(10.0f, 20.0f);
    ASSERT_EQ(seeds.seeds().size(), 2u);
    Seed* bred = seeds.seeds()[1].get();
    ASSERT_NE(bred, middle);

    // The bred seed also lies at (0, 10); the newer of the two is the one hovered and lifted.
    handMotion(0.0f, 10.0f);
    EXPECT_EQ(seeds.hovered(), bred);
    handClick(0.0f, 10.0f);
    EXPECT_EQ(handState, CarryingSeed);
    EXPECT_EQ(seeds.selected(), bred);
}

// A click on empty ground drops the seed selection that hovering set, but keeps the flower
// selected.
TEST_F(HandTest, IdleClickOnBareGroundKeepsTheSelectedFlower) {
    Flower* f = growFlower(-20.0f, -10.0f);
    handClick(-10.0f, 20.0f);
    handMotion(20.0f, 10.0f);  // over a seed
    ASSERT_NE(seeds.selected(), nullptr);

    handClick(-40.0f, 60.0f);
    EXPECT_EQ(handState, Idle);
    EXPECT_EQ(seeds.selected(), nullptr);
    EXPECT_EQ(flowers.selected(), f);
    EXPECT_EQ(flowers.hovered(), nullptr);
    EXPECT_EQ(seeds.seeds().size(), 2u);
}

TEST_F(HandTest, HoverStaysOnTheFlowerWhileThePointerIsOverASeed) {
    Flower* f = growFlower(-20.0f, 15.0f);  // tip at (15, 20); a seed lies at (20, 10)
    handMotion(15.0f, 20.0f);
    EXPECT_EQ(flowers.hovered(), f);
    EXPECT_EQ(seeds.hovered(), nullptr);

    // The seed at (20, 10) lies about 11.2 from the tip, yet hovering it keeps the flower's hover.
    // Only empty ground clears both.
    handMotion(20.0f, 10.0f);
    Seed* under = seeds.hovered();
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(seeds.selected(), under);
    EXPECT_EQ(flowers.hovered(), f);

    handMotion(-40.0f, 60.0f);
    EXPECT_EQ(seeds.hovered(), nullptr);
    EXPECT_EQ(seeds.selected(), nullptr);
    EXPECT_EQ(flowers.hovered(), nullptr);
}

// A restart empties both lists and drops the growing flower under a hand that
// may still be carrying or growing; nothing afterwards may touch what went.
TEST_F(HandTest, RestartWhileCarryingOrGrowingLeavesAnIdleHand) {
    struct Case {
        const char* name;
        bool grow;
        bool callsResetHand;
    };
    const Case cases[] = {
        {"carrying", false, true},
        {"growing", true, true},
        {"carrying, no resetHand", false, false},
        {"growing, no resetHand", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGarden();
        addStartingSeeds();
        pickUp(0.0f);
        if (c.grow) {
            handClick(0.0f, 0.0f);
            handMotion(0.0f, 5.0f);
            ASSERT_EQ(handState, Growing);
        }

        flowers.clear();
        seeds.clear();
        growingFlower.reset();
        if (c.callsResetHand) {
            resetHand();
            EXPECT_EQ(handState, Idle);
            expectDragAtZero();
        }
        // New starting seeds are laid before the hand is used again, as in a new game.
        addStartingSeeds();

        // A motion, a click inside the dome, then more motion. A hand still in its old carrying
        // state could plant here, so finding no growing flower afterwards shows it is idle.
        handMotion(5.0f, 5.0f);
        handClick(0.0f, 20.0f);
        handMotion(0.0f, 30.0f);
        EXPECT_EQ(handState, Idle);
        EXPECT_EQ(growingFlower, nullptr);
        expectDragAtZero();
        EXPECT_EQ(seeds.seeds().size(), 3u);
        EXPECT_TRUE(flowers.flowers().empty());

        // And the new game plays as usual.
        growFlower(0.0f, 0.0f);
        EXPECT_EQ(flowers.flowers().size(), 1u);
    }
}

// resetHand puts the carried seed down: it stays in the list, only unselected.
TEST_F(HandTest, ResetHandWhileCarryingPutsTheSeedDown) {
    Seed* carried = pickUp(20.0f);
    resetHand();
    EXPECT_EQ(handState, Idle);
    EXPECT_EQ(seeds.selected(), nullptr);
    EXPECT_TRUE(inSeedList(carried));
}

TEST_F(HandTest, EverySeedAGameMakesIsToldGone) {
    resetGarden();
    recordSeedHooks();
    addStartingSeeds();

    // The first seed in the list is the one the next growFlower plants, so it is the first
    // reported gone.
    const std::uintptr_t planted = seedId(seeds.seeds().front().get());
    growFlower(-20.0f, -10.0f);
    EXPECT_EQ(seedsGone, (std::vector<std::uintptr_t>{planted}));
    growFlower(20.0f, 10.0f);
    // The crossing adds a fourth made seed to the three starting ones.
    handClick(-10.0f, 20.0f);
    handClick(10.0f, 20.0f);
    EXPECT_EQ(seedsMade.size(), 4u);  // the bred seed

    pickUp(0.0f);
    handClick(0.0f, 0.0f);
    handMotion(0.0f, -1.0f);  // dropped before it grew
    // Clearing both lists must report every remaining seed gone, so every seed made ends up
    // reported gone exactly once.
    flowers.clear();
    seeds.clear();
    // Made and gone pair up (a freed seed's place may hold a later one).
    std::sort(seedsMade.begin(), seedsMade.end());
    std::sort(seedsGone.begin(), seedsGone.end());
    EXPECT_EQ(seedsGone, seedsMade);
}
