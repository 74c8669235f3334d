#pragma once

class Seed;

// The few things the garden tells or asks of the rest of the game: what
// pictures follow its seeds and plantings, and the reward sound. Game::startUp
// points them at the drawing and sound layers; until then they are empty and
// do nothing, which is what the rule tests rely on.
struct GardenHooks {
    void (*seedMade)(const Seed& seed) = nullptr;  // a seed was made (from its constructor)
    void (*seedGone)(const Seed& seed) = nullptr;  // a seed is being destroyed
    void (*remakeOrganPictures)() = nullptr;       // reads the nine organ pictures anew
    void (*playFinishSound)() = nullptr;           // the effect of a finished flower
};

// Process-wide; static storage, filled once by Game::startUp.
extern GardenHooks gardenHooks;
