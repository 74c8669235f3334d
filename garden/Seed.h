#pragma once

#include "garden/Traits.h"

// A seed lying on the ground (or carried) until it is planted.
class Seed {
public:
    // At (0, 0). Tells the garden's hooks it was made (seedMade), and when it
    // is destroyed that it is gone (seedGone), so its picture lives as long.
    Seed();
    ~Seed();
    Seed(const Seed&) = delete;
    Seed& operator=(const Seed&) = delete;

    void setTraits(const Traits& t) { traits = t; }
    Traits getTraits() const { return traits; }
    void setX(float v) { x_ = v; }
    void setY(float v) { y_ = v; }
    float x() const { return x_; }
    float y() const { return y_; }

private:
    Traits traits;
    float x_ = 0.0f;  // centre, world units
    float y_ = 0.0f;  // centre, world units
};
