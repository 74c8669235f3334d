/*
 * Runs the player's hand as a state machine over handState (Idle, CarryingSeed, Growing), driven
 * by handClick and handMotion in world coordinates. Idle hovers and picks up seeds, and selects or
 * breeds flowers. While carrying, the selected seed follows the pointer until a click inside the
 * planting circle turns it into growingFlower. While growing, each motion extends the stem from
 * dragSegment's start to the pointer. resetHand returns to Idle from any state.
 */
#include "garden/Hand.h"

#include "garden/FlowerList.h"
#include "garden/GardenHooks.h"
#include "garden/Geometry.h"
#include "garden/Seed.h"
#include "garden/SeedList.h"
#include "garden/Traits.h"

#include <utility>

int handState = Idle;
std::unique_ptr<Flower> growingFlower;
StemSegment dragSegment;

namespace {

constexpr double plantingCentreX = 0.0;      // world units
constexpr double plantingCentreY = -50.0;    // world units, below the ground line
constexpr double plantingRadius = 70.0;      // world units, boundary included
constexpr float plantingStemWidth = 0.7f;    // world units
// A squared step of 0.2 means moves shorter than about 0.45 units are ignored.
constexpr double smallestStepSquared = 0.2;  // world units squared
constexpr double pistilFactor = 0.05;        // pistil size per unit of stem length
constexpr double widthFactor = 0.03;         // stem width per unit of stem length
constexpr double widthBase = 0.3;            // world units
constexpr float finishingLength = 20.0f;     // world units
constexpr float groundLine = 0.0f;           // world y; below it growing ends
constexpr float bredSeedX = 0.0f;            // world units
constexpr float bredSeedY = 10.0f;           // world units

void setDragStart(float x, float y) {
    dragSegment.startX = x;
    dragSegment.startY = y;
}

void setDragEnd(float x, float y) {
    dragSegment.endX = x;
    dragSegment.endY = y;
}

void clearDrag() { dragSegment = StemSegment(); }

void plant(Seed& seed, float x, float y) {
    handState = Growing;
    growingFlower.reset(new Flower);
    growingFlower->stem.setWidth(plantingStemWidth);
    // reset keeps the width just set and zeroes the stem. The seed's traits then overwrite reset's
    // defaults.
    growingFlower->reset();
    growingFlower->setTraits(seed.getTraits());
    // remove destroys the seed, so its traits are copied first and `seed` must not be used after
    // this line.
    SeedList::instance().remove(&seed);
    SeedList::instance().setSelected(nullptr);
    growingFlower->setPistilSize(0.0f);
    growingFlower->setLeafSize(0.0f);
    growingFlower->setPetalSize(0.0f);
    setDragStart(x, y);
    setDragEnd(x, y);
}

// A left press with nothing in hand: take a seed, or select or breed flowers.
void clickIdle(float x, float y) {
    SeedList& seeds = SeedList::instance();
    FlowerList& flowers = FlowerList::instance();

    if (Seed* s = seeds.hitTest(x, y)) {
        seeds.setSelected(s);
        handState = CarryingSeed;
        return;
    }
    seeds.setSelected(nullptr);

    // Also stores the result as the hovered flower.
    Flower* clicked = flowers.hitTest(x, y);
    Flower* first = flowers.selected();  // the parent chosen before
    if (!clicked) {
        return;
    }
    // The first flower clicked becomes a parent. The next flower click, even on the same flower,
    // breeds with it and clears the selection.
    if (!first) {
        flowers.setSelected(clicked);
        return;
    }
    std::unique_ptr<Seed> child(new Seed);
    child->setTraits(crossbreed(first->getTraits(), clicked->getTraits()));
    // The bred seed is laid at (0, 10), the spot of the middle starting seed.
    child->setX(bredSeedX);
    child->setY(bredSeedY);
    seeds.add(std::move(child));
    flowers.setSelected(nullptr);
}

void moveGrowing(float x, float y) {
    setDragEnd(x, y);
    Stem& stem = growingFlower->stem;

    // Checked before the step size, so dropping below the ground ends growth even on a tiny move.
    // With no segment the flower is dropped, and the planted seed was already removed.
    if (y < groundLine) {
        handState = Idle;
        if (stem.segmentCount() > 0) {
            finishGrowing();
        } else {
            growingFlower.reset();  // nothing grew; the seed is gone with it
        }
        clearDrag();
        return;
    }

    if (distanceSquared(dragSegment.startX, dragSegment.startY, x, y) < smallestStepSquared) {
        return;
    }

    // The first segment spans the whole drag from the planting point. Later ones run from the stem
    // tip to the pointer.
    if (stem.segmentCount() == 0) {
        StemSegment first = dragSegment;
        first.measure();
        stem.addSegment(first);
    } else {
        stem.addPoint(x, y);
    }
    stem.recomputeLength();
    const float length = stem.getTotalLength();

    // Sizes follow length. For length 10: pistil 0.5, leaf (0.5 - 0.5) x 2 = 0, petal 0.5, width
    // 10 x 0.03 + 0.3 = 0.6. Below length 10 the leaf size is negative.
    const float pistil = static_cast<float>(length * pistilFactor);
    growingFlower->setPistilSize(pistil);
    growingFlower->setLeafSize(static_cast<float>((pistil - 0.5) * 2.0));
    growingFlower->setPetalSize(pistil);
    stem.setWidth(static_cast<float>(length * widthFactor + widthBase));

    // The pointer becomes the new drag start, so the next step is measured from the stem tip.
    setDragStart(x, y);
    setDragEnd(x, y);

    // At length 20 the pistil, leaf and petal sizes reach 1 and the width reaches 0.9.
    if (length >= finishingLength) {
        handState = Idle;
        finishGrowing();
        clearDrag();
    }
}

}  // namespace

void handClick(float x, float y) {
    switch (handState) {
        case Idle:
            clickIdle(x, y);
            break;
        case CarryingSeed: {
            Seed* carried = SeedList::instance().selected();
            if (!carried) {
                // The seed went with a cleared list; there is nothing left to plant.
                resetHand();
                break;
            }
            // The circle is centred at (0, -50) with radius 70, boundary included. A click at (0,
            // 10) lies 60 away and plants; a click outside keeps carrying.
            if (distance(x, y, plantingCentreX, plantingCentreY) <= plantingRadius) {
                plant(*carried, x, y);
            }
            break;
        }
        case Growing:
            if (!growingFlower) {
                resetHand();
            }
            break;
        default:
            break;
    }
}

void handMotion(float x, float y) {
    switch (handState) {
        case Idle: {
            // In Idle the selected slot is simply the seed under the pointer. Flowers are
            // hit-tested only when no seed is hit.
            Seed* s = SeedList::instance().hitTest(x, y);
            SeedList::instance().setSelected(s);
            if (!s) {
                FlowerList::instance().hitTest(x, y);
            }
            break;
        }
        case CarryingSeed:
            if (Seed* carried = SeedList::instance().selected()) {
                carried->setX(x);
                carried->setY(y);
            } else {
                resetHand();
            }
            break;
        case Growing:
            if (growingFlower) {
                moveGrowing(x, y);
            } else {
                resetHand();
            }
            break;
        default:
            break;
    }
}

void finishGrowing() {
    if (!growingFlower) {
        return;
    }
    // The callers here reach this only with at least one segment, which add needs for sorting by
    // base.
    FlowerList::instance().add(std::move(growingFlower));
    growingFlower.reset();
    if (gardenHooks.playFinishSound) {
        gardenHooks.playFinishSound();
    }
}

void resetHand() {
    // Only while carrying does the selected seed mean the carried one; in Idle it is only the
    // hover pick.
    if (handState == CarryingSeed) {
        SeedList::instance().setSelected(nullptr);
    }
    handState = Idle;
    growingFlower.reset();
    clearDrag();
}
