// The four full-view pictures, loaded from their files and drawn through the
// game's own camera, read back from the window.
#include "app/Backdrop.h"

#include "draw/GoalIcon.h"
#include "draw/Sprite.h"
#include "support/GlTestMain.h"
#include "tests/support/GlProbe.h"
#include "tests/support/PngFixture.h"
#include "view/Camera.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// Each picture's quadrants (file rows from the top): its own colour top left,
// then green, blue and yellow, so a picture shown upside down, mirrored,
// short of the window's edges or mixed up with another one shows.
unsigned titleQuadrants(int x, int y) {
    return x < 8 ? (y < 8 ? 0xff0000ffu : 0x0000ffffu) : (y < 8 ? 0x00ff00ffu : 0xffff00ffu);
}
unsigned instructionsQuadrants(int x, int y) {
    return x < 8 ? (y < 8 ? 0xff00ffffu : 0x0000ffffu) : (y < 8 ? 0x00ff00ffu : 0xffff00ffu);
}
unsigned backgroundQuadrants(int x, int y) {
    return x < 8 ? (y < 8 ? 0x00ffffffu : 0x0000ffffu) : (y < 8 ? 0x00ff00ffu : 0xffff00ffu);
}
unsigned gameOverQuadrants(int x, int y) {
    return x < 8 ? (y < 8 ? 0xffffffffu : 0x0000ffffu) : (y < 8 ? 0x00ff00ffu : 0xffff00ffu);
}

Rgba opaque(unsigned rgba) { return Rgba{int(rgba >> 24), int((rgba >> 16) & 0xff), int((rgba >> 8) & 0xff), 255}; }

TEST(Backdrop, EachPictureFillsTheWindowUpright) {
    const std::string folder = makeTempFolder();
    std::filesystem::create_directory(folder + "/images");
    struct Picture {
        const char* file;
        unsigned (*quadrants)(int, int);
        void (Backdrop::*draw)() const;
    };
    const Picture pictures[] = {
        {"titlescreen.png", titleQuadrants, &Backdrop::drawTitle},
        {"instructions.png", instructionsQuadrants, &Backdrop::drawInstructions},
        {"background.png", backgroundQuadrants, &Backdrop::drawBackground},
        {"gameover.png", gameOverQuadrants, &Backdrop::drawGameOver},
    };
    for (const Picture& p : pictures) {
        ASSERT_TRUE(writePng(folder + "/images/" + p.file, rgbaPicture(16, 16, p.quadrants)));
    }

    Backdrop* backdrop = Backdrop::instance();
    int* sprites[4] = {&backdrop->backgroundSprite, &backdrop->titleSprite, &backdrop->instructionsSprite,
                       &backdrop->gameOverSprite};
    // The title first, alone; the other three later.
    for (int* sprite : sprites) {
        releaseSprite(*sprite);
    }
    {
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        std::optional<PngPicture> title = Backdrop::decodeTitle();
        Backdrop::LaterPictures later = Backdrop::decodeLaterPictures();
        std::filesystem::current_path(previous);
        backdrop->loadTitle(title);
        EXPECT_GE(backdrop->titleSprite, 0);
        EXPECT_EQ(backdrop->backgroundSprite, -1);
        EXPECT_EQ(backdrop->instructionsSprite, -1);
        EXPECT_EQ(backdrop->gameOverSprite, -1);
        backdrop->loadLaterPictures(later);
        backdrop->setRectangle(75.0, 50.0, 0.0, -50.0);

        viewWorld(0.0, 800.0, 0.0, 600.0);
        Camera::instance()->reshape(800, 600);
        for (const Picture& p : pictures) {
            SCOPED_TRACE(p.file);
            clearTo(0.5f, 0.5f, 0.5f);
            (backdrop->*p.draw)();
            // 40 pixels in from each corner of the window, clear of the edge
            // texels' filtering; window rows count from the bottom.
            EXPECT_TRUE(near(pixelAt(40, 560), opaque(p.quadrants(0, 0)), 1)) << "top left";
            EXPECT_TRUE(near(pixelAt(760, 560), opaque(p.quadrants(15, 0)), 1)) << "top right";
            EXPECT_TRUE(near(pixelAt(40, 40), opaque(p.quadrants(0, 15)), 1)) << "bottom left";
            EXPECT_TRUE(near(pixelAt(760, 40), opaque(p.quadrants(15, 15)), 1)) << "bottom right";
            EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
            EXPECT_FALSE(glIsEnabled(GL_BLEND));
            EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
        }
    }

    for (int* sprite : sprites) {
        releaseSprite(*sprite);
    }
}

// The largest difference of one byte between two frames.
int largestDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
    }
    return largest;
}

// A picture of the quadrants, from a temporary file, as the given sprite.
void makeQuadrantSprite(int& sprite, unsigned (*quadrants)(int, int)) {
    const std::string folder = makeTempFolder();
    ASSERT_TRUE(writePng(folder + "/picture.png", rgbaPicture(16, 16, quadrants)));
    releaseSprite(sprite);
    makeSprite(sprite, (folder + "/picture.png").c_str(), 4096);
}

// The play and won views come from one copy at the window's size: what it
// shows is what drawing the pictures anew over a cleared window shows, and a
// new size or the other view makes it again (a picture changed under a copy
// shows only once the copy is made again).
TEST(Backdrop, AViewFromItsCopyIsTheViewDrawnAnewAndANewSizeRemakesIt) {
    Backdrop* backdrop = Backdrop::instance();
    backdrop->setRectangle(75.0, 50.0, 0.0, -50.0);
    makeQuadrantSprite(backdrop->backgroundSprite, backgroundQuadrants);
    makeQuadrantSprite(backdrop->gameOverSprite, gameOverQuadrants);
    viewWorld(0.0, 800.0, 0.0, 600.0);
    Camera::instance()->reshape(glTestWidth, glTestHeight);
    Camera::instance()->apply();
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);

    struct Expected {
        std::vector<unsigned char> play;
        std::vector<unsigned char> won;
    } anew;
    glClear(GL_COLOR_BUFFER_BIT);
    backdrop->drawBackground();
    GoalIcon::instance().draw();
    anew.play = windowPixels();
    glClear(GL_COLOR_BUFFER_BIT);
    backdrop->drawGameOver();
    anew.won = windowPixels();

    for (Backdrop::View view : {Backdrop::PlayView, Backdrop::WonView, Backdrop::PlayView}) {
        SCOPED_TRACE(view);
        const std::vector<unsigned char>& want = view == Backdrop::PlayView ? anew.play : anew.won;
        clearTo(0.5f, 0.0f, 0.5f);
        backdrop->drawView(view, glTestWidth, glTestHeight);  // made
        EXPECT_LE(largestDifference(windowPixels(), want), 1);
        clearTo(0.5f, 0.0f, 0.5f);
        backdrop->drawView(view, glTestWidth, glTestHeight);  // from the copy
        EXPECT_LE(largestDifference(windowPixels(), want), 1);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
    }

    // Another background under the copy: the same size still shows the
    // copy; a new size shows the new picture.
    makeQuadrantSprite(backdrop->backgroundSprite, titleQuadrants);
    backdrop->drawView(Backdrop::PlayView, glTestWidth, glTestHeight);
    EXPECT_TRUE(near(pixelAt(40, 560), opaque(backgroundQuadrants(0, 0)), 1));
    Camera::instance()->reshape(glTestWidth - 80, glTestHeight - 60);
    Camera::instance()->apply();
    backdrop->drawView(Backdrop::PlayView, glTestWidth - 80, glTestHeight - 60);
    EXPECT_TRUE(near(pixelAt(40, 500), opaque(titleQuadrants(0, 0)), 1));
    Camera::instance()->reshape(glTestWidth, glTestHeight);
    viewWorld(0.0, 800.0, 0.0, 600.0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    releaseSprite(backdrop->backgroundSprite);
    releaseSprite(backdrop->gameOverSprite);
}

// A background that could not be read is the plain white square it always
// was, in the copy as drawn anew, whatever the window held before.
TEST(Backdrop, AMissingBackgroundGivesAPlainWhiteView) {
    Backdrop* backdrop = Backdrop::instance();
    backdrop->setRectangle(75.0, 50.0, 0.0, -50.0);
    releaseSprite(backdrop->backgroundSprite);
    makeSprite(backdrop->backgroundSprite, "./images/no such picture.png", 4096);
    viewWorld(0.0, 800.0, 0.0, 600.0);
    Camera::instance()->reshape(glTestWidth, glTestHeight);
    Camera::instance()->apply();
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    for (int height : {glTestHeight - 1, glTestHeight - 1, glTestHeight}) {  // made, copied, made again
        SCOPED_TRACE(height);
        clearTo(0.2f, 0.4f, 0.6f);
        backdrop->drawView(Backdrop::PlayView, glTestWidth, height);
        for (const int x : {0, 400, 799}) {
            EXPECT_TRUE(near(pixelAt(x, 300), Rgba{255, 255, 255, 255}, 0)) << x;
        }
    }
    releaseSprite(backdrop->backgroundSprite);
}

// Readying the driver for the title draws nothing anywhere, not even at the
// origin where its square of no size lies, and leaves no texture, list or
// state behind.
TEST(Backdrop, PreparingTheOpaqueDrawingShowsAndKeepsNothing) {
    viewWorld(-400.0, 400.0, -300.0, 300.0);
    clearTo(0.5f, 0.5f, 0.5f);
    const int lists = liveLists();
    const int textures = liveTextures();
    std::vector<FeedbackItem> drawn = captureFeedback([] { Backdrop::prepareOpaqueDrawing(); });
    for (const FeedbackItem& item : drawn) {
        EXPECT_EQ(signedArea(item), 0.0) << "only squares of no size";
    }
    Backdrop::prepareOpaqueDrawing();

    for (const int x : {0, 399, 400, 401, 799}) {
        for (const int y : {0, 299, 300, 301, 599}) {
            EXPECT_TRUE(near(pixelAt(x, y), Rgba{128, 128, 128, 255}, 1)) << x << ", " << y;
        }
    }
    EXPECT_EQ(liveLists(), lists);
    EXPECT_EQ(liveTextures(), textures);
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A full-view picture made for 1600 x 1200 is loaded whole, with mipmap
// levels each the box average of the one above: at 800 x 600 a pattern of
// single-texel stripes shows as its even mean, not as a shimmer of stripes.
TEST(Backdrop, AFullViewPictureKeepsItsTexelsAndHalvesEvenly) {
    const std::string folder = makeTempFolder();
    std::filesystem::create_directory(folder + "/images");
    // Columns alternately black and light grey, a red last row.
    ASSERT_TRUE(writePng(folder + "/images/titlescreen.png", rgbaPicture(1600, 1200, [](int x, int y) {
                             return y == 1199 ? 0xff0000ffu : (x % 2 == 0 ? 0x000000ffu : 0xc8c8c8ffu);
                         })));
    Backdrop* backdrop = Backdrop::instance();
    releaseSprite(backdrop->titleSprite);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    std::optional<PngPicture> title = Backdrop::decodeTitle();
    std::filesystem::current_path(previous);
    backdrop->loadTitle(title);
    ASSERT_GE(backdrop->titleSprite, 0);

    // The texture the sprite's list binds, as the list is compiled.
    glBindTexture(GL_TEXTURE_2D, 0);
    glPushMatrix();
    {
        glScalef(0.0f, 0.0f, 1.0f);
        glCallList(GLuint(backdrop->titleSprite));
    }
    glPopMatrix();
    GLint texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    ASSERT_NE(texture, 0);
    GLint minFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);

    const TextureLevel base = readTexture(GLuint(texture), 0);
    EXPECT_EQ(base.width, 1600);
    EXPECT_EQ(base.height, 1200);
    EXPECT_TRUE(near(base.at(0, 0), Rgba{0, 0, 0, 255}, 0));
    EXPECT_TRUE(near(base.at(1, 0), Rgba{200, 200, 200, 255}, 0));
    const TextureLevel half = readTexture(GLuint(texture), 1);
    EXPECT_EQ(half.width, 800);
    EXPECT_EQ(half.height, 600);
    EXPECT_TRUE(near(half.at(0, 0), Rgba{100, 100, 100, 255}, 1));
    EXPECT_TRUE(near(half.at(799, 599), Rgba{178, 50, 50, 255}, 1)) << "the red row's share";

    backdrop->setRectangle(75.0, 50.0, 0.0, -50.0);
    viewWorld(0.0, 800.0, 0.0, 600.0);
    Camera::instance()->reshape(800, 600);
    clearTo(0.5f, 0.5f, 0.5f);
    backdrop->drawTitle();
    for (const int x : {0, 1, 2, 3, 401, 798, 799}) {
        EXPECT_TRUE(near(pixelAt(x, 300), Rgba{100, 100, 100, 255}, 2)) << "column " << x;
    }
    releaseSprite(backdrop->titleSprite);
}

}  // namespace
