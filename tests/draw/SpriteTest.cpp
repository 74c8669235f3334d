#include "draw/Sprite.h"

#include "draw/GameFolder.h"
#include "draw/GlProbe.h"
#include "draw/PictureSides.h"
#include "draw/PngFixture.h"
#include "draw/PngTexture.h"
#include "garden/Flower.h"
#include "garden/Seed.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace {

// Longest side the test pictures load at, texels: more than any of them has.
constexpr unsigned largeSide = 2048;

void spriteStatesOn() {
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
}

void spriteStatesOff() {
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_TEXTURE_2D);
}

// Draws a sprite the way the game does, centred on (x, y), w x h pixels.
void drawSprite(int sprite, float x, float y, float w, float h, float r, float g, float b) {
    spriteStatesOn();
    glPushMatrix();
        glTranslatef(x, y, 0.0f);
        glColor4f(r, g, b, 1.0f);
        glScalef(w, h, 1.0f);
        glCallList(GLuint(sprite));
    glPopMatrix();
    spriteStatesOff();
}

// The colour a sprite shows in the middle of a 100-pixel square.
Rgba centreOf(int sprite) {
    clearTo(0.0f, 0.0f, 0.0f);
    drawSprite(sprite, 400.0f, 300.0f, 100.0f, 100.0f, 1.0f, 1.0f, 1.0f);
    return pixelAt(400, 300);
}

Rgba opaque(unsigned rgb) {
    return Rgba{int(rgb >> 16), int((rgb >> 8) & 0xff), int(rgb & 0xff), 255};
}

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override { viewWorld(0.0, 800.0, 0.0, 600.0); }
    std::string folder = makeTempFolder();
};

unsigned quadrants(int x, int y) {
    const bool right = x >= 4;
    const bool top = y < 4;  // file rows count from the top
    if (top) {
        return right ? 0x00ff00ffu : 0xff0000ffu;
    }
    return right ? 0xffff00ffu : 0x0000ffffu;
}

TEST_F(SpriteTest, CoversExactlyItsRectangleWithThePictureUpright) {
    ASSERT_TRUE(writePng(folder + "/q.png", rgbaPicture(8, 8, quadrants)));
    int sprite = -1;
    int texture = -1;
    makeSprite(sprite, texture, (folder + "/q.png").c_str(), largeSide);
    ASSERT_GE(sprite, 0);
    ASSERT_GT(texture, 0);

    clearTo(0.0f, 0.0f, 0.0f);
    drawSprite(sprite, 200.0f, 300.0f, 160.0f, 120.0f, 1.0f, 1.0f, 1.0f);  // x 120..280, y 240..360
    EXPECT_TRUE(near(pixelAt(160, 330), Rgba{255, 0, 0, 255}, 2)) << "top left";
    EXPECT_TRUE(near(pixelAt(240, 330), Rgba{0, 255, 0, 255}, 2)) << "top right";
    EXPECT_TRUE(near(pixelAt(160, 270), Rgba{0, 0, 255, 255}, 2)) << "bottom left";
    EXPECT_TRUE(near(pixelAt(240, 270), Rgba{255, 255, 0, 255}, 2)) << "bottom right";

    const Rgba background{0, 0, 0, 255};
    const int inside[][2] = {{120, 300}, {279, 300}, {200, 240}, {200, 359}};
    const int outside[][2] = {{119, 300}, {280, 300}, {200, 239}, {200, 360}};
    for (const auto& p : inside) {
        EXPECT_FALSE(near(pixelAt(p[0], p[1]), background, 0)) << p[0] << "," << p[1];
    }
    for (const auto& p : outside) {
        EXPECT_TRUE(near(pixelAt(p[0], p[1]), background, 0)) << p[0] << "," << p[1];
    }
    releaseSprite(sprite);
}

// Draws a sprite over the whole window, as the title and game-over screens
// draw their opaque pictures: texturing alone.
void drawFullView(int sprite) {
    clearTo(0.0f, 0.0f, 0.0f);
    glEnable(GL_TEXTURE_2D);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glPushMatrix();
            glTranslatef(400.0f, 300.0f, 0.0f);
            glScalef(800.0f, 600.0f, 1.0f);
            glCallList(GLuint(sprite));
        glPopMatrix();
    glDisable(GL_TEXTURE_2D);
}

// A 4 x 3 grid of cells, each of its own colour; column and row from the
// cell's place, row 0 at the top.
unsigned gridColour(int column, int row) {
    return (unsigned(40 + 60 * column) << 24) | (unsigned(30 + 90 * row) << 16) |
           (unsigned(240 - 25 * (column + 2 * row)) << 8) | 0xffu;
}

TEST_F(SpriteTest, ShowsFullViewPicturesMadeForLargeScreens) {
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        static int cellWidth = 0;
        static int cellHeight = 0;
        cellWidth = width / 4;
        cellHeight = height / 3;
        ASSERT_TRUE(writePng(folder + "/screen.png", rgbaPicture(width, height, [](int x, int y) {
                                 return gridColour(x / cellWidth, y / cellHeight);
                             })));
        int sprite = -1;
        int texture = -1;
        makeSprite(sprite, texture, (folder + "/screen.png").c_str(), largeSide);
        ASSERT_GT(texture, 0) << "the picture is taken";

        drawFullView(sprite);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 4; ++column) {
                const unsigned want = gridColour(column, row);
                // The cell's middle, in window pixels from the bottom left.
                const int x = column * 200 + 100;
                const int y = 600 - (row * 200 + 100);
                EXPECT_TRUE(near(pixelAt(x, y), opaque(want >> 8), 1)) << "cell " << column << "," << row;
            }
        }
        releaseSprite(sprite);
    }
}

// Top half one colour, bottom half another, edges included.
unsigned topAndBottom(int, int y) {
    return y < 6 ? 0xc89664ffu : 0x3c78b4ffu;
}
unsigned topAndBottomLarge(int, int y) {
    return y < 256 ? 0xc89664ffu : 0x3c78b4ffu;
}

TEST_F(SpriteTest, AFullViewPictureShowsItsOwnColoursAtItsEdges) {
    // Stretched far, and at the game's own size for such pictures.
    const std::pair<std::pair<int, int>, unsigned (*)(int, int)> pictures[] = {
        {{16, 12}, topAndBottom}, {{1024, 512}, topAndBottomLarge}};
    const Rgba top = opaque(0xc89664u);
    const Rgba bottom = opaque(0x3c78b4u);
    for (const auto& [size, colourOf] : pictures) {
        SCOPED_TRACE(std::to_string(size.first) + " x " + std::to_string(size.second));
        ASSERT_TRUE(writePng(folder + "/edges.png", rgbaPicture(size.first, size.second, colourOf)));
        int sprite = -1;
        int texture = -1;
        makeSprite(sprite, texture, (folder + "/edges.png").c_str(), largeSide);
        drawFullView(sprite);
        for (int x : {0, 1, 400, 798, 799}) {
            EXPECT_TRUE(near(pixelAt(x, 599), top, 1)) << "top row, x " << x;
            EXPECT_TRUE(near(pixelAt(x, 0), bottom, 1)) << "bottom row, x " << x;
        }
        for (int y : {1, 150, 450, 598}) {
            const Rgba side = y > 300 ? top : bottom;
            EXPECT_TRUE(near(pixelAt(0, y), side, 1)) << "left column, y " << y;
            EXPECT_TRUE(near(pixelAt(799, y), side, 1)) << "right column, y " << y;
        }
        releaseSprite(sprite);
    }
}

TEST_F(SpriteTest, AMissingPictureDrawsAPlainSquareInTheCurrentColour) {
    int sprite = -1;
    int texture = -1;
    makeSprite(sprite, texture, (folder + "/none.png").c_str(), largeSide);
    EXPECT_EQ(texture, 0);
    ASSERT_GE(sprite, 0);

    clearTo(0.0f, 0.0f, 0.0f);
    drawSprite(sprite, 200.0f, 300.0f, 160.0f, 120.0f, 0.8f, 0.6f, 0.2f);
    const Rgba tint{204, 153, 51, 255};
    for (const auto& p : {std::pair{120, 240}, std::pair{279, 359}, std::pair{200, 300}}) {
        EXPECT_TRUE(near(pixelAt(p.first, p.second), tint, 1)) << p.first << "," << p.second;
    }
    EXPECT_TRUE(near(pixelAt(119, 300), Rgba{0, 0, 0, 255}, 0));
    EXPECT_TRUE(near(pixelAt(280, 300), Rgba{0, 0, 0, 255}, 0));
    releaseSprite(sprite);
}

unsigned leftHalfClear(int x, int) {
    // The clear texels carry a loud colour so that a leak of it shows.
    return x < 4 ? 0xff000000u : 0xffffffffu;
}

TEST_F(SpriteTest, ClearTexelsLeaveThePixelAndDepthBelow) {
    ASSERT_TRUE(writePng(folder + "/half.png", rgbaPicture(8, 8, leftHalfClear)));
    int sprite = -1;
    int texture = -1;
    makeSprite(sprite, texture, (folder + "/half.png").c_str(), largeSide);

    clearTo(0.0f, 0.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    drawSprite(sprite, 400.0f, 300.0f, 160.0f, 160.0f, 1.0f, 0.5f, 0.25f);  // x 320..480
    glDisable(GL_DEPTH_TEST);

    EXPECT_TRUE(near(pixelAt(350, 300), Rgba{0, 0, 255, 255}, 0)) << "clear texel";
    EXPECT_TRUE(near(pixelAt(450, 300), Rgba{255, 128, 64, 255}, 1)) << "opaque texel times colour";
    float depth[2] = {0.0f, 0.0f};
    glReadPixels(350, 300, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth[0]);
    glReadPixels(450, 300, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth[1]);
    EXPECT_FLOAT_EQ(depth[0], 1.0f);
    EXPECT_NEAR(depth[1], 0.5f, 1e-3);
    releaseSprite(sprite);
}

TEST_F(SpriteTest, AMadeSpriteIsLeftAloneAndReadsNoFile) {
    ASSERT_TRUE(writePng(folder + "/red.png", solidPicture(4, 4, 0xff0000ffu)));
    for (int made : {0, 7}) {
        SCOPED_TRACE(made);
        int sprite = made;
        int texture = -1;
        const int lists = liveLists();
        const int textures = liveTextures();
        makeSprite(sprite, texture, (folder + "/red.png").c_str(), largeSide);
        EXPECT_EQ(sprite, made);
        EXPECT_EQ(texture, -1);
        EXPECT_EQ(liveLists(), lists);
        EXPECT_EQ(liveTextures(), textures);
    }
}

TEST_F(SpriteTest, AGivenTextureIsUsedAndNoFileIsRead) {
    ASSERT_TRUE(writePng(folder + "/red.png", solidPicture(4, 4, 0xff0000ffu)));
    ASSERT_TRUE(writePng(folder + "/blue.png", solidPicture(4, 4, 0x0000ffffu)));
    const int blue = int(pngBind((folder + "/blue.png").c_str(), GL_CLAMP_TO_EDGE, GL_LINEAR, GL_LINEAR, largeSide));
    ASSERT_GT(blue, 0);

    struct Case {
        int texture;
        Rgba shown;  // drawn in white over black
    };
    for (const Case& c : {Case{blue, Rgba{0, 0, 255, 255}}, Case{0, Rgba{255, 255, 255, 255}}}) {
        SCOPED_TRACE(c.texture);
        int sprite = -1;
        int texture = c.texture;
        const int textures = liveTextures();
        makeSprite(sprite, texture, (folder + "/red.png").c_str(), largeSide);
        EXPECT_EQ(texture, c.texture);
        EXPECT_EQ(liveTextures(), textures);
        EXPECT_TRUE(near(centreOf(sprite), c.shown, 1));
        // Releasing the sprite keeps a texture it was handed.
        releaseSprite(sprite);
        EXPECT_EQ(sprite, -1);
    }
    EXPECT_TRUE(glIsTexture(GLuint(blue)));
    const GLuint name = GLuint(blue);
    glDeleteTextures(1, &name);
}

TEST_F(SpriteTest, ReleaseFreesTheListAndTheTextureMadeForIt) {
    ASSERT_TRUE(writePng(folder + "/red.png", solidPicture(4, 4, 0xff0000ffu)));
    int sprite = -1;
    int texture = -1;
    makeSprite(sprite, texture, (folder + "/red.png").c_str(), largeSide);
    const int list = sprite;
    ASSERT_TRUE(glIsList(GLuint(list)));
    ASSERT_TRUE(glIsTexture(GLuint(texture)));

    releaseSprite(sprite);
    EXPECT_EQ(sprite, -1);
    EXPECT_FALSE(glIsList(GLuint(list)));
    EXPECT_FALSE(glIsTexture(GLuint(texture)));

    const int lists = liveLists();
    releaseSprite(sprite);  // -1: nothing to do
    EXPECT_EQ(liveLists(), lists);
}

// An 8 x 8 block of half-transparent shades at texels 5..12 (columns) and
// 3..10 (rows, from the top) of a 20 x 16 picture; the clear texels around it
// carry a loud colour so that a leak of it shows.
unsigned blockInClearSurround(int x, int y) {
    if (x < 5 || x > 12 || y < 3 || y > 10) {
        return 0xff00ff00u;
    }
    const unsigned shade = unsigned(40 + 25 * (x - 5));
    const unsigned alpha = unsigned(60 + 24 * (y - 3));
    return (shade << 24) | ((255 - shade) << 16) | (unsigned(y * 20) << 8) | alpha;
}

// The bounding box of everything a list draws, in the list's own units.
struct Box {
    double left = 1e9;
    double right = -1e9;
    double bottom = 1e9;
    double top = -1e9;
    int polygons = 0;
};

Box drawnBox(int sprite) {
    Box box;
    const std::vector<FeedbackItem> items = captureFeedback([&] {
        glPushMatrix();
            glTranslatef(400.0f, 300.0f, 0.0f);
            glScalef(100.0f, 100.0f, 1.0f);
            glCallList(GLuint(sprite));
        glPopMatrix();
    });
    for (const FeedbackItem& item : items) {
        ++box.polygons;
        for (const FeedbackVertex& v : item.vertices) {
            box.left = std::min(box.left, (v.x - 400.0) / 100.0);
            box.right = std::max(box.right, (v.x - 400.0) / 100.0);
            box.bottom = std::min(box.bottom, (v.y - 300.0) / 100.0);
            box.top = std::max(box.top, (v.y - 300.0) / 100.0);
        }
    }
    return box;
}

// The whole window, read back.
std::vector<unsigned char> windowPixels() {
    std::vector<unsigned char> pixels(std::size_t(800) * 600 * 4, 0);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 800, 600, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// The organ pictures around the one a test looks at: the atlas neighbours
// whose leaks would show.
const PngFixture& loudMagenta() {
    static const PngFixture loud = solidPicture(16, 16, 0xff00ffffu);
    return loud;
}

TEST_F(SpriteTest, AnOrganDrawsOnlyWhereItsPictureShowsAndAsASpriteOfItsOwnWould) {
    const PngFixture block = rgbaPicture(20, 16, blockInClearSurround);
    const PngFixture edges = rgbaPicture(8, 8, quadrants);
    remakeOrgansFrom(folder, {{"leaf2.png", &block}, {"petal.png", &edges}}, loudMagenta());
    const int organ = leafSprites[1];
    ASSERT_GE(organ, 0);

    // Texels 4..13 and rows 2..11 with the fringe: s from 4/20 to 14/20, t
    // from 2/16 to 12/16, t = 0 along the square's top edge.
    const Box box = drawnBox(organ);
    EXPECT_EQ(box.polygons, 2) << "one quad";
    EXPECT_NEAR(box.left, 4.0 / 20.0 - 0.5, 1e-4);
    EXPECT_NEAR(box.right, 14.0 / 20.0 - 0.5, 1e-4);
    EXPECT_NEAR(box.top, 0.5 - 2.0 / 16.0, 1e-4);
    EXPECT_NEAR(box.bottom, 0.5 - 12.0 / 16.0, 1e-4);

    // The same pixels as the picture in a texture of its own, magnified,
    // minified and turned: the organs' shared texture lets nothing of its
    // neighbours in, also where a picture shows up to its edges.
    struct Placement {
        float size;     // pixels
        float degrees;
    };
    for (const auto& [organ, file] : {std::pair<int, const char*>{leafSprites[1], "leaf2.png"},
                                      std::pair<int, const char*>{petalSprites[0], "petal.png"}}) {
        SCOPED_TRACE(file);
        int whole = -1;
        int texture = -1;
        makeSprite(whole, texture, (folder + "/images/" + file).c_str(), organPictureSide);
        for (const Placement& p : {Placement{317.0f, 0.0f}, Placement{45.5f, 0.0f}, Placement{9.3f, 17.0f},
                                   Placement{130.0f, 213.0f}, Placement{23.7f, 301.5f}}) {
            SCOPED_TRACE(::testing::Message() << p.size << " px turned " << p.degrees);
            std::vector<unsigned char> shown[2];
            for (int which = 0; which < 2; ++which) {
                clearTo(0.1f, 0.3f, 0.5f);
                spriteStatesOn();
                glPushMatrix();
                    glTranslatef(401.3f, 299.6f, 0.0f);
                    glRotatef(p.degrees, 0.0f, 0.0f, 1.0f);
                    glColor4f(0.9f, 0.8f, 1.0f, 1.0f);
                    glScalef(p.size, p.size, 1.0f);
                    glCallList(GLuint(which == 0 ? whole : organ));
                glPopMatrix();
                spriteStatesOff();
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

unsigned allClear(int, int) {
    return 0xffffff00u;
}

TEST_F(SpriteTest, AnOrganOfNothingDrawsNothingAndOfNoFileAPlainSquare) {
    const PngFixture clear = rgbaPicture(8, 8, allClear);
    const PngFixture opaque = solidPicture(8, 8, 0x336699ffu);
    remakeOrgansFrom(folder, {{"pistil.png", &clear}, {"pistil2.png", nullptr}, {"pistil3.png", &opaque}},
                     loudMagenta());
    struct Case {
        int sprite;
        int polygons;
        double side;  // of the drawn square, list units
    };
    for (const Case& c : {Case{pistilSprites[0], 0, 0.0}, Case{pistilSprites[1], 2, 1.0},
                          Case{pistilSprites[2], 2, 1.0}}) {
        SCOPED_TRACE(c.sprite);
        ASSERT_GE(c.sprite, 0);
        const Box box = drawnBox(c.sprite);
        EXPECT_EQ(box.polygons, c.polygons);
        if (c.polygons > 0) {
            EXPECT_NEAR(box.right - box.left, c.side, 1e-4);
            EXPECT_NEAR(box.top - box.bottom, c.side, 1e-4);
        }
    }
    // No file: the plain square in the current colour, as a sprite of texture 0.
    clearTo(0.0f, 0.0f, 0.0f);
    drawSprite(pistilSprites[1], 400.0f, 300.0f, 100.0f, 100.0f, 0.8f, 0.6f, 0.2f);
    EXPECT_TRUE(near(pixelAt(400, 300), Rgba{204, 153, 51, 255}, 1));
    EXPECT_TRUE(near(pixelAt(449, 349), Rgba{204, 153, 51, 255}, 1));

    // A file that changes is looked at afresh at the next remake.
    remakeOrgansFrom(folder, {{"pistil.png", &opaque}}, loudMagenta());
    const Box box = drawnBox(pistilSprites[0]);
    EXPECT_EQ(box.polygons, 2);
    EXPECT_NEAR(box.right - box.left, 1.0, 1e-4);
}

// The texture a sprite's list binds, seen by calling it.
GLuint textureOf(int sprite) {
    glCallList(GLuint(sprite));
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, 0);
    return GLuint(bound);
}

TEST_F(SpriteTest, OrganTablesAreRemadeFromTheirFilesWithoutGrowing) {
    InGameFolder inGame;
    remakeOrganSprites();
    const int lists = liveLists();
    const int textures = liveTextures();
    const int before[3] = {pistilSprites[0], leafSprites[1], petalSprites[2]};

    remakeOrganSprites();
    EXPECT_EQ(liveLists(), lists);
    EXPECT_EQ(liveTextures(), textures);
    EXPECT_FALSE(glIsList(GLuint(before[0])));
    EXPECT_FALSE(glIsList(GLuint(before[1])));
    EXPECT_FALSE(glIsList(GLuint(before[2])));

    struct Entry {
        int sprite;
        const char* file;
    };
    const Entry entries[] = {
        {pistilSprites[0], "pistil.png"}, {pistilSprites[1], "pistil2.png"}, {pistilSprites[2], "pistil3.png"},
        {leafSprites[0], "leaf.png"},     {leafSprites[1], "leaf2.png"},     {leafSprites[2], "leaf3.png"},
        {petalSprites[0], "petal.png"},   {petalSprites[1], "petal2.png"},   {petalSprites[2], "petal3.png"},
    };
    std::set<GLuint> distinct;
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.file);
        ASSERT_GE(e.sprite, 0);
        EXPECT_TRUE(near(centreOf(e.sprite), opaque(gamePictureColour(e.file)), 2));
        distinct.insert(textureOf(e.sprite));
    }
    EXPECT_EQ(distinct.size(), 1u) << "the nine pictures share one texture";
}

TEST_F(SpriteTest, HooksGiveEachSeedItsOwnPictureAndFreeIt) {
    InGameFolder inGame;
    installSpriteHooks();
    auto first = std::make_unique<Seed>();
    auto second = std::make_unique<Seed>();
    ASSERT_GE(first->sprite(), 0);
    ASSERT_GE(second->sprite(), 0);
    EXPECT_NE(textureOf(first->sprite()), textureOf(second->sprite()));
    EXPECT_TRUE(near(centreOf(first->sprite()), opaque(gamePictureColour("seed.png")), 2));

    const int list = first->sprite();
    const GLuint texture = textureOf(list);
    first.reset();
    EXPECT_FALSE(glIsList(GLuint(list)));
    EXPECT_FALSE(glIsTexture(texture));

    // A planting's reset refills the organ tables through the hook.
    const int oldPistil = pistilSprites[0];
    Flower planted;
    planted.reset();
    EXPECT_NE(pistilSprites[0], oldPistil);
    EXPECT_FALSE(glIsList(GLuint(oldPistil)));
}

}  // namespace
