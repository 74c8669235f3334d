// Pictures drawn small are loaded no larger than the game draws them: with
// every picture file 1500 x 1500 texels, each sprite's texture is read back.
#include "draw/PictureSides.h"

#include "draw/GardenPainter.h"
#include "draw/GoalIcon.h"
#include "draw/OrganAtlas.h"
#include "draw/Sprite.h"
#include "garden/Seed.h"
#include "tests/support/GameFolder.h"
#include "tests/support/GlProbe.h"
#include "tests/support/PngFixture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr int fileSide = 1500;  // texels, more than any small picture needs

// The seed, goal and selector files are written 1500 texels square in one solid colour, and
// remakeOrgansFrom gets the same picture for the organs, so every texture below is smaller than
// its file only because of its cap.
TEST(PictureSides, LargeFilesOfPicturesDrawnSmallBecomeTexturesOfTheirCap) {
    const std::string folder = makeTempFolder();
    const PngFixture large = solidPicture(fileSide, fileSide, 0x20a040ffu);
    remakeOrgansFrom(folder, {}, large);
    ASSERT_TRUE(writePng(folder + "/images/seed.png", large));
    ASSERT_TRUE(writePng(folder + "/images/target5.png", large));
    ASSERT_TRUE(writePng(folder + "/images/selector.png", large));

    // The nine organs all fit the one shared texture at their cap.
    unsigned shared = 0;
    // organWhite also fills s and t; only the shared texture's name is used here.
    float s = 0.0f;
    float t = 0.0f;
    ASSERT_TRUE(organWhite(shared, s, t));
    // Level 0's width turns each organ's left..right span back into texels: the span times
    // atlas.width, rounded by lround, must equal organPictureSide.
    const TextureLevel atlas = readTexture(shared, 0);
    for (const OrganLayout::Kind kind : {OrganLayout::Pistil, OrganLayout::Leaf, OrganLayout::Petal}) {
        for (int shape = 0; shape < 3; ++shape) {
            const OrganPicture* picture = organPicture(kind, shape);
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->texture, shared);
            EXPECT_EQ(std::lround((picture->right - picture->left) * float(atlas.width)), long(organPictureSide));
        }
    }

    struct Case {
        const char* name;
        int sprite;
        unsigned side;  // texels, level 0's width and height
    };
    const std::string previous = std::filesystem::current_path().string();
    // The loaders read relative paths, so the temp folder is made current while the hooks are
    // installed and the icon and markers are decoded and loaded, and the old folder is restored
    // right after.
    std::filesystem::current_path(folder);
    GardenPainter::installHooks();
    const Seed seed;
    GoalIcon& icon = GoalIcon::instance();
    std::optional<PngPicture> iconPicture = GoalIcon::decode(GoalIcon::file);
    icon.load(iconPicture);
    // A painter of its own holds the markers, so they can be released at the end.
    GardenPainter markerPainter;
    GardenPainter::MarkerPictures markers = GardenPainter::decodeMarkers();
    markerPainter.loadMarkers(markers);
    std::filesystem::current_path(previous);
    const int seedSprite = GardenPainter::instance().seedSprite(seed);
    for (const Case& c :
         {Case{"seed", seedSprite, seedPictureSide}, Case{"goal icon", icon.sprite(), goalIconPictureSide},
          Case{"flower marker", markerPainter.flowerMarker(), markerPictureSide}}) {
        SCOPED_TRACE(c.name);
        // Level 0 must be exactly the cap on both sides, proving the 1500-texel file was shrunk to
        // it.
        const TextureLevel level = readTexture(textureOf(c.sprite), 0);
        EXPECT_EQ(level.width, int(c.side));
        EXPECT_EQ(level.height, int(c.side));
        // The centre of a solid picture keeps its colour within 1 per channel after shrinking.
        EXPECT_TRUE(near(level.at(level.width / 2, level.height / 2), Rgba{0x20, 0xa0, 0x40, 0xff}, 1))
            << "shrunk, the picture keeps its colour";
    }
    // Each marker sprite loaded into markerPainter is released.
    for (int marker :
         {markerPainter.selectedSeedMarker(), markerPainter.hoveredSeedMarker(), markerPainter.flowerMarker()}) {
        releaseSprite(marker);
    }
}

}  // namespace
