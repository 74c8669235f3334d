// A flower: its stem, two leaves hung on it, a ring of six petals round the
// tip and the pistil in the middle, all swaying with the flower's phases,
// drawn as a batch of one (see FlowerBatch and OrganLayout).
#include "garden/Flower.h"

#include "draw/FlowerBatch.h"

void Flower::draw() const {
    // The growing flower is drawn every frame: its batch keeps its memory.
    static FlowerBatch batch;
    batch.clear();
    batch.add(*this);
    batch.draw();
}
