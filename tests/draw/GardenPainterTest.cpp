/*
 * Checks the garden painter through captured GL feedback: seeds and their markers, the marker and
 * seed textures, a hovered and selected flower, and the back-to-front order of flowers. shapesOf
 * turns the feedback polygons into coloured bounding boxes by merging each polygon into the one
 * before it when both touch and share a colour, so each sprite square or stem piece becomes one
 * Shape. The fixture clears the seed and flower lists before and after each test and loads the
 * markers in SetUp, so every test starts from empty lists on the shared painter instance.
 */
#include "draw/GardenPainter.h"

#include "garden/FlowerList.h"
#include "garden/Seed.h"
#include "garden/SeedList.h"

#include "draw/OrganAtlas.h"
#include "draw/Sprite.h"
#include "tests/support/GameFolder.h"
#include "tests/support/GlProbe.h"
#include "tests/support/PngFixture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Consecutive polygons of one colour that touch, merged: one sprite or one
// stem piece each, with its bounding box in world units.
struct Shape {
    // Taken from the polygon's first vertex only; the other vertices' colours are not checked.
    float color[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // The bounds start inverted so that the first vertex's min and max replace them.
    double left = 1e9;
    double right = -1e9;
    double bottom = 1e9;
    double top = -1e9;
};

// All four channels must match exactly, alpha included, before two polygons are merged.
bool sameColour(const float* a, const float* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3]; }

std::vector<Shape> shapesOf(const std::vector<FeedbackItem>& items) {
    std::vector<Shape> shapes;
    for (const FeedbackItem& item : items) {
        // Other feedback tokens and empty polygons add nothing, so they can neither start a shape
        // nor split two halves of one.
        if (item.token != GL_POLYGON_TOKEN || item.vertices.empty()) {
            continue;
        }
        Shape s;
        std::copy(item.vertices[0].color, item.vertices[0].color + 4, s.color);
        for (const FeedbackVertex& v : item.vertices) {
            s.left = std::min(s.left, v.x);
            s.right = std::max(s.right, v.x);
            s.bottom = std::min(s.bottom, v.y);
            s.top = std::max(s.top, v.y);
        }
        // Only the shape just before is a candidate: a same-coloured polygon drawn after one of
        // another colour starts a new Shape even if it touches an earlier one.
        if (!shapes.empty()) {
            Shape& last = shapes.back();
            // The boxes overlap on both axes within 1e-3, so two triangles sharing a diagonal, or
            // squares that share only an edge, count as touching.
            const bool touches = s.left <= last.right + 1e-3 && last.left <= s.right + 1e-3 &&
                                 s.bottom <= last.top + 1e-3 && last.bottom <= s.top + 1e-3;
            if (touches && sameColour(last.color, s.color)) {
                last.left = std::min(last.left, s.left);
                last.right = std::max(last.right, s.right);
                last.bottom = std::min(last.bottom, s.bottom);
                last.top = std::max(last.top, s.top);
                continue;
            }
        }
        shapes.push_back(s);
    }
    return shapes;
}

// A square of side `size` centred on (x, y) in colour (r, g, b, 1).
void expectSquare(const Shape& s, double x, double y, double size, float r, float g, float b) {
    // For example, size 4 at (-10, 10) expects left -12, right -8, bottom 8 and top 12.
    EXPECT_NEAR(s.left, x - size / 2, 1e-3);
    EXPECT_NEAR(s.right, x + size / 2, 1e-3);
    EXPECT_NEAR(s.bottom, y - size / 2, 1e-3);
    EXPECT_NEAR(s.top, y + size / 2, 1e-3);
    EXPECT_NEAR(s.color[0], r, 1e-6);
    EXPECT_NEAR(s.color[1], g, 1e-6);
    EXPECT_NEAR(s.color[2], b, 1e-6);
    EXPECT_NEAR(s.color[3], 1.0f, 1e-6);
}

// Whether the texture holds the game folder's picture of that name: one colour.
bool holdsPicture(GLuint texture, const char* name) {
    // Only level 0's centre texel is compared, with no tolerance; an empty texture (width 0) never
    // holds a picture.
    const TextureLevel picture = readTexture(texture, 0);
    const unsigned c = gamePictureColour(name);
    // The picture's colour is read as 0xRRGGBB: c >> 16 is red, the middle byte green, the low
    // byte blue; alpha must be 255.
    return picture.width > 0 && near(picture.at(picture.width / 2, picture.height / 2),
                                     Rgba{int(c >> 16), int((c >> 8) & 0xff), int(c & 0xff), 255}, 0);
}

void expectSpriteStatesOff() {
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
}

// The game's painter, with its hooks set and its markers loaded.
class GardenPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        viewWorld(-50.0, 50.0, 0.0, 75.0);
        GardenPainter::installHooks();
        SeedList::instance().clear();
        FlowerList::instance().clear();
        GardenPainter::MarkerPictures markers = GardenPainter::decodeMarkers();
        painter.loadMarkers(markers);
    }
    void TearDown() override {
        SeedList::instance().clear();
        FlowerList::instance().clear();
    }

    // Declared before painter and built before SetUp runs, so the game folder is in use while the
    // markers are decoded.
    InGameFolder inGame;
    GardenPainter& painter = GardenPainter::instance();
};

// The list owns the seed; the returned pointer stays valid only until the seed is removed or the
// list is cleared.
Seed* addSeed(float x, float y) {
    auto seed = std::make_unique<Seed>();
    seed->setX(x);
    seed->setY(y);
    Seed* raw = seed.get();
    SeedList::instance().add(std::move(seed));
    return raw;
}

TEST_F(GardenPainterTest, SeedsThenTheSelectedThenTheHoveredMarker) {
    SeedList& seeds = SeedList::instance();
    Seed* first = addSeed(-10.0f, 10.0f);
    addSeed(10.0f, 20.0f);
    seeds.setSelected(first);
    // The hit test makes the seed at (10, 20) the hovered one, which the hovered marker and the
    // later removal rely on.
    ASSERT_NE(seeds.hitTest(10.0f, 20.0f), nullptr);

    const std::vector<Shape> shapes = shapesOf(captureFeedback([&] { painter.drawSeeds(seeds); }));
    // Both seed squares (side 4) come first in list order, then the selected marker on the first
    // seed, then the hovered marker on the second (side 6).
    ASSERT_EQ(shapes.size(), 4u);
    expectSquare(shapes[0], -10.0, 10.0, 4.0, 0.8f, 0.6f, 0.2f);
    expectSquare(shapes[1], 10.0, 20.0, 4.0, 0.8f, 0.6f, 0.2f);
    expectSquare(shapes[2], -10.0, 10.0, 6.0, 1.0f, 1.0f, 1.0f);
    expectSquare(shapes[3], 10.0, 20.0, 6.0, 1.0f, 1.0f, 1.0f);
    expectSpriteStatesOff();

    // Once the hovered seed is gone, so is its marker.
    seeds.remove(seeds.hovered());
    const std::vector<Shape> after = shapesOf(captureFeedback([&] { painter.drawSeeds(seeds); }));
    // Left are the remaining seed and the selected marker on it.
    ASSERT_EQ(after.size(), 2u);
    expectSquare(after[1], -10.0, 10.0, 6.0, 1.0f, 1.0f, 1.0f);
}

TEST_F(GardenPainterTest, TheThreeMarkersShowTheSelectorInTexturesOfTheirOwn) {
    std::vector<GLuint> textures;
    for (int marker : {painter.selectedSeedMarker(), painter.hoveredSeedMarker(), painter.flowerMarker()}) {
        ASSERT_GE(marker, 0);
        textures.push_back(textureOf(marker));
        EXPECT_TRUE(holdsPicture(textures.back(), "selector.png"));
    }
    // Each marker must have a texture of its own, even though all three hold the same picture.
    EXPECT_NE(textures[0], textures[1]);
    EXPECT_NE(textures[0], textures[2]);
    EXPECT_NE(textures[1], textures[2]);
}

// A seed's marker is drawn 48 pixels wide from 256 texels at 800 x 600.
TEST_F(GardenPainterTest, TheMarkersAreMinifiedFromAveragedLevels) {
    for (int marker : {painter.selectedSeedMarker(), painter.hoveredSeedMarker(), painter.flowerMarker()}) {
        ASSERT_GE(marker, 0);
        EXPECT_TRUE(sampledFromLevels(textureOf(marker)));
    }
}

TEST_F(GardenPainterTest, EachSeedGetsItsOwnPictureAndGivesItBackWhenGone) {
    auto first = std::make_unique<Seed>();
    auto second = std::make_unique<Seed>();
    const int list = painter.seedSprite(*first);
    ASSERT_GE(list, 0);
    ASSERT_GE(painter.seedSprite(*second), 0);
    const GLuint texture = textureOf(list);
    EXPECT_NE(texture, textureOf(painter.seedSprite(*second)));
    EXPECT_TRUE(holdsPicture(texture, "seed.png"));

    // Destroying a seed deletes its display list and texture, while the other seed's list
    // survives.
    first.reset();
    EXPECT_FALSE(glIsList(GLuint(list)));
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_TRUE(glIsList(GLuint(painter.seedSprite(*second))));
}

TEST_F(GardenPainterTest, AFlowerBothHoveredAndSelectedGetsWhiteThenGreenAtItsTip) {
    // Organ pictures with nothing to show: the flower draws its stem only.
    const PngFixture clear = solidPicture(16, 16, 0xff000000u);
    remakeOrgansFrom(makeTempFolder(), {}, clear);
    auto flower = std::make_unique<Flower>();
    StemSegment piece;
    piece.endY = 10.0f;
    piece.measure();
    flower->stem.setWidth(0.9f);
    flower->stem.addSegment(piece);
    flower->setPistilSize(0.5f);
    Flower* raw = flower.get();
    FlowerList& flowers = FlowerList::instance();
    flowers.add(std::move(flower));
    ASSERT_EQ(flowers.hitTest(0.0f, 10.0f), raw);
    flowers.setSelected(raw);

    const std::vector<Shape> shapes = shapesOf(captureFeedback([&] { painter.drawFlowers(flowers); }));
    // Stem, then the white hovered marker, then the green selected marker, both 7 wide and centred
    // on the tip at (0, 10).
    ASSERT_EQ(shapes.size(), 3u);
    expectSquare(shapes[1], 0.0, 10.0, 7.0, 1.0f, 1.0f, 1.0f);
    expectSquare(shapes[2], 0.0, 10.0, 7.0, 0.0f, 1.0f, 0.0f);
    expectSpriteStatesOff();
    // The real organ pictures come back so that later tests do not draw the clear ones.
    remakeOrganPictures();
}

TEST_F(GardenPainterTest, FlowersFurtherUpTheGardenAreDrawnFirstAndNearerOnesOverThem) {
    // Stems only (no leaf below a pistil size of 0.5, organs of size 0); the
    // flower whose stem starts higher stands further back.
    FlowerList& flowers = FlowerList::instance();
    // Base heights 2, 8 and 5 give the expected order: y 8 (x 10), then y 5 (x 0), then y 2 (x
    // -10).
    const float bases[][2] = {{-10.0f, 2.0f}, {10.0f, 8.0f}, {0.0f, 5.0f}};  // x, base y
    for (const auto& base : bases) {
        auto flower = std::make_unique<Flower>();
        flower->stem.setWidth(0.6f);
        flower->stem.addSegment(StemSegment::between(base[0], base[1], base[0], base[1] + 10.0f));
        flower->setPistilSize(0.4f);
        flowers.add(std::move(flower));
    }
    std::vector<double> stemsInDrawingOrder;  // x of each stem
    for (const Shape& s : shapesOf(captureFeedback([&] { painter.drawFlowers(flowers); }))) {
        // Stem pieces are the only shapes drawn in pure green here, so the colour alone picks them
        // out.
        if (s.color[0] == 0.0f && s.color[1] == 1.0f && s.color[2] == 0.0f) {
            stemsInDrawingOrder.push_back((s.left + s.right) / 2);
        }
    }
    ASSERT_EQ(stemsInDrawingOrder.size(), 3u);
    EXPECT_NEAR(stemsInDrawingOrder[0], 10.0, 1e-3);
    EXPECT_NEAR(stemsInDrawingOrder[1], 0.0, 1e-3);
    EXPECT_NEAR(stemsInDrawingOrder[2], -10.0, 1e-3);
}

}  // namespace
