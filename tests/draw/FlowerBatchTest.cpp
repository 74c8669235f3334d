// The flower batch, the one piece of code that draws stems and organs: the
// triangles it hands to OpenGL and the pixels they make.
#include "draw/FlowerBatch.h"

#include "draw/GardenPainter.h"
#include "draw/OrganAtlas.h"
#include "draw/PictureSides.h"
#include "draw/Sprite.h"
#include "draw/SpriteStates.h"
#include "garden/Flower.h"
#include "garden/GardenHooks.h"
#include "support/GlTestMain.h"
#include "tests/support/GameFolder.h"
#include "tests/support/GlProbe.h"
#include "tests/support/PngFixture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The batch's triangles, seen through feedback.
std::vector<FeedbackItem> trianglesOf(const FlowerBatch& batch) {
    const std::vector<FeedbackItem> items = captureFeedback([&] {
        const SpriteStates states;
        batch.draw();
    });
    for (const FeedbackItem& item : items) {
        EXPECT_EQ(item.token, GLenum(GL_POLYGON_TOKEN));
        EXPECT_EQ(item.vertices.size(), 3u);
    }
    return items;
}

// A stem through the points, in order.
Stem stemThrough(const std::vector<std::pair<float, float>>& points, float width) {
    Stem stem;
    stem.setWidth(width);
    stem.addSegment(StemSegment::between(points[0].first, points[0].second, points[1].first, points[1].second));
    for (std::size_t i = 2; i < points.size(); ++i) {
        stem.addPoint(points[i].first, points[i].second);
    }
    return stem;
}

std::vector<FeedbackItem> stemTriangles(const Stem& stem) {
    FlowerBatch batch;
    batch.addStem(stem);
    return trianglesOf(batch);
}

class StemStripTest : public ::testing::Test {
protected:
    void SetUp() override {
        viewWorld(-40.0, 40.0, -30.0, 30.0);
        InGameFolder inGame;
        remakeOrganPictures();
    }
};

TEST_F(StemStripTest, AStraightPieceIsAGreenStripOfItsWidthOnOpaqueWhite) {
    const std::vector<FeedbackItem> triangles = stemTriangles(stemThrough({{0.0f, 0.0f}, {0.0f, 10.0f}}, 1.0f));
    unsigned white = 0;
    float whiteS = 0.0f;
    float whiteT = 0.0f;
    ASSERT_TRUE(organWhite(white, whiteS, whiteT));
    const TextureLevel atlas = readTexture(white, 0);
    EXPECT_TRUE(near(atlas.at(int(whiteS * float(atlas.width)), int(whiteT * float(atlas.height))),
                     Rgba{255, 255, 255, 255}, 0));
    // Corners (0.5, 0), (0.5, 10), (-0.5, 10), (-0.5, 0): counter-clockwise,
    // so the area comes out positive.
    double area = 0.0;
    for (const FeedbackItem& p : triangles) {
        area += signedArea(p);
        for (const FeedbackVertex& v : p.vertices) {
            EXPECT_NEAR(std::abs(v.x), 0.5, 1e-3);
            EXPECT_TRUE(std::abs(v.y) < 1e-3 || std::abs(v.y - 10.0) < 1e-3) << v.y;
            EXPECT_FLOAT_EQ(v.color[0], 0.0f);
            EXPECT_FLOAT_EQ(v.color[1], 1.0f);
            EXPECT_FLOAT_EQ(v.color[2], 0.0f);
            EXPECT_FLOAT_EQ(v.color[3], 1.0f);
            EXPECT_FLOAT_EQ(v.texture[0], whiteS);
            EXPECT_FLOAT_EQ(v.texture[1], whiteT);
        }
    }
    EXPECT_NEAR(area, 10.0, 1e-2);
}

TEST_F(StemStripTest, TwoTrianglesPerPieceAndOnePerBend) {
    struct Case {
        std::vector<std::pair<float, float>> points;
        int triangles;
        int vertices;  // four a piece, shared by its triangles and the bends
    };
    const Case cases[] = {
        {{{0.0f, 0.0f}, {0.0f, 10.0f}}, 2, 4},
        // A straight joint needs nothing.
        {{{0.0f, 0.0f}, {0.0f, 5.0f}, {0.0f, 10.0f}}, 4, 8},
        {{{0.0f, 0.0f}, {0.0f, 4.0f}, {3.0f, 8.0f}, {3.0f, 12.0f}, {-2.0f, 14.0f}}, 11, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.triangles);
        FlowerBatch batch;
        batch.addStem(stemThrough(c.points, 0.8f));
        EXPECT_EQ(int(trianglesOf(batch).size()), c.triangles);
        EXPECT_EQ(batch.triangleCount(), c.triangles);
        EXPECT_EQ(batch.vertexCount(), c.vertices);
    }
    // A stem without pieces adds nothing.
    Stem empty;
    empty.setWidth(1.0f);
    FlowerBatch batch;
    batch.addStem(empty);
    EXPECT_TRUE(batch.empty());
}

TEST_F(StemStripTest, ABendIsFilledOnItsOuterSideWhicheverWayItTurns) {
    // Right-angle bends at (0, 5), width 1, seen at 200 pixels a unit. The
    // pieces leave a wedge open on the side the stem turns away from; the
    // bend's one triangle fills it up to the line between the two outer
    // corners, and no further.
    struct Case {
        float toX;    // the second piece goes from (0, 5) to (toX, 5)
        float outer;  // the sign of x on the bend's outer side
    };
    for (const Case& c : {Case{5.0f, -1.0f}, Case{-5.0f, 1.0f}}) {
        SCOPED_TRACE(c.toX);
        viewWorld(-2.0, 2.0, 3.5, 6.5);
        clearTo(0.0f, 0.0f, 0.0f);
        FlowerBatch batch;
        batch.addStem(stemThrough({{0.0f, 0.0f}, {0.0f, 5.0f}, {c.toX, 5.0f}}, 1.0f));
        EXPECT_EQ(batch.triangleCount(), 5);
        {
            const SpriteStates states;
            batch.draw();
        }
        auto pixelOf = [](float x, float y) { return pixelAt(int((x + 2.0f) * 200.0f), int((y - 3.5f) * 200.0f)); };
        EXPECT_TRUE(near(pixelOf(0.15f * c.outer, 5.15f), Rgba{0, 255, 0, 255}, 0));
        EXPECT_TRUE(near(pixelOf(0.4f * c.outer, 5.4f), Rgba{0, 0, 0, 255}, 0));
        // The inner side was covered by the pieces already.
        EXPECT_TRUE(near(pixelOf(-0.3f * c.outer, 4.8f), Rgba{0, 255, 0, 255}, 0));
    }
}

// Organs: each drawn from its atlas entry on the square a placement gives.

Rgba opaque(unsigned rgb) { return Rgba{int(rgb >> 16), int((rgb >> 8) & 0xff), int(rgb & 0xff), 255}; }

// An organ on the unit square of the current modelview, in colour (r, g, b).
void drawOrgan(OrganLayout::Kind kind, int shape, float r, float g, float b) {
    OrganLayout::Placement p;
    p.kind = kind;
    p.shape = shape;
    p.color[0] = r;
    p.color[1] = g;
    p.color[2] = b;
    FlowerBatch batch;
    batch.addOrgan(p);
    const SpriteStates states;
    batch.draw();
}

// The bounding box of an organ's triangles, in units of its square.
struct Box {
    double left = 1e9;
    double right = -1e9;
    double bottom = 1e9;
    double top = -1e9;
    int triangles = 0;
};

Box drawnBox(OrganLayout::Kind kind, int shape) {
    Box box;
    const std::vector<FeedbackItem> items = captureFeedback([&] {
        glPushMatrix();
        {
            glTranslatef(400.0f, 300.0f, 0.0f);
            glScalef(100.0f, 100.0f, 1.0f);
            drawOrgan(kind, shape, 1.0f, 1.0f, 1.0f);
        }
        glPopMatrix();
    });
    for (const FeedbackItem& item : items) {
        ++box.triangles;
        for (const FeedbackVertex& v : item.vertices) {
            box.left = std::min(box.left, (v.x - 400.0) / 100.0);
            box.right = std::max(box.right, (v.x - 400.0) / 100.0);
            box.bottom = std::min(box.bottom, (v.y - 300.0) / 100.0);
            box.top = std::max(box.top, (v.y - 300.0) / 100.0);
        }
    }
    return box;
}

// The colour an organ shows in the middle of a 100-pixel square, over black.
Rgba centreOf(OrganLayout::Kind kind, int shape) {
    clearTo(0.0f, 0.0f, 0.0f);
    glPushMatrix();
    {
        glTranslatef(400.0f, 300.0f, 0.0f);
        glScalef(100.0f, 100.0f, 1.0f);
        drawOrgan(kind, shape, 1.0f, 1.0f, 1.0f);
    }
    glPopMatrix();
    return pixelAt(400, 300);
}

// The organ pictures around the one a test looks at: the atlas neighbours
// whose leaks would show.
const PngFixture& loudMagenta() {
    static const PngFixture loud = solidPicture(16, 16, 0xff00ffffu);
    return loud;
}

// An 8 x 8 block of half-transparent shades at texels 13..20 (columns) and
// 11..18 (rows, from the top) of a 40 x 24 picture; the clear texels around
// it carry a loud colour so that a leak of it shows.
unsigned blockInClearSurround(int x, int y) {
    if (x < 13 || x > 20 || y < 11 || y > 18) {
        return 0xff00ff00u;
    }
    const unsigned shade = unsigned(40 + 25 * (x - 13));
    const unsigned alpha = unsigned(60 + 24 * (y - 11));
    return (shade << 24) | ((255 - shade) << 16) | (unsigned(y * 12) << 8) | alpha;
}

// Opaque white and black columns a texel wide: the thin lines that shimmer
// when a picture drawn small samples its full-size texels.
unsigned fineStripes(int x, int) { return x % 2 == 0 ? 0xffffffffu : 0x000000ffu; }

unsigned allClear(int, int) { return 0xffffff00u; }

class OrganDrawingTest : public ::testing::Test {
protected:
    void SetUp() override { viewWorld(0.0, 800.0, 0.0, 600.0); }
    std::string folder = makeTempFolder();
};

TEST_F(OrganDrawingTest, AnOrganDrawsOnlyWhereItsPictureShowsAndAsASpriteOfItsOwnWould) {
    const PngFixture block = rgbaPicture(40, 24, blockInClearSurround);
    const PngFixture edges = rgbaPicture(8, 8, quadrantColour);
    remakeOrgansFrom(folder, {{"leaf2.png", &block}, {"petal.png", &edges}}, loudMagenta());

    // The deepest level sampled averages 8 x 8 texels, and filtering blends
    // each such block into points 4 texels beyond it: the shades at texels
    // 13..20 reach texels 4..27 (s from 4/40 to 28/40), rows 11..18 reach
    // rows 4..27, cut at the picture's last row (t from 4/24 to 24/24, t = 0
    // along the square's top edge).
    const Box box = drawnBox(OrganLayout::Leaf, 1);
    EXPECT_EQ(box.triangles, 2) << "one quad";
    EXPECT_NEAR(box.left, 4.0 / 40.0 - 0.5, 1e-4);
    EXPECT_NEAR(box.right, 28.0 / 40.0 - 0.5, 1e-4);
    EXPECT_NEAR(box.top, 0.5 - 4.0 / 24.0, 1e-4);
    EXPECT_NEAR(box.bottom, 0.5 - 24.0 / 24.0, 1e-4);

    // The same pixels as the picture in a texture of its own, magnified and
    // turned: the organs' shared texture lets nothing of its neighbours in,
    // also where a picture shows up to its edges. (Drawn smaller than its
    // picture an organ samples an averaged level instead: see below.)
    struct Placement {
        float size;  // pixels
        float degrees;
    };
    struct Organ {
        OrganLayout::Kind kind;
        int shape;
        const char* file;
    };
    for (const Organ& organ : {Organ{OrganLayout::Leaf, 1, "leaf2.png"}, Organ{OrganLayout::Petal, 0, "petal.png"}}) {
        SCOPED_TRACE(organ.file);
        int whole = -1;
        makeSprite(whole, (folder + "/images/" + organ.file).c_str(), organPictureSide);
        for (const Placement& p : {Placement{317.0f, 0.0f}, Placement{45.5f, 0.0f}, Placement{41.3f, 17.0f},
                                   Placement{130.0f, 213.0f}, Placement{63.7f, 301.5f}}) {
            SCOPED_TRACE(::testing::Message() << p.size << " px turned " << p.degrees);
            std::vector<unsigned char> shown[2];
            for (int which = 0; which < 2; ++which) {
                clearTo(0.1f, 0.3f, 0.5f);
                glPushMatrix();
                {
                    glTranslatef(401.3f, 299.6f, 0.0f);
                    glRotatef(p.degrees, 0.0f, 0.0f, 1.0f);
                    glScalef(p.size, p.size, 1.0f);
                    if (which == 0) {
                        const SpriteStates states;
                        glColor4f(0.9f, 0.8f, 1.0f, 1.0f);
                        glCallList(GLuint(whole));
                    } else {
                        drawOrgan(organ.kind, organ.shape, 0.9f, 0.8f, 1.0f);
                    }
                }
                glPopMatrix();
                shown[which] = windowPixels();
            }
            int worst = 0;
            for (std::size_t i = 0; i < shown[0].size(); ++i) {
                worst = std::max(worst, std::abs(int(shown[0][i]) - int(shown[1][i])));
            }
            EXPECT_LE(worst, 1);
        }
        releaseSprite(whole);
    }
}

TEST_F(OrganDrawingTest, AnOrganDrawnSmallShowsItsFineLinesAveragedAndNothingOfItsNeighbours) {
    const PngFixture stripes = rgbaPicture(64, 64, fineStripes);
    remakeOrgansFrom(folder, {{"petal2.png", &stripes}}, loudMagenta());
    constexpr double pi = 3.14159265358979323846;
    struct Placement {
        float size;  // pixels, 64 texels across
        float degrees;
    };
    for (const Placement& p : {Placement{30.0f, 0.0f}, Placement{17.3f, 0.0f}, Placement{17.3f, 33.0f},
                               Placement{9.1f, 0.0f}, Placement{5.2f, 71.0f}}) {
        SCOPED_TRACE(::testing::Message() << p.size << " px turned " << p.degrees);
        clearTo(0.5f, 0.5f, 0.5f);
        glPushMatrix();
        {
            glTranslatef(401.3f, 299.6f, 0.0f);
            glRotatef(p.degrees, 0.0f, 0.0f, 1.0f);
            glScalef(p.size, p.size, 1.0f);
            drawOrgan(OrganLayout::Petal, 1, 1.0f, 1.0f, 1.0f);
        }
        glPopMatrix();
        const std::vector<unsigned char> shown = windowPixels();
        // Away from the square's edges by the deepest level's reach (half of
        // one of its 8-texel blocks) and a pixel, every pixel is the lines'
        // mean; everywhere the grey of the lines over grey, and no magenta.
        const double turn = double(p.degrees) * pi / 180.0;
        const double margin = 4.0 / 64.0 + 1.0 / double(p.size);
        int inside = 0;
        int worstInside = 0;
        int worstTint = 0;
        for (int y = 270; y < 330; ++y) {
            for (int x = 370; x < 430; ++x) {
                const unsigned char* pixel = &shown[(std::size_t(y) * glTestWidth + std::size_t(x)) * 4];
                worstTint = std::max({worstTint, std::abs(pixel[0] - pixel[1]), std::abs(pixel[2] - pixel[1])});
                const double dx = x + 0.5 - 401.3;
                const double dy = y + 0.5 - 299.6;
                const double u = (std::cos(turn) * dx + std::sin(turn) * dy) / double(p.size);
                const double v = (std::cos(turn) * dy - std::sin(turn) * dx) / double(p.size);
                if (std::abs(u) < 0.5 - margin && std::abs(v) < 0.5 - margin) {
                    ++inside;
                    worstInside = std::max(worstInside, std::abs(int(pixel[1]) - 128));
                }
            }
        }
        EXPECT_GT(inside, 0);
        EXPECT_LE(worstInside, 2) << "the lines alias";
        EXPECT_LE(worstTint, 1) << "a neighbour shows";
    }
}

TEST_F(OrganDrawingTest, EveryLevelSampledKeepsEachPictureApartFromItsNeighbours) {
    // Nine solid pictures, of sides that fill no whole number of the deepest
    // level's blocks and of colours that any mixing would change.
    struct Solid {
        const char* file;
        int width;
        int height;
        unsigned rgba;
    };
    const Solid solids[] = {
        {"pistil.png", 13, 7, 0xff0000ffu}, {"pistil2.png", 128, 128, 0x00ff00ffu}, {"pistil3.png", 1, 1, 0x0000ffffu},
        {"leaf.png", 20, 16, 0xffff00ffu},  {"leaf2.png", 33, 65, 0x00ffff80u},     {"leaf3.png", 100, 3, 0xff00ffffu},
        {"petal.png", 9, 9, 0x000000ffu},   {"petal2.png", 64, 64, 0x80808040u},    {"petal3.png", 47, 29, 0x40c0a0ffu},
    };
    std::vector<PngFixture> pictures;
    for (const Solid& solid : solids) {
        pictures.push_back(solidPicture(solid.width, solid.height, solid.rgba));
    }
    std::vector<OrganFile> files;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        files.push_back({solids[i].file, &pictures[i]});
    }
    remakeOrgansFrom(folder, files, loudMagenta());

    unsigned atlas = 0;
    float whiteS = 0.0f;
    float whiteT = 0.0f;
    ASSERT_TRUE(organWhite(atlas, whiteS, whiteT));
    GLint deepest = -1;
    glBindTexture(GL_TEXTURE_2D, atlas);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &deepest);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(deepest, OrganAtlas::deepestLevel) << "no deeper level, which would mix pictures, is sampled";

    // The texels linear filtering at a level reads for the points from
    // `from` to `to` (texture coordinates), a tie taken inwards.
    struct Span {
        int first = 0;
        int last = 0;
    };
    const auto reach = [](float from, float to, int side) {
        return Span{std::max(0, int(std::floor(from * float(side) - 0.5f + 1e-3f))),
                    std::min(side - 1, int(std::floor(to * float(side) - 0.5f - 1e-3f)) + 1)};
    };
    const TextureLevel whole = readTexture(atlas, 0);
    for (int level = 0; level <= OrganAtlas::deepestLevel; ++level) {
        SCOPED_TRACE(::testing::Message() << "level " << level);
        const TextureLevel texels = readTexture(atlas, level);
        ASSERT_EQ(texels.width, std::max(1, whole.width >> level)) << "the level is there";
        ASSERT_EQ(texels.height, std::max(1, whole.height >> level));
        // What each point of a picture reads is its own colour alone.
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const OrganPicture* p = organPicture(OrganLayout::Kind(i / organShapeCount), int(i % organShapeCount));
            ASSERT_NE(p, nullptr);
            const unsigned c = solids[i].rgba;
            const Rgba want{int(c >> 24), int((c >> 16) & 0xff), int((c >> 8) & 0xff), int(c & 0xff)};
            const Span across = reach(p->left, p->right, texels.width);
            const Span down = reach(p->top, p->bottom, texels.height);
            int mixed = 0;
            for (int y = down.first; y <= down.last; ++y) {
                for (int x = across.first; x <= across.last; ++x) {
                    mixed += near(texels.at(x, y), want, 0) ? 0 : 1;
                }
            }
            EXPECT_EQ(mixed, 0) << solids[i].file;
        }
        // And the stems' point reads opaque white.
        const Span across = reach(whiteS, whiteS, texels.width);
        const Span down = reach(whiteT, whiteT, texels.height);
        for (int y = down.first; y <= down.last; ++y) {
            for (int x = across.first; x <= across.last; ++x) {
                EXPECT_TRUE(near(texels.at(x, y), Rgba{255, 255, 255, 255}, 0)) << x << "," << y;
            }
        }
    }
}

TEST_F(OrganDrawingTest, AnOrganOfNothingDrawsNothingAndOfNoFileAPlainSquare) {
    const PngFixture clear = rgbaPicture(8, 8, allClear);
    const PngFixture opaqueSquare = solidPicture(8, 8, 0x336699ffu);
    remakeOrgansFrom(folder, {{"pistil.png", &clear}, {"pistil2.png", nullptr}, {"pistil3.png", &opaqueSquare}},
                     loudMagenta());
    struct Case {
        int shape;
        int triangles;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 2}, Case{2, 2}}) {
        SCOPED_TRACE(c.shape);
        const Box box = drawnBox(OrganLayout::Pistil, c.shape);
        EXPECT_EQ(box.triangles, c.triangles);
        if (c.triangles > 0) {
            EXPECT_NEAR(box.right - box.left, 1.0, 1e-4);
            EXPECT_NEAR(box.top - box.bottom, 1.0, 1e-4);
        }
    }
    // A shape outside the table draws nothing rather than a neighbour.
    EXPECT_EQ(drawnBox(OrganLayout::Pistil, organShapeCount).triangles, 0);
    EXPECT_EQ(drawnBox(OrganLayout::Pistil, -1).triangles, 0);

    // No file: the plain square in the organ's colour.
    clearTo(0.0f, 0.0f, 0.0f);
    glPushMatrix();
    {
        glTranslatef(400.0f, 300.0f, 0.0f);
        glScalef(100.0f, 100.0f, 1.0f);
        drawOrgan(OrganLayout::Pistil, 1, 0.8f, 0.6f, 0.2f);
    }
    glPopMatrix();
    EXPECT_TRUE(near(pixelAt(400, 300), Rgba{204, 153, 51, 255}, 1));
    EXPECT_TRUE(near(pixelAt(449, 349), Rgba{204, 153, 51, 255}, 1));

    // A file that changes is looked at afresh at the next remake.
    remakeOrgansFrom(folder, {{"pistil.png", &opaqueSquare}}, loudMagenta());
    const Box box = drawnBox(OrganLayout::Pistil, 0);
    EXPECT_EQ(box.triangles, 2);
    EXPECT_NEAR(box.right - box.left, 1.0, 1e-4);
}

TEST_F(OrganDrawingTest, OrganPicturesAreRemadeFromTheirFilesInOneTextureWithoutGrowing) {
    InGameFolder inGame;
    remakeOrganPictures();
    const int textures = liveTextures();
    remakeOrganPictures();
    EXPECT_EQ(liveTextures(), textures) << "the old atlas is given back";

    struct Entry {
        OrganLayout::Kind kind;
        int shape;
        const char* file;
    };
    const Entry entries[] = {
        {OrganLayout::Pistil, 0, "pistil.png"},  {OrganLayout::Pistil, 1, "pistil2.png"},
        {OrganLayout::Pistil, 2, "pistil3.png"}, {OrganLayout::Leaf, 0, "leaf.png"},
        {OrganLayout::Leaf, 1, "leaf2.png"},     {OrganLayout::Leaf, 2, "leaf3.png"},
        {OrganLayout::Petal, 0, "petal.png"},    {OrganLayout::Petal, 1, "petal2.png"},
        {OrganLayout::Petal, 2, "petal3.png"},
    };
    std::set<unsigned> distinct;
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.file);
        const OrganPicture* picture = organPicture(e.kind, e.shape);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(glIsTexture(picture->texture));
        EXPECT_TRUE(near(centreOf(e.kind, e.shape), opaque(gamePictureColour(e.file)), 2));
        distinct.insert(picture->texture);
    }
    EXPECT_EQ(distinct.size(), 1u) << "the nine pictures share one texture";
}

TEST_F(OrganDrawingTest, APlantingReadsTheOrganPicturesAnewThroughTheHook) {
    // Told apart by what they show, not by the names the driver hands out.
    const PngFixture red = solidPicture(16, 16, 0xff0000ffu);
    const PngFixture blue = solidPicture(16, 16, 0x0000ffffu);
    remakeOrgansFrom(folder, {{"pistil.png", &red}}, loudMagenta());
    EXPECT_TRUE(near(centreOf(OrganLayout::Pistil, 0), Rgba{255, 0, 0, 255}, 1));
    ASSERT_TRUE(writePng(folder + "/images/pistil.png", blue));

    GardenPainter::installHooks();
    char previous[4096] = {};
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    const int textures = liveTextures();
    Flower planted;
    planted.reset();
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_EQ(liveTextures(), textures);
    EXPECT_TRUE(near(centreOf(OrganLayout::Pistil, 0), Rgba{0, 0, 255, 255}, 1));
}

}  // namespace
