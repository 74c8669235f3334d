// A flower drawn alone: its stem, two leaves hung on it, a ring of six petals
// round the tip and the pistil in the middle, all swaying with the flower's
// phases (see FlowerBatch and OrganLayout).
#include "garden/Flower.h"

#include "draw/SpriteStates.h"

void Flower::draw() {
    const SpriteStates states;
    batch_.clear();
    batch_.add(*this);
    batch_.draw();
}
