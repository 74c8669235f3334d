#include "garden/Flower.h"

#include "draw/GardenPainter.h"
#include "draw/OrganAtlas.h"
#include "draw/OrganLayout.h"
#include "garden/FlowerList.h"
#include "support/GlTestMain.h"
#include "tests/support/GameFolder.h"
#include "tests/support/GlProbe.h"
#include "tests/support/PngFixture.h"
#include "tests/support/ProbeTraits.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;

// The tags of the organ pictures, by organ and shape.
constexpr int leafTag = 10;
constexpr int petalTag = 20;
constexpr int pistilTag = 30;

// What one organ looked like: its atlas entry and the frame it was drawn in,
// worked out from its triangles' corners and their texture coordinates.
struct Organ {
    int tag = 0;
    double x = 0.0;  // centre, world units
    double y = 0.0;
    double degrees = 0.0;  // turn of the sprite's x axis
    double scale = 0.0;    // world units per sprite unit
    double upX = 0.0;      // where the sprite's y axis points: world units per sprite unit
    double upY = 0.0;
    float color[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

struct Drawing {
    int stemPolygons = 0;
    int polygonsAfterOrgans = 0;
    std::vector<Organ> organs;
};

// The organ (kind and shape) whose atlas entry holds all three texture coordinates
// of a triangle, as a tag; 0 for none (the stem, drawn on plain white).
int tagOf(const FeedbackItem& triangle, const OrganPicture** found) {
    const OrganLayout::Kind kinds[3] = {OrganLayout::Leaf, OrganLayout::Petal, OrganLayout::Pistil};
    for (int k = 0; k < 3; ++k) {
        for (int shape = 0; shape < organShapeCount; ++shape) {
            const OrganPicture* p = organPicture(kinds[k], shape);
            if (p == nullptr || p->right <= p->left) {
                continue;
            }
            bool inside = true;
            for (const FeedbackVertex& v : triangle.vertices) {
                inside = inside && v.texture[0] >= p->left - 1e-6f && v.texture[0] <= p->right + 1e-6f &&
                         v.texture[1] >= p->top - 1e-6f && v.texture[1] <= p->bottom + 1e-6f;
            }
            if (inside) {
                *found = p;
                return (k + 1) * 10 + shape;
            }
        }
    }
    return 0;
}

// The tag of a placement's organ.
int tagOf(const OrganLayout::Placement& p) {
    const int kindTag = p.kind == OrganLayout::Leaf ? leafTag : p.kind == OrganLayout::Petal ? petalTag : pistilTag;
    return kindTag + p.shape;
}

// The frame of the sprite square a textured triangle lies in: where the
// square's origin and the point (1, 0) land.
void frameOf(const FeedbackItem& triangle, const OrganPicture& p, Organ& o) {
    double u[3];
    double v[3];
    for (int k = 0; k < 3; ++k) {
        const FeedbackVertex& corner = triangle.vertices[std::size_t(k)];
        u[k] = (corner.texture[0] - p.left) / (p.right - p.left) - 0.5;
        v[k] = 0.5 - (corner.texture[1] - p.top) / (p.bottom - p.top);
    }
    const FeedbackVertex& c0 = triangle.vertices[0];
    const FeedbackVertex& c1 = triangle.vertices[1];
    const FeedbackVertex& c2 = triangle.vertices[2];
    // world - c0 = A (q - q0): A from two edges.
    const double du1 = u[1] - u[0], dv1 = v[1] - v[0], du2 = u[2] - u[0], dv2 = v[2] - v[0];
    const double det = du1 * dv2 - du2 * dv1;
    const double ax = ((c1.x - c0.x) * dv2 - (c2.x - c0.x) * dv1) / det;  // d world x / d u
    const double ay = ((c1.y - c0.y) * dv2 - (c2.y - c0.y) * dv1) / det;  // d world y / d u
    const double bx = ((c2.x - c0.x) * du1 - (c1.x - c0.x) * du2) / det;  // d world x / d v
    const double by = ((c2.y - c0.y) * du1 - (c1.y - c0.y) * du2) / det;  // d world y / d v
    o.x = c0.x - ax * u[0] - bx * v[0];
    o.y = c0.y - ay * u[0] - by * v[0];
    o.degrees = std::atan2(ay, ax) * 180.0 / pi;
    o.scale = std::hypot(ax, ay);
    o.upX = bx;
    o.upY = by;
    for (int c = 0; c < 4; ++c) {
        o.color[c] = c0.color[c];
    }
}

Drawing drawingIn(const std::vector<FeedbackItem>& items) {
    Drawing d;
    for (const FeedbackItem& item : items) {
        if (item.token != GL_POLYGON_TOKEN || item.vertices.size() != 3) {
            ADD_FAILURE() << "unexpected feedback token " << item.token << " of " << item.vertices.size();
            continue;
        }
        const OrganPicture* picture = nullptr;
        Organ o;
        o.tag = tagOf(item, &picture);
        if (o.tag == 0) {
            (d.organs.empty() ? d.stemPolygons : d.polygonsAfterOrgans) += 1;
            continue;
        }
        frameOf(item, *picture, o);
        // The second triangle of the same square in the same frame is the same organ.
        if (!d.organs.empty()) {
            const Organ& last = d.organs.back();
            if (last.tag == o.tag && std::abs(last.x - o.x) < 1e-4 && std::abs(last.y - o.y) < 1e-4 &&
                std::abs(std::remainder(last.degrees - o.degrees, 360.0)) < 1e-3 &&
                std::abs(last.scale - o.scale) < 1e-4) {
                continue;
            }
        }
        d.organs.push_back(o);
    }
    return d;
}

// The flower drawn alone, as the one growing is.
void drawAlone(const Flower& flower) { GardenPainter::instance().drawFlowerAlone(flower); }

Drawing drawingOf(const Flower& flower) {
    return drawingIn(captureFeedback([&] { drawAlone(flower); }));
}

// Difference of two angles in degrees, folded into -180..180.
double turnBetween(double a, double b) { return std::remainder(a - b, 360.0); }

void expectSpriteStatesOff() {
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
}

class FlowerDrawingTest : public ::testing::Test {
protected:
    // The organ pictures from the game folder's pictures: opaque squares, so
    // each organ is drawn on its whole square.
    void SetUp() override {
        viewWorld(-40.0, 40.0, -30.0, 30.0);
        InGameFolder inGame;
        remakeOrganPictures();
    }

    // A flower on one vertical piece from (0, 0) to (0, 10).
    static void plantVertical(Flower& flower, float pistilSize) {
        flower.stem.setWidth(0.6f);
        flower.stem.addSegment(StemSegment::between(0.0f, 0.0f, 0.0f, 10.0f));
        flower.setTraits(probeTraits());
        flower.setPistilSize(pistilSize);
        flower.setLeafSize(1.0f);
        flower.setPetalSize(1.0f);
    }
};

TEST_F(FlowerDrawingTest, DrawsTheStemThenEachOrganOnTheSquareItsLayoutGives) {
    // Upright and swayed, with both leaves, with one, and on a bent stem.
    struct Case {
        const char* name;
        float pistilSize;
        float leafSway;   // radians
        float bloomSway;  // radians
        bool bent;
    };
    const Case cases[] = {
        {"upright", 0.6f, 0.0f, 0.0f, false},
        {"swayed", 0.6f, float(pi / 2), float(pi / 3), false},
        {"one leaf", 0.52f, 0.0f, 0.0f, false},
        {"bent", 1.0f, 0.4f, 1.3f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Flower flower;
        plantVertical(flower, c.pistilSize);
        flower.setSway(c.leafSway, c.bloomSway);
        if (c.bent) {
            flower.stem.addPoint(3.0f, 14.0f);
            flower.stem.addPoint(2.0f, 12.0f);
            flower.stem.recomputeLength();
        }
        std::vector<OrganLayout::Placement> placed;
        OrganLayout::append(flower, placed);
        const Drawing d = drawingOf(flower);
        EXPECT_GT(d.stemPolygons, 0);
        EXPECT_EQ(d.polygonsAfterOrgans, 0) << "the stem is drawn first";
        ASSERT_EQ(d.organs.size(), placed.size());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            SCOPED_TRACE(i);
            const OrganLayout::Placement& p = placed[i];
            const Organ& o = d.organs[i];
            EXPECT_EQ(o.tag, tagOf(p));
            EXPECT_NEAR(o.x, p.centreX, 1e-3);
            EXPECT_NEAR(o.y, p.centreY, 1e-3);
            EXPECT_NEAR(turnBetween(o.degrees, std::atan2(p.acrossY, p.acrossX) * 180.0 / pi), 0.0, 1e-3);
            EXPECT_NEAR(o.scale, std::hypot(p.acrossX, p.acrossY), 1e-3);
            EXPECT_NEAR(o.upX, p.upX, 1e-3);
            EXPECT_NEAR(o.upY, p.upY, 1e-3);
            for (int k = 0; k < 3; ++k) {
                EXPECT_FLOAT_EQ(o.color[k], p.color[k]) << "channel " << k;
            }
            EXPECT_FLOAT_EQ(o.color[3], 1.0f);
        }
    }
}

TEST_F(FlowerDrawingTest, AGardenDrawsEveryFlowerAsItDrawsAloneInListOrder) {
    // Three flowers of other shapes, sizes and sways, one with a bent stem.
    FlowerList& garden = FlowerList::instance();
    garden.clear();
    std::vector<std::vector<FeedbackItem>> alone;
    for (int i = 0; i < 3; ++i) {
        auto flower = std::make_unique<Flower>();
        plantVertical(*flower, 0.6f + 0.2f * float(i));
        Traits t = probeTraits();
        t.leafShape = i;
        t.petalShape = (i + 1) % organShapeCount;
        t.pistilShape = (i + 2) % organShapeCount;
        flower->setTraits(t);
        flower->setSway(0.3f * float(i), 1.1f * float(i));
        if (i == 1) {
            flower->stem.addPoint(3.0f, 14.0f);
            flower->stem.addPoint(2.0f, 18.0f);
            flower->stem.recomputeLength();
        }
        Flower& drawn = *flower;
        alone.push_back(captureFeedback([&] { drawAlone(drawn); }));
        garden.add(std::move(flower));
    }
    const std::vector<FeedbackItem> together = captureFeedback([&] { GardenPainter::instance().drawFlowers(garden); });
    garden.clear();

    std::vector<FeedbackItem> expected;
    for (const auto& items : alone) {
        EXPECT_EQ(drawingIn(items).organs.size(), 9u);
        expected.insert(expected.end(), items.begin(), items.end());
    }
    ASSERT_EQ(together.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(together[i].vertices.size(), expected[i].vertices.size()) << i;
        for (std::size_t k = 0; k < expected[i].vertices.size(); ++k) {
            const FeedbackVertex& got = together[i].vertices[k];
            const FeedbackVertex& want = expected[i].vertices[k];
            EXPECT_EQ(got.x, want.x) << i;
            EXPECT_EQ(got.y, want.y) << i;
            EXPECT_EQ(got.texture[0], want.texture[0]) << i;
            EXPECT_EQ(got.texture[1], want.texture[1]) << i;
            EXPECT_EQ(got.color[0], want.color[0]) << i;
            EXPECT_EQ(got.color[2], want.color[2]) << i;
        }
    }
    expectSpriteStatesOff();
}

TEST_F(FlowerDrawingTest, LeavesTheStatesAndTheMatrixStackAsFound) {
    Flower flower;
    plantVertical(flower, 0.6f);
    // A modelview of the caller's own, as the camera leaves one.
    glTranslatef(3.0f, -2.0f, 0.5f);
    glRotatef(30.0f, 0.0f, 0.0f, 1.0f);
    glScalef(2.0f, 0.5f, 1.0f);
    GLfloat before[16] = {};
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    GLint depthBefore = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    drawAlone(flower);
    GLint depthAfter = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    GLfloat after[16] = {};
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    EXPECT_EQ(depthAfter, depthBefore);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(after[i], before[i]) << "modelview element " << i;
    }
    glLoadIdentity();
    expectSpriteStatesOff();
}

TEST_F(FlowerDrawingTest, AFlowerWithoutStemDrawsNothingAndChangesNothing) {
    Flower flower;
    flower.setTraits(probeTraits());
    flower.setPistilSize(1.0f);
    glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_TRUE(captureFeedback([&] { drawAlone(flower); }).empty());
    GLfloat colour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 0.1f);
    EXPECT_FLOAT_EQ(colour[3], 0.4f);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
}

// The organ pictures as the player sees them: real sprites made from PNG
// files, drawn alone by the garden painter and read back from the window.

// A 16 x 16 organ picture in four quadrants (file rows count from the top):
// opaque white and opaque black above, fully clear (with a loud red that must
// never show) and half-clear white below.
unsigned organQuadrants(int x, int y) {
    const bool right = x >= 8;
    if (y < 8) {
        return right ? 0x000000ffu : 0xffffffffu;
    }
    return right ? 0xffffff80u : 0xff000000u;
}

// Where a point of a sprite lands: the sprite is turned by `degrees` about
// (ax, ay), scaled by `scale` and moved `standOff` sprite units along its y
// axis; (u, v) is the point on the unit square, -0.5..0.5, v upwards.
struct WorldPoint {
    double x = 0.0;
    double y = 0.0;
};
WorldPoint spritePoint(double ax, double ay, double degrees, double scale, double standOff, double u, double v) {
    const double r = degrees * pi / 180.0;
    const double lx = u * scale;
    const double ly = (v + standOff) * scale;
    return WorldPoint{ax + std::cos(r) * lx - std::sin(r) * ly, ay + std::sin(r) * lx + std::cos(r) * ly};
}

class FlowerPicturesTest : public ::testing::Test {
protected:
    // The window shows x -12..12, y -4..14: 33 1/3 pixels to a unit.
    static constexpr double left = -12.0;
    static constexpr double right = 12.0;
    static constexpr double bottom = -4.0;
    static constexpr double top = 14.0;

    void SetUp() override { viewWorld(left, right, bottom, top); }

    // The organ pictures made from one organ file drawn as `picture`; every
    // other organ picture is clear, so nothing else shows.
    void organsFrom(const char* file, const PngFixture& picture) {
        static const PngFixture clear = rgbaPicture(16, 16, [](int, int) { return 0xff000000u; });
        remakeOrgansFrom(folder, {{file, &picture}}, clear);
    }

    static int pixelX(double x) { return int(std::lround((x - left) / (right - left) * glTestWidth)); }
    static int pixelY(double y) { return int(std::lround((y - bottom) / (top - bottom) * glTestHeight)); }
    static Rgba colourAt(const WorldPoint& p) { return pixelAt(pixelX(p.x), pixelY(p.y)); }

    // A flower on one vertical piece from (0, 0) to (0, 10), no sway.
    static void plant(Flower& flower, float pistilSize, float leafSize, float petalSize) {
        flower.stem.setWidth(0.6f);
        flower.stem.addSegment(StemSegment::between(0.0f, 0.0f, 0.0f, 10.0f));
        Traits t;
        const float pistil[3] = {1.0f, 1.0f, 0.0f};
        const float leaf[3] = {1.0f, 0.5f, 0.0f};
        const float petal[3] = {1.0f, 0.0f, 1.0f};
        for (int c = 0; c < 3; ++c) {
            t.pistilColor[c] = pistil[c];
            t.leafColor[c] = leaf[c];
            t.petalColor[c] = petal[c];
        }
        flower.setTraits(t);
        flower.setPistilSize(pistilSize);
        flower.setLeafSize(leafSize);
        flower.setPetalSize(petalSize);
    }

    std::string folder = makeTempFolder();
};

TEST_F(FlowerPicturesTest, OrgansShowTheirPicturesBlendedAndClearWhereThePictureIsClear) {
    // Each organ alone, the others left unmade: where its quadrants land,
    // and the tint it is drawn in.
    struct Case {
        const char* organ;
        const char* file;
        float pistilSize, leafSize, petalSize;
        double ax, ay, degrees, scale, standOff;
        Rgba tint;
        bool alone;  // nothing else drawn under its lower quadrants
    };
    const Case cases[] = {
        // The pistil, centred on the tip and not turned.
        {"pistil", "pistil.png", 1.0f, 0.0f, 0.0f, 0.0, 10.0, 0.0, 4.9, 0.0, Rgba{255, 255, 0, 255}, true},
        // The first leaf (the second stays hidden), to the left of the stem's foot.
        {"leaf", "leaf.png", 0.52f, 1.0f, 0.0f, 0.0, 0.0, 90.0, 3.5, 0.5, Rgba{255, 128, 0, 255}, true},
        // The last petal of the ring, drawn over the others; its neighbours
        // lie under its inner half.
        {"petal", "petal.png", 0.0f, 0.0f, 1.0f, 0.0, 10.0, 420.0, 4.2, 0.8, Rgba{255, 0, 255, 255}, false},
    };
    const Rgba background{0, 0, 255, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.organ);
        organsFrom(c.file, rgbaPicture(16, 16, organQuadrants));
        Flower flower;
        plant(flower, c.pistilSize, c.leafSize, c.petalSize);
        clearTo(0.0f, 0.0f, 1.0f);
        drawAlone(flower);

        auto at = [&](double u, double v) { return spritePoint(c.ax, c.ay, c.degrees, c.scale, c.standOff, u, v); };
        const Rgba white = colourAt(at(-0.25, 0.25));
        const Rgba black = colourAt(at(0.25, 0.25));
        // Textured: the picture's white takes the tint, its black stays black.
        EXPECT_TRUE(near(white, c.tint, 2)) << white.r << " " << white.g << " " << white.b;
        EXPECT_TRUE(near(black, Rgba{0, 0, 0, 255}, 2)) << black.r << " " << black.g << " " << black.b;
        if (!c.alone) {
            continue;
        }
        const Rgba clear = colourAt(at(-0.25, -0.25));
        const Rgba half = colourAt(at(0.25, -0.25));
        // Blended: half the tint over half the background.
        const Rgba mixed{(c.tint.r + background.r + 1) / 2, (c.tint.g + background.g + 1) / 2,
                         (c.tint.b + background.b + 1) / 2, 255};
        EXPECT_TRUE(near(half, mixed, 3)) << half.r << " " << half.g << " " << half.b;
        // Clear texels leave the background's colour.
        EXPECT_TRUE(near(clear, background, 0)) << clear.r << " " << clear.g << " " << clear.b;
    }
}

TEST_F(FlowerPicturesTest, LeavesStandFurtherOffTheStemAsTheyGrow) {
    // The first leaf alone, an opaque square: its centre lies 1.75 x leafSize^2
    // to the left of its anchor at the stem's foot, its side is 3.5 x leafSize.
    organsFrom("leaf.png", solidPicture(16, 16, 0xffffffffu));
    for (float leafSize : {0.5f, 1.0f, 1.5f, 2.0f}) {
        SCOPED_TRACE(leafSize);
        Flower flower;
        plant(flower, 0.52f, leafSize, 0.0f);
        clearTo(0.0f, 0.0f, 1.0f);
        drawAlone(flower);

        std::vector<unsigned char> frame(std::size_t(glTestWidth) * glTestHeight * 4, 0);
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, glTestWidth, glTestHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
        int minX = glTestWidth, maxX = -1, minY = glTestHeight, maxY = -1;
        for (int y = 0; y < glTestHeight; ++y) {
            for (int x = 0; x < glTestWidth; ++x) {
                const unsigned char* p = &frame[(std::size_t(y) * glTestWidth + std::size_t(x)) * 4];
                if (p[0] > 200 && p[1] > 100 && p[1] < 160 && p[2] < 60) {  // the leaf's orange
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
            }
        }
        ASSERT_GE(maxX, 0) << "no leaf drawn";
        const double unitsPerPixel = (right - left) / glTestWidth;
        const double centreX = left + (minX + maxX + 1) * 0.5 * unitsPerPixel;
        const double centreY = bottom + (minY + maxY + 1) * 0.5 * unitsPerPixel;
        const double side = (maxX - minX + 1) * unitsPerPixel;
        EXPECT_NEAR(centreX, -1.75 * leafSize * leafSize, 2 * unitsPerPixel);
        EXPECT_NEAR(centreY, 0.0, 2 * unitsPerPixel);
        // The outermost half texel fades into the clamped edge.
        EXPECT_NEAR(side, 3.5 * leafSize, 3.5 * leafSize / 16.0 + 2 * unitsPerPixel);
    }
}

}  // namespace
