#pragma once

#include "garden/Traits.h"

// The flower the player has to breed.
class GoalFlower {
public:
    void setTraits(const Traits& t) { traits = t; }
    Traits getTraits() const { return traits; }

private:
    Traits traits;
};

// The one goal of the process; all zeros until setUpGoal runs at start-up.
extern GoalFlower goal;

// The goal's record: yellow pistil of shape 0, green leaves of shape 0,
// white petals of shape 2.
Traits goalTraits();

// Sets the goal's traits to goalTraits().
void setUpGoal();

// One row of the starting-seed table.
struct StartingSeed {
    float x = 0.0f;  // world units
    float y = 0.0f;
    Traits traits;
};

// The three seeds of a new game, in the order they are laid.
const StartingSeed* startingSeeds();
constexpr int startingSeedCount = 3;
