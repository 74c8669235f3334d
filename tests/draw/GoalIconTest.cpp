#include "draw/GoalIcon.h"

#include "tests/support/GameFolder.h"
#include "tests/support/GlProbe.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

class GoalIconTest : public ::testing::Test {
protected:
    // The garden as the game shows it: x -50..50, y 0..75, 8 pixels a unit.
    void SetUp() override { viewWorld(-50.0, 50.0, 0.0, 75.0); }
    // The icon made from the file at `path`, as the game makes it.
    void load(const char* path) {
        std::optional<PngPicture> picture = GoalIcon::decode(path);
        icon.load(picture);
    }
    InGameFolder inGame;
    GoalIcon& icon = GoalIcon::instance();
};

TEST_F(GoalIconTest, ShowsTheGoalPictureOnItsSquareInTheUpperRight) {
    load(GoalIcon::file);
    ASSERT_GE(icon.sprite(), 0);

    clearTo(0.0f, 0.0f, 0.0f);
    icon.draw();
    // x 24..50 and y 47..73 are the pixels 592..799 and 376..583.
    const unsigned colour = gamePictureColour("target5.png");
    const Rgba picture{int(colour >> 16), int((colour >> 8) & 0xff), int(colour & 0xff), 255};
    const Rgba black{0, 0, 0, 255};
    EXPECT_TRUE(near(pixelAt(696, 480), picture, 2));
    EXPECT_TRUE(near(pixelAt(600, 384), picture, 2));
    EXPECT_TRUE(near(pixelAt(790, 575), picture, 2));
    EXPECT_FALSE(near(pixelAt(592, 480), black, 0));
    EXPECT_FALSE(near(pixelAt(696, 583), black, 0));
    EXPECT_TRUE(near(pixelAt(591, 480), black, 0));
    EXPECT_TRUE(near(pixelAt(696, 375), black, 0));
    EXPECT_TRUE(near(pixelAt(696, 584), black, 0));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
}

// Which name the new picture gets is the driver's business (some hand a freed
// name out again at once): what shows, and what stays alive, tell replaced
// from kept.
// Drawn 208 pixels wide from 512 texels in an 800 x 600 window: from averaged levels.
TEST_F(GoalIconTest, IsMinifiedFromAveragedLevels) {
    load(GoalIcon::file);
    ASSERT_GE(icon.sprite(), 0);
    EXPECT_TRUE(sampledFromLevels(textureOf(icon.sprite())));
}

TEST_F(GoalIconTest, LoadingAgainReplacesTheOldPicture) {
    const std::string other = makeTempFolder() + "/other.png";
    ASSERT_TRUE(writePng(other, solidPicture(16, 16, 0x2080c0ffu)));
    const Rgba otherColour{0x20, 0x80, 0xc0, 255};

    load("./images/target5.png");
    const int lists = liveLists();
    const int textures = liveTextures();
    load(other.c_str());
    EXPECT_EQ(liveLists(), lists);
    EXPECT_EQ(liveTextures(), textures);
    ASSERT_TRUE(glIsList(GLuint(icon.sprite())));
    clearTo(0.0f, 0.0f, 0.0f);
    icon.draw();
    EXPECT_TRUE(near(pixelAt(696, 480), otherColour, 2));

    load("./images/target5.png");
    EXPECT_EQ(liveLists(), lists);
    EXPECT_EQ(liveTextures(), textures);
    clearTo(0.0f, 0.0f, 0.0f);
    icon.draw();
    const unsigned colour = gamePictureColour("target5.png");
    EXPECT_TRUE(
        near(pixelAt(696, 480), Rgba{int(colour >> 16), int((colour >> 8) & 0xff), int(colour & 0xff), 255}, 2));
}

}  // namespace
