#pragma once

#include "garden/Seed.h"

#include <memory>
#include <vector>

// The seeds of the garden, in order of addition, with a hovered and a selected
// slot. Owns its seeds; the slots never outlive what they point at.
class SeedList {
public:
    // The process's one list; made before start-up and never destroyed, so no
    // seed is given up (and its picture released) after the window has gone.
    static SeedList& instance();

    void add(std::unique_ptr<Seed> seed);
    // The last seed within distance 2 of (x, y), or none; stored as hovered.
    Seed* hitTest(float x, float y);
    void setSelected(Seed* s) { selected_ = s; }
    Seed* selected() const { return selected_; }
    Seed* hovered() const { return hovered_; }
    // Destroys that seed if it is in the list, emptying any slot that held it.
    void remove(Seed* seed);
    // Destroys every seed and empties both slots.
    void clear();
    const std::vector<std::unique_ptr<Seed>>& seeds() const { return seeds_; }

private:
    std::vector<std::unique_ptr<Seed>> seeds_;  // in order of addition
    Seed* selected_ = nullptr;                  // not owning; the carried seed while carrying
    Seed* hovered_ = nullptr;                   // not owning; the last hit test's result
};

// Lays the three starting seeds of a new game, in the table's order.
void addStartingSeeds();
