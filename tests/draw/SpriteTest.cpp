/*
 * Checks sprites drawn into an 800 x 600 GL window whose world units are window pixels. Each test
 * writes a PNG into its own temporary folder, makes a sprite from it with makeSprite (the id
 * starts at -1), draws it with drawSprite under a SpriteStates, reads window pixels back and frees
 * it with releaseSprite. The tests cover placement and orientation, large pictures shown whole,
 * colours at the picture's edges, a missing file, clear texels, ids already made, release, and an
 * id never made.
 */
#include "draw/Sprite.h"

#include "draw/PictureSides.h"
#include "draw/SpriteStates.h"
#include "tests/support/GameFolder.h"
#include "tests/support/GlProbe.h"
#include "tests/support/PngFixture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// Longest side the test pictures load at, texels: more than any of them has.
constexpr unsigned largeSide = 2048;

// Draws a sprite in its states, centred on (x, y), w x h pixels, tinted (r, g, b).
void drawTinted(int sprite, float x, float y, float w, float h, float r, float g, float b) {
    // Lives until the function returns, so drawSprite runs under these default states; the tests
    // that draw through here expect clear texels to leave the pixel below, unlike the Opaque
    // states of drawFullView.
    const SpriteStates states;
    const float rgb[3] = {r, g, b};
    drawSprite(sprite, x, y, w, h, rgb);
}

// Unpacks 0xRRGGBB into an opaque colour, e.g. 0xc89664 gives {200, 150, 100, 255}.
Rgba opaque(unsigned rgb) { return Rgba{int(rgb >> 16), int((rgb >> 8) & 0xff), int(rgb & 0xff), 255}; }

class SpriteTest : public ::testing::Test {
protected:
    // World x 0..800 and y 0..600 map one to one onto window pixels, so the sizes passed to
    // drawSprite are pixel counts and y grows upward.
    void SetUp() override { viewWorld(0.0, 800.0, 0.0, 600.0); }
    // gtest builds a fresh fixture for each test, so each test writes into its own folder.
    std::string folder = makeTempFolder();
};

// The picture's row 0 is its top, so red must land above the centre (y 330 over 300) for the
// picture to be upright.
TEST_F(SpriteTest, CoversExactlyItsRectangleWithThePictureUpright) {
    ASSERT_TRUE(writePng(folder + "/q.png", rgbaPicture(8, 8, quadrantColour)));
    int sprite = -1;
    makeSprite(sprite, (folder + "/q.png").c_str(), largeSide);
    ASSERT_GE(sprite, 0);
    ASSERT_GT(textureOf(sprite), 0u);

    clearTo(0.0f, 0.0f, 0.0f);
    drawTinted(sprite, 200.0f, 300.0f, 160.0f, 120.0f, 1.0f, 1.0f, 1.0f);  // x 120..280, y 240..360
    EXPECT_TRUE(near(pixelAt(160, 330), Rgba{255, 0, 0, 255}, 2)) << "top left";
    EXPECT_TRUE(near(pixelAt(240, 330), Rgba{0, 255, 0, 255}, 2)) << "top right";
    EXPECT_TRUE(near(pixelAt(160, 270), Rgba{0, 0, 255, 255}, 2)) << "bottom left";
    EXPECT_TRUE(near(pixelAt(240, 270), Rgba{255, 255, 0, 255}, 2)) << "bottom right";

    const Rgba background{0, 0, 0, 255};
    // The first and last pixel of each side (120 and 279 of a 160-wide span starting at 120) must
    // be drawn, and the pixel just beyond must stay black, with no tolerance.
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
    // Opaque states: the picture is drawn by texturing alone, as full-screen pictures are.
    const SpriteStates states(SpriteStates::Opaque);
    const float white[3] = {1.0f, 1.0f, 1.0f};
    // Centred at (400, 300) and 800 x 600, the quad covers the whole window.
    drawSprite(sprite, 400.0f, 300.0f, 800.0f, 600.0f, white);
}

// A 4 x 3 grid of cells, each of its own colour; column and row from the
// cell's place, row 0 at the top.
unsigned gridColour(int column, int row) {
    // Packs 0xRRGGBBAA with R = 40 + 60c, G = 30 + 90r, B = 240 - 25(c + 2r), A = 255; all stay
    // within 0..255, e.g. c 3, r 2 gives 220, 210, 65.
    return (unsigned(40 + 60 * column) << 24) | (unsigned(30 + 90 * row) << 16) |
           (unsigned(240 - 25 * (column + 2 * row)) << 8) | 0xffu;
}

TEST_F(SpriteTest, ShowsFullViewPicturesMadeForLargeScreens) {
    // 3840 is wider than largeSide, so the picture holds more texels per side than the load limit,
    // yet every cell must still show in its place.
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        // Static so the lambda below reaches them without a capture, staying a plain capture-free
        // callable like the functions passed elsewhere.
        static int cellWidth = 0;
        static int cellHeight = 0;
        // E.g. 1920 / 4 = 480 and 1080 / 3 = 360 texels per cell.
        cellWidth = width / 4;
        cellHeight = height / 3;
        ASSERT_TRUE(writePng(folder + "/screen.png", rgbaPicture(width, height, [](int x, int y) {
                                 return gridColour(x / cellWidth, y / cellHeight);
                             })));
        int sprite = -1;
        makeSprite(sprite, (folder + "/screen.png").c_str(), largeSide);
        ASSERT_GT(textureOf(sprite), 0u) << "the picture is taken";

        drawFullView(sprite);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 4; ++column) {
                const unsigned want = gridColour(column, row);
                // The cell's middle, in window pixels from the bottom left.
                const int x = column * 200 + 100;
                // Flipped because picture row 0 is at the top while window y counts from the
                // bottom: row 0 gives y 500, row 2 gives y 100.
                const int y = 600 - (row * 200 + 100);
                // want >> 8 drops the alpha byte, leaving 0xRRGGBB for opaque.
                EXPECT_TRUE(near(pixelAt(x, y), opaque(want >> 8), 1)) << "cell " << column << "," << row;
            }
        }
        releaseSprite(sprite);
    }
}

// Top half one colour, bottom half another, edges included.
unsigned topAndBottom(int, int y) { return y < 6 ? 0xc89664ffu : 0x3c78b4ffu; }
// Splits a 512-row picture at row 256, as topAndBottom splits 12 rows at row 6.
unsigned topAndBottomLarge(int, int y) { return y < 256 ? 0xc89664ffu : 0x3c78b4ffu; }

// Looks only at the window's outermost rows and columns, where sampling at the picture's edge
// decides the colour; a 16 x 12 picture is stretched to 50 pixels per texel.
TEST_F(SpriteTest, AFullViewPictureShowsItsOwnColoursAtItsEdges) {
    // Stretched far, and at the game's own size for such pictures.
    const std::pair<std::pair<int, int>, unsigned (*)(int, int)> pictures[] = {{{16, 12}, topAndBottom},
                                                                               {{1024, 512}, topAndBottomLarge}};
    const Rgba top = opaque(0xc89664u);
    const Rgba bottom = opaque(0x3c78b4u);
    for (const auto& [size, colourOf] : pictures) {
        SCOPED_TRACE(std::to_string(size.first) + " x " + std::to_string(size.second));
        ASSERT_TRUE(writePng(folder + "/edges.png", rgbaPicture(size.first, size.second, colourOf)));
        int sprite = -1;
        makeSprite(sprite, (folder + "/edges.png").c_str(), largeSide);
        drawFullView(sprite);
        for (int x : {0, 1, 400, 798, 799}) {
            EXPECT_TRUE(near(pixelAt(x, 599), top, 1)) << "top row, x " << x;
            EXPECT_TRUE(near(pixelAt(x, 0), bottom, 1)) << "bottom row, x " << x;
        }
        for (int y : {1, 150, 450, 598}) {
            // Window y above 300 is the picture's upper half; the boundary row itself is not
            // tested.
            const Rgba side = y > 300 ? top : bottom;
            EXPECT_TRUE(near(pixelAt(0, y), side, 1)) << "left column, y " << y;
            EXPECT_TRUE(near(pixelAt(799, y), side, 1)) << "right column, y " << y;
        }
        releaseSprite(sprite);
    }
}

// A missing file still yields a sprite id, but with texture 0.
TEST_F(SpriteTest, AMissingPictureDrawsAPlainSquareInTheCurrentColour) {
    int sprite = -1;
    makeSprite(sprite, (folder + "/none.png").c_str(), largeSide);
    ASSERT_GE(sprite, 0);
    EXPECT_EQ(textureOf(sprite), 0u);

    clearTo(0.0f, 0.0f, 0.0f);
    drawTinted(sprite, 200.0f, 300.0f, 160.0f, 120.0f, 0.8f, 0.6f, 0.2f);
    // The tint scaled to bytes: 0.8, 0.6 and 0.2 of 255 are 204, 153 and 51.
    const Rgba tint{204, 153, 51, 255};
    for (const auto& p : {std::pair{120, 240}, std::pair{279, 359}, std::pair{200, 300}}) {
        EXPECT_TRUE(near(pixelAt(p.first, p.second), tint, 1)) << p.first << "," << p.second;
    }
    EXPECT_TRUE(near(pixelAt(119, 300), Rgba{0, 0, 0, 255}, 0));
    EXPECT_TRUE(near(pixelAt(280, 300), Rgba{0, 0, 0, 255}, 0));
    releaseSprite(sprite);
}

// Packed 0xRRGGBBAA: the left four columns are red with alpha 0, the right four opaque white.
unsigned leftHalfClear(int x, int) {
    // The clear texels carry a loud colour so that a leak of it shows.
    return x < 4 ? 0xff000000u : 0xffffffffu;
}

TEST_F(SpriteTest, ClearTexelsLeaveThePixelBelow) {
    ASSERT_TRUE(writePng(folder + "/half.png", rgbaPicture(8, 8, leftHalfClear)));
    int sprite = -1;
    makeSprite(sprite, (folder + "/half.png").c_str(), largeSide);

    clearTo(0.0f, 0.0f, 1.0f);
    // Left half 320..400 holds the clear texels, right half 400..480 the white ones.
    drawTinted(sprite, 400.0f, 300.0f, 160.0f, 160.0f, 1.0f, 0.5f, 0.25f);  // x 320..480

    EXPECT_TRUE(near(pixelAt(350, 300), Rgba{0, 0, 255, 255}, 0)) << "clear texel";
    // White times the tint (1, 0.5, 0.25) is 255, 127.5 and 63.75, which round to 255, 128 and 64
    // within 1.
    EXPECT_TRUE(near(pixelAt(450, 300), Rgba{255, 128, 64, 255}, 1)) << "opaque texel times colour";
    releaseSprite(sprite);
}

TEST_F(SpriteTest, AMadeSpriteIsLeftAloneAndReadsNoFile) {
    ASSERT_TRUE(writePng(folder + "/red.png", solidPicture(4, 4, 0xff0000ffu)));
    // Any id other than -1, here 0 and 7, counts as already made.
    for (int made : {0, 7}) {
        SCOPED_TRACE(made);
        int sprite = made;
        const int lists = liveLists();
        const int textures = liveTextures();
        makeSprite(sprite, (folder + "/red.png").c_str(), largeSide);
        EXPECT_EQ(sprite, made);
        EXPECT_EQ(liveLists(), lists);
        EXPECT_EQ(liveTextures(), textures);
    }
}

TEST_F(SpriteTest, ReleaseFreesTheListAndTheTextureMadeForIt) {
    ASSERT_TRUE(writePng(folder + "/red.png", solidPicture(4, 4, 0xff0000ffu)));
    int sprite = -1;
    makeSprite(sprite, (folder + "/red.png").c_str(), largeSide);
    // The sprite's id is its display list name, as glIsList below checks.
    const int list = sprite;
    const GLuint texture = textureOf(sprite);
    ASSERT_TRUE(glIsList(GLuint(list)));
    ASSERT_TRUE(glIsTexture(texture));

    releaseSprite(sprite);
    // Release resets the id to -1, so a second release has nothing to free.
    EXPECT_EQ(sprite, -1);
    EXPECT_FALSE(glIsList(GLuint(list)));
    EXPECT_FALSE(glIsTexture(texture));

    const int lists = liveLists();
    releaseSprite(sprite);  // -1: nothing to do
    EXPECT_EQ(liveLists(), lists);
}

TEST_F(SpriteTest, OneNotMadeDrawsNothingAndLeavesTheColourAlone) {
    glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
    // An id of -1 must emit no geometry into feedback and must not overwrite the current colour.
    EXPECT_TRUE(captureFeedback([] { drawTinted(-1, 400.0f, 300.0f, 100.0f, 100.0f, 1.0f, 1.0f, 1.0f); }).empty());
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(std::vector<float>(colour, colour + 4), std::vector<float>({0.1f, 0.2f, 0.3f, 0.4f}));
}

}  // namespace
