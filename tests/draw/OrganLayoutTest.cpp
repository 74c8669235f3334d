// Where a flower's organs go, worked out without a window: from a flower's
// stem, sizes, sways and traits to each organ's frame and tint.
#include "draw/OrganLayout.h"

#include "garden/Flower.h"
#include "tests/support/ProbeTraits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;

using Kind = OrganLayout::Kind;
using Placement = OrganLayout::Placement;

// An organ as placed: the kind and shape, and the square's frame: its centre,
// the turn of its x axis and its side, in world units and degrees.
struct Organ {
    Kind kind = OrganLayout::Leaf;
    int shape = 0;
    double x = 0.0;
    double y = 0.0;
    double degrees = 0.0;
    double scale = 0.0;
};

// The organ an anchor, a turn and a scale give when the square is moved
// `standOff` of its sides along its turned y axis.
Organ expected(Kind kind, int shape, double ax, double ay, double degrees, double scale, double standOff) {
    const double r = degrees * pi / 180.0;
    return Organ{kind, shape, ax - std::sin(r) * standOff * scale, ay + std::cos(r) * standOff * scale, degrees, scale};
}

void expectPlaced(const Placement& got, const Organ& want) {
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(got.shape, want.shape);
    EXPECT_NEAR(got.centreX, want.x, 1e-4);
    EXPECT_NEAR(got.centreY, want.y, 1e-4);
    EXPECT_NEAR(std::remainder(std::atan2(got.acrossY, got.acrossX) * 180.0 / pi - want.degrees, 360.0), 0.0, 1e-4);
    EXPECT_NEAR(std::hypot(got.acrossX, got.acrossY), want.scale, 1e-4);
    // A turn and a uniform scale: neither mirrored nor skewed.
    EXPECT_NEAR(got.upX, -got.acrossY, 1e-9);
    EXPECT_NEAR(got.upY, got.acrossX, 1e-9);
}

// A flower through the points, with the probe traits and the given sizes.
void plant(Flower& flower, const std::vector<std::pair<float, float>>& points, float pistilSize, float leafSize,
           float petalSize) {
    flower.stem.setWidth(0.6f);
    flower.stem.addSegment(StemSegment::between(points[0].first, points[0].second, points[1].first, points[1].second));
    for (std::size_t i = 2; i < points.size(); ++i) {
        flower.stem.addPoint(points[i].first, points[i].second);
    }
    flower.stem.recomputeLength();
    flower.setTraits(probeTraits());
    flower.setPistilSize(pistilSize);
    flower.setLeafSize(leafSize);
    flower.setPetalSize(petalSize);
}

std::vector<Placement> layoutOf(const Flower& flower) {
    std::vector<Placement> placements;
    OrganLayout::append(flower, placements);
    return placements;
}

TEST(OrganLayout, PlacesLeavesPetalsAndPistilInDrawingOrder) {
    // A vertical stem from (0, 0) to (0, 10) in three sways, and a stem bent
    // up 2, right 1 and down 1: its leaves hang at the starts of the second
    // and the third piece, and its bloom follows the last piece.
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> stem;
        float pistilSize, leafSize, petalSize;
        float leafSway, bloomSway;  // radians
        double firstLeaf[3];        // anchor x, y and turn in degrees
        double secondLeaf[3];
        double tip[2];
        double ringTurn;   // degrees of the first petal; the others follow 60 apart
        double bloomTurn;  // degrees of the pistil
    };
    const Case cases[] = {
        {"upright",
         {{0.0f, 0.0f}, {0.0f, 10.0f}},
         0.6f,
         1.0f,
         1.0f,
         0.0f,
         0.0f,
         {0.0, 0.0, 90.0},
         {0.0, 0.0, -80.0},
         {0.0, 10.0},
         120.0,
         0.0},
        {"leaves swayed",
         {{0.0f, 0.0f}, {0.0f, 10.0f}},
         0.6f,
         1.0f,
         1.0f,
         float(pi / 2),
         0.0f,
         {0.0, 0.0, 100.0},
         {0.0, 0.0, -90.0},
         {0.0, 10.0},
         120.0,
         0.0},
        {"bloom swayed",
         {{0.0f, 0.0f}, {0.0f, 10.0f}},
         0.6f,
         1.0f,
         1.0f,
         0.0f,
         float(pi / 2),
         {0.0, 0.0, 90.0},
         {0.0, 0.0, -80.0},
         {0.0, 10.0},
         124.0,
         4.0},
        {"bent",
         {{0.0f, 0.0f}, {0.0f, 2.0f}, {1.0f, 2.0f}, {1.0f, 1.0f}},
         1.0f,
         1.0f,
         0.5f,
         0.0f,
         0.0f,
         {0.0, 2.0, 0.0},
         {1.0, 2.0, -260.0},
         {1.0, 1.0},
         -60.0,
         0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Flower flower;
        plant(flower, c.stem, c.pistilSize, c.leafSize, c.petalSize);
        flower.setSway(c.leafSway, c.bloomSway);
        const std::vector<Placement> placed = layoutOf(flower);
        ASSERT_EQ(placed.size(), 9u);
        // Leaves: side 3.5 x leafSize, standing half a side off the stem.
        const double leafSide = c.leafSize * 5.0 * 0.7;
        expectPlaced(placed[0], expected(OrganLayout::Leaf, 1, c.firstLeaf[0], c.firstLeaf[1], c.firstLeaf[2], leafSide,
                                         0.5 * c.leafSize));
        expectPlaced(placed[1], expected(OrganLayout::Leaf, 1, c.secondLeaf[0], c.secondLeaf[1], c.secondLeaf[2],
                                         leafSide, 0.5 * c.leafSize));
        // Petals: a ring round the tip, side 4.2 x petalSize, 0.8 x petalSize out.
        for (int k = 0; k < 6; ++k) {
            SCOPED_TRACE(k);
            expectPlaced(placed[std::size_t(2 + k)],
                         expected(OrganLayout::Petal, 2, c.tip[0], c.tip[1], c.ringTurn + 60.0 * k,
                                  c.petalSize * 6.0 * 0.7, 0.8 * c.petalSize));
        }
        // The pistil: on the tip, side 4.9 x pistilSize.
        expectPlaced(placed[8],
                     expected(OrganLayout::Pistil, 0, c.tip[0], c.tip[1], c.bloomTurn, c.pistilSize * 7.0 * 0.7, 0.0));
    }
}

TEST(OrganLayout, LeavesStandFurtherOffTheStemAsTheyGrow) {
    // The first leaf's centre lies 1.75 x leafSize^2 left of its anchor.
    for (float leafSize : {0.5f, 1.0f, 2.0f}) {
        SCOPED_TRACE(leafSize);
        Flower flower;
        plant(flower, {{0.0f, 0.0f}, {0.0f, 10.0f}}, 0.52f, leafSize, 1.0f);
        const std::vector<Placement> placed = layoutOf(flower);
        ASSERT_FALSE(placed.empty());
        ASSERT_EQ(placed[0].kind, OrganLayout::Leaf);
        EXPECT_NEAR(placed[0].centreX, -1.75 * leafSize * leafSize, 1e-4);
        EXPECT_NEAR(placed[0].centreY, 0.0, 1e-4);
    }
}

TEST(OrganLayout, LeavesShowOnlyAboveTheirThresholds) {
    struct Case {
        float pistilSize;
        std::vector<double> leafTurns;  // degrees, in drawing order
    };
    const Case cases[] = {
        {0.0f, {}},
        {0.5f, {}},
        {0.52f, {90.0}},
        // The float nearest 0.54 lies just above 0.54 in double precision.
        {0.54f, {90.0, -80.0}},
        {0.55f, {90.0, -80.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pistilSize);
        Flower flower;
        plant(flower, {{0.0f, 0.0f}, {0.0f, 10.0f}}, c.pistilSize, 1.0f, 1.0f);
        const std::vector<Placement> placed = layoutOf(flower);
        ASSERT_EQ(placed.size(), c.leafTurns.size() + 7);
        for (std::size_t i = 0; i < c.leafTurns.size(); ++i) {
            EXPECT_EQ(placed[i].kind, OrganLayout::Leaf);
            const double degrees = std::atan2(placed[i].acrossY, placed[i].acrossX) * 180.0 / pi;
            EXPECT_NEAR(std::remainder(degrees - c.leafTurns[i], 360.0), 0.0, 1e-4);
        }
        EXPECT_EQ(placed[c.leafTurns.size()].kind, OrganLayout::Petal);
    }
}

TEST(OrganLayout, TintsEachOrganWithItsTraitColour) {
    Flower flower;
    plant(flower, {{0.0f, 0.0f}, {0.0f, 10.0f}}, 0.6f, 1.0f, 1.0f);
    const Traits t = probeTraits();
    for (const Placement& p : layoutOf(flower)) {
        const float* want = p.kind == OrganLayout::Leaf    ? t.leafColor
                            : p.kind == OrganLayout::Petal ? t.petalColor
                                                           : t.pistilColor;
        for (int c = 0; c < 3; ++c) {
            EXPECT_FLOAT_EQ(p.color[c], want[c]) << p.kind << " channel " << c;
        }
    }
}

TEST(OrganLayout, AFlowerWithoutStemHasNoOrgansAndKeepsWhatWasThere) {
    Flower flower;
    flower.setTraits(probeTraits());
    flower.setPistilSize(1.0f);
    std::vector<Placement> placed(2);
    OrganLayout::append(flower, placed);
    EXPECT_EQ(placed.size(), 2u);

    // Appending adds after what the list already holds.
    plant(flower, {{0.0f, 0.0f}, {0.0f, 10.0f}}, 0.6f, 1.0f, 1.0f);
    OrganLayout::append(flower, placed);
    EXPECT_EQ(placed.size(), 11u);
    EXPECT_EQ(placed[2].kind, OrganLayout::Leaf);
}

}  // namespace
