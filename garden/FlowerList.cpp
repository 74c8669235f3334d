/*
 * Keeps the process's finished flowers ordered by the height of their stem base, higher first, and
 * finds the flower whose tip lies under a point. add re-sorts after every insertion, so flowers()
 * is always in drawing order. hitTest writes the hovered slot, and the hand writes the selected
 * one; clear empties both before destroying the flowers.
 */
#include "garden/FlowerList.h"

#include "garden/Geometry.h"

#include <utility>

namespace {
// Compared against squared distances, so no square root is taken: with a pistil size of 2, a point
// reaches the bloom within 7 units, since 12.25 x 4 = 49.
constexpr double reachFactorSquared = 12.25;  // (3.5 x pistil size)^2 is the bloom's reach
}

FlowerList& FlowerList::instance() {
    // Allocated on first use and never deleted, so the flowers are not destroyed at process exit.
    static FlowerList* list = new FlowerList;
    return *list;
}

void FlowerList::add(std::unique_ptr<Flower> flower) {
    flowers_.push_back(std::move(flower));
    sortByBase();
}

Flower* FlowerList::hitTest(float x, float y) {
    Flower* result = nullptr;
    float best = -1.0f;  // world units squared; -1 while nothing is found
    for (const std::unique_ptr<Flower>& flower : flowers_) {
        // tipX and tipY need at least one segment, which every added flower has. A flower of
        // pistil size 0 is reached only at its exact tip.
        const double d = distanceSquared(x, y, flower->stem.tipX(), flower->stem.tipY());
        const double size = flower->pistilSize();
        if (d <= reachFactorSquared * size * size) {
            if (best == -1.0f || static_cast<float>(d) < best) {
                result = flower.get();
                best = static_cast<float>(d);
            }
        }
    }
    hovered_ = result;
    return result;
}

void FlowerList::clear() {
    selected_ = nullptr;
    hovered_ = nullptr;
    for (std::unique_ptr<Flower>& flower : flowers_) {
        flower.reset();
    }
    flowers_.clear();
}

void FlowerList::updateSway(float step) {
    for (const std::unique_ptr<Flower>& flower : flowers_) {
        flower->advanceSway(step);
    }
}

bool FlowerList::anyMatches(const Traits& t) const {
    for (const std::unique_ptr<Flower>& flower : flowers_) {
        if (traitsMatch(flower->getTraits(), t)) {
            return true;
        }
    }
    return false;
}

void FlowerList::sortByBase() {
    // Stable, so a new flower goes after those planted at the same height.
    const int n = static_cast<int>(flowers_.size());
    int bound = n - 1;
    // Each pass carries the lowest base to the end of the unsorted part. Equal bases never swap
    // because the comparison is strict. For example, a flower with base 8 appended after one at 5
    // moves ahead of it in one pass.
    for (int pass = 0; pass < n && bound > 0; ++pass, --bound) {
        bool swapped = false;
        for (int k = 0; k < bound; ++k) {
            if (flowers_[k]->stem.baseY() < flowers_[k + 1]->stem.baseY()) {
                std::swap(flowers_[k], flowers_[k + 1]);
                swapped = true;
            }
        }
        if (!swapped) {
            break;
        }
    }
}
