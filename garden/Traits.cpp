/*
 * Compares and mixes trait records one group at a time. copyGroup and sameInGroup map each of the
 * six group numbers to the same fields, and traitsMatch compares every field. crossbreed copies
 * `first`, then draws groups until it finds one where that copy differs from `second`, and copies
 * that one group over.
 */
#include "garden/Traits.h"

#include "garden/Random.h"

namespace {

// Exact float equality: colours that differ by any rounding count as different.
bool sameColor(const float a[3], const float b[3]) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

void copyColor(float to[3], const float from[3]) {
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}

// Moves one whole group of `from` into `to`.
void copyGroup(Traits& to, const Traits& from, int group) {
    switch (group) {
        case LeafColorGroup:
            copyColor(to.leafColor, from.leafColor);
            break;
        case PetalColorGroup:
            copyColor(to.petalColor, from.petalColor);
            break;
        case PistilColorGroup:
            copyColor(to.pistilColor, from.pistilColor);
            break;
        case LeafShapeGroup:
            to.leafShape = from.leafShape;
            break;
        case PistilShapeGroup:
            to.pistilShape = from.pistilShape;
            break;
        case PetalShapeGroup:
            to.petalShape = from.petalShape;
            break;
        // A number outside the six groups copies nothing.
        default:
            break;
    }
}

}  // namespace

bool traitsMatch(const Traits& a, const Traits& b) {
    return sameColor(a.pistilColor, b.pistilColor) && sameColor(a.leafColor, b.leafColor) &&
           sameColor(a.petalColor, b.petalColor) && a.petalShape == b.petalShape && a.leafShape == b.leafShape &&
           a.pistilShape == b.pistilShape;
}

bool sameInGroup(const Traits& a, const Traits& b, int group) {
    switch (group) {
        case LeafColorGroup:
            return sameColor(a.leafColor, b.leafColor);
        case PetalColorGroup:
            return sameColor(a.petalColor, b.petalColor);
        case PistilColorGroup:
            return sameColor(a.pistilColor, b.pistilColor);
        case LeafShapeGroup:
            return a.leafShape == b.leafShape;
        case PistilShapeGroup:
            return a.pistilShape == b.pistilShape;
        case PetalShapeGroup:
            return a.petalShape == b.petalShape;
        // Any other number counts as equal, so crossbreed never stops on it.
        default:
            return true;
    }
}

Traits crossbreed(const Traits& first, const Traits& second) {
    Traits child = first;
    // With equal parents every group matches, and the loop below would never end; this check is
    // what guarantees it stops.
    if (traitsMatch(first, second)) {
        return child;
    }
    // The parents differ somewhere, so this ends; each differing group is as
    // likely as the others to be the one that moves.
    for (;;) {
        const int group = randomBelow(TraitGroupCount);
        // child is still a copy of `first` here. If the parents differ only in petalShape, draws
        // of 0 to 4 repeat, and a 5 gives `first` with the petal shape of `second`.
        if (!sameInGroup(child, second, group)) {
            copyGroup(child, second, group);
            return child;
        }
    }
}
