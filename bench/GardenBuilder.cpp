/*
 * Drives the garden as a player's pointer would, through handMotion and handClick at world
 * positions. A seed is added to SeedList and picked up. It is moved to plantY and clicked to
 * plant, then grown by moving upward while the hand stays Growing. breed clicks the stem tips of
 * two flowers in turn.
 */
#include "GardenBuilder.h"

#include "garden/FlowerList.h"
#include "garden/Hand.h"
#include "garden/Seed.h"
#include "garden/SeedList.h"

#include <cmath>
#include <memory>

namespace {
constexpr float stepUp = 0.85f;  // world units per motion, upward
constexpr int mostSteps = 200;   // a stem that never finishes stops here
}  // namespace

Seed* GardenBuilder::laySeed(const Traits& traits, float x, float y) {
    std::unique_ptr<Seed> seed(new Seed);
    seed->setTraits(traits);
    seed->setX(x);
    seed->setY(y);
    Seed* laid = seed.get();
    // SeedList takes ownership, and the returned pointer refers to the seed it now holds.
    SeedList::instance().add(std::move(seed));
    return laid;
}

void GardenBuilder::carry(const Seed& seed) {
    const float x = seed.x();
    const float y = seed.y();
    handMotion(x, y);
    handClick(x, y);
}

void GardenBuilder::moveTo(float x) { handMotion(x, plantY); }

void GardenBuilder::plant(float x) { handClick(x, plantY); }

int GardenBuilder::grow(float x, float bend) {
    for (int step = 1; step <= mostSteps && handState == Growing; ++step) {
        // Sways the stem as it rises: at step 10 with bend 2, x shifts by 2·sin(1.5) ≈ 2.0 and y
        // is plantY + 8.5.
        const float sideways = bend * std::sin(0.15f * static_cast<float>(step));
        handMotion(x + sideways, plantY + stepUp * static_cast<float>(step));
    }
    const auto& flowers = FlowerList::instance().flowers();
    // The newest flower's segment count, taken as the one just grown.
    return flowers.empty() ? 0 : flowers.back()->stem.segmentCount();
}

void GardenBuilder::breed(const Flower& first, const Flower& second) {
    const float ax = first.stem.tipX();
    const float ay = first.stem.tipY();
    const float bx = second.stem.tipX();
    const float by = second.stem.tipY();
    handMotion(ax, ay);
    handClick(ax, ay);
    handMotion(bx, by);
    handClick(bx, by);
}
