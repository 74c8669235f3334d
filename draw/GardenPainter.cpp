/*
 * Draws the garden's flowers, seeds and markers through batches and sprites, and keeps a sprite
 * for each seed in a map keyed by the seed's address. installHooks points the garden's seed hooks
 * at the single painter. Each new seed then gets a sprite read from the seed file, and each
 * removed seed's sprite is released and its entry erased. Markers are decoded from the selector
 * file without OpenGL and turned into sprites later by loadMarkers. Each draw method reads a list
 * inside its own SpriteStates scope.
 */
#include "draw/GardenPainter.h"

#include "draw/OrganAtlas.h"
#include "draw/PictureSides.h"
#include "draw/PngTexture.h"
#include "draw/Sprite.h"
#include "draw/SpriteStates.h"
#include "garden/FlowerList.h"
#include "garden/GardenHooks.h"
#include "garden/Seed.h"
#include "garden/SeedList.h"

namespace {

const char* const selectorFile = "./images/selector.png";
const char* const seedFile = "./images/seed.png";

constexpr float white[3] = {1.0f, 1.0f, 1.0f};
constexpr float green[3] = {0.0f, 1.0f, 0.0f};
constexpr float seedColour[3] = {0.8f, 0.6f, 0.2f};
constexpr float seedSide = 4.0f;            // world units
constexpr float seedMarkerSide = 6.0f;      // world units
constexpr double flowerMarkerScale = 14.0;  // marker side per world unit of pistil size

// The flower's marker at its tip; nothing for a flower without stem.
void drawFlowerMarker(int marker, const Flower* flower, const float rgb[3]) {
    if (flower == nullptr || flower->stem.segmentCount() <= 0) {
        return;
    }
    // For example, a pistil size of 0.5 gives a 7 x 7 marker.
    const float side = static_cast<float>(double(flower->pistilSize()) * flowerMarkerScale);
    drawSprite(marker, flower->stem.tipX(), flower->stem.tipY(), side, side, rgb);
}

// The seed's marker over it; nothing for no seed.
void drawSeedMarker(int marker, const Seed* seed) {
    if (seed == nullptr) {
        return;
    }
    drawSprite(marker, seed->x(), seed->y(), seedMarkerSide, seedMarkerSide, white);
}

}  // namespace

GardenPainter& GardenPainter::instance() {
    // Never deleted, so no destructor order at exit can leave the hooks reaching a destroyed
    // painter.
    static GardenPainter* painter = new GardenPainter;
    return *painter;
}

void GardenPainter::installHooks() {
    // The lambdas call instance() on every use rather than capturing a painter.
    gardenHooks.seedMade = [](const Seed& seed) { instance().makeSeedPicture(seed); };
    gardenHooks.seedGone = [](const Seed& seed) { instance().releaseSeedPicture(seed); };
    gardenHooks.remakeOrganPictures = remakeOrganPictures;
}

GardenPainter::MarkerPictures GardenPainter::decodeMarkers() {
    MarkerPictures pictures;
    // Each slot gets a decode of its own because loadMarkers uses up each picture's texels.
    for (std::optional<PngPicture>& picture : pictures) {
        picture = pngDecodeFile(selectorFile, markerPictureSide);
        if (picture) {
            makeMipmapLevels(*picture);  // a seed's marker is drawn a fifth of its texels across
        }
    }
    return pictures;
}

void GardenPainter::loadMarkers(MarkerPictures& pictures) {
    // Slots 0 to 2 go to the selected-seed, hovered-seed and flower markers in turn.
    makeSpriteOfPicture(selectedSeedMarker_, pictures[0]);
    makeSpriteOfPicture(hoveredSeedMarker_, pictures[1]);
    makeSpriteOfPicture(flowerMarker_, pictures[2]);
}

void GardenPainter::drawFlowers(const FlowerList& flowers) {
    // The whole garden in one batch, then the markers, in one set of states.
    const SpriteStates states;
    // clear keeps the vectors' capacity, so rebuilding each frame usually needs no new allocation.
    garden_.clear();
    for (const auto& flower : flowers.flowers()) {
        garden_.add(*flower);
    }
    garden_.draw();
    // Selected is drawn after hovered, so on the same flower the green marker covers the white.
    drawFlowerMarker(flowerMarker_, flowers.hovered(), white);
    drawFlowerMarker(flowerMarker_, flowers.selected(), green);
}

void GardenPainter::drawFlowerAlone(const Flower& flower) {
    const SpriteStates states;
    alone_.clear();
    alone_.add(flower);
    alone_.draw();
}

void GardenPainter::drawSeeds(const SeedList& seeds) const {
    const SpriteStates states;
    for (const auto& seed : seeds.seeds()) {
        drawSprite(seedSprite(*seed), seed->x(), seed->y(), seedSide, seedSide, seedColour);
    }
    drawSeedMarker(selectedSeedMarker_, seeds.selected());
    drawSeedMarker(hoveredSeedMarker_, seeds.hovered());
}

int GardenPainter::seedSprite(const Seed& seed) const {
    const auto found = seedSprites_.find(&seed);
    return found == seedSprites_.end() ? -1 : found->second;
}

void GardenPainter::makeSeedPicture(const Seed& seed) {
    int sprite = -1;
    makeSprite(sprite, seedFile, seedPictureSide);
    // Keyed by the seed's address, which stays meaningful only while the seed lives;
    // releaseSeedPicture erases the entry when it goes.
    seedSprites_[&seed] = sprite;
}

void GardenPainter::releaseSeedPicture(const Seed& seed) {
    const auto found = seedSprites_.find(&seed);
    // A seed made before the hooks were set has no entry, so there is nothing to release.
    if (found == seedSprites_.end()) {
        return;
    }
    releaseSprite(found->second);
    seedSprites_.erase(found);
}
