#pragma once

#include "draw/FlowerBatch.h"
#include "draw/PngDecoder.h"

#include <array>
#include <optional>
#include <unordered_map>

class Flower;
class FlowerList;
class Seed;
class SeedList;

// Draws what lies in the garden: the finished flowers with the markers that
// show which one the pointer is over and which one is picked, a flower drawn
// alone (the one growing), and the seeds with theirs. Reads the garden and
// keeps the drawing's own state: the batches, the marker sprites and each
// seed's picture, which follows the seed through the garden's hooks.
class GardenPainter {
public:
    GardenPainter() = default;
    GardenPainter(const GardenPainter&) = delete;
    GardenPainter& operator=(const GardenPainter&) = delete;

    // The game's painter; made at its first use and never destroyed, like the
    // lists whose seeds it keeps pictures for.
    static GardenPainter& instance();
    // Points the garden's hooks at the game's painter (a picture per seed)
    // and at remakeOrganPictures.
    static void installHooks();

    // The pictures of the three markers, each decoded from the selector file
    // on its own, in the order of loadMarkers; nothing for a file that can't
    // be read. Needs no OpenGL: may run on any thread.
    using MarkerPictures = std::array<std::optional<PngPicture>, 3>;
    static MarkerPictures decodeMarkers();
    // The three markers, each a sprite of its picture (the plain square for
    // none): the seed list's selected and hovered ones, then the flowers'
    // one. The pictures' texels are used up.
    void loadMarkers(MarkerPictures& pictures);

    // Every flower in one batch, then the hovered (white) and selected
    // (green) flower's marker at its tip, 14 x its pistil size a side.
    void drawFlowers(const FlowerList& flowers);
    // One flower alone in a batch of its own: stem, two leaves, six petals
    // and the pistil (the flower still growing, the goal icon's).
    void drawFlowerAlone(const Flower& flower);
    // Every seed as a 4 x 4 square in the seed colour, then the selected and
    // the hovered seed's 6 x 6 marker.
    void drawSeeds(const SeedList& seeds) const;

    // The seed's own picture; -1 for a seed made before the hooks were set.
    int seedSprite(const Seed& seed) const;
    int selectedSeedMarker() const { return selectedSeedMarker_; }
    int hoveredSeedMarker() const { return hoveredSeedMarker_; }
    int flowerMarker() const { return flowerMarker_; }

private:
    // A new sprite of the seed picture, read from its file for this seed.
    void makeSeedPicture(const Seed& seed);
    // Gives the seed's picture back.
    void releaseSeedPicture(const Seed& seed);

    FlowerBatch garden_;           // the finished flowers, gathered anew each frame since they sway
    FlowerBatch alone_;            // the flower drawn alone; keeps its memory from frame to frame
    int selectedSeedMarker_ = -1;  // sprite; -1 until loaded
    int hoveredSeedMarker_ = -1;   // sprite; -1 until loaded
    int flowerMarker_ = -1;        // sprite; -1 until loaded
    std::unordered_map<const Seed*, int> seedSprites_;  // each live seed's sprite
};
