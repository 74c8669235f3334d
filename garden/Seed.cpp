#include "garden/Seed.h"

#include "garden/GardenHooks.h"

Seed::Seed() {
    if (gardenHooks.seedMade) {
        gardenHooks.seedMade(*this);
    }
}

Seed::~Seed() {
    // Every seed has a picture of its own; its going lets that be given back,
    // so a long game of planting and breeding does not keep growing.
    if (gardenHooks.seedGone) {
        gardenHooks.seedGone(*this);
    }
}
