/*
 * Tests WindowIcon::netWmIconValues, which turns a decoded PngPicture into a flat list of unsigned
 * longs: for each requested side, in order, the side twice and then side × side packed pixels. The
 * helpers build pictures with one opaque rectangle and read single pixels back. The cases check
 * the layout, the trimming of clear margins, centring, the rejection of unusable pictures, and
 * likeness to a ready-made menu icon.
 */
#include "app/WindowIcon.h"

#include "draw/PngDecoder.h"
#include "files/AssetFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A clear RGBA picture with an opaque rectangle of one colour.
PngPicture pictureWithRectangle(unsigned width, unsigned height, unsigned left, unsigned top, unsigned w, unsigned h) {
    PngPicture picture;
    picture.width = width;
    picture.height = height;
    picture.channels = 4;
    // Zero bytes make every texel outside the rectangle fully clear; the rectangle must lie inside
    // the picture, since nothing clips it.
    picture.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    for (unsigned y = top; y < top + h; ++y) {
        for (unsigned x = left; x < left + w; ++x) {
            unsigned char* texel = &picture.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            texel[0] = 200;
            texel[1] = 100;
            texel[2] = 50;
            texel[3] = 255;
        }
    }
    return picture;
}

// start must point at a square's first header value; the side is read from it, and the rows follow
// the two header values, top row first.
unsigned long pixelAt(const std::vector<unsigned long>& icon, std::size_t start, int x, int y) {
    const int side = static_cast<int>(icon[start]);
    return icon[start + 2 + static_cast<std::size_t>(y) * side + x];
}

}  // namespace

TEST(WindowIcon, OneSquareOfEachSideInOrder) {
    const PngPicture picture = pictureWithRectangle(64, 64, 10, 20, 30, 30);
    const std::vector<int> sides = {16, 32, 48};
    const std::vector<unsigned long> icon = WindowIcon::netWmIconValues(picture, sides);
    std::size_t at = 0;
    for (const int side : sides) {
        ASSERT_LT(at + 1, icon.size());
        EXPECT_EQ(icon[at], static_cast<unsigned long>(side));
        EXPECT_EQ(icon[at + 1], static_cast<unsigned long>(side));
        // Skips the two header values and the side × side pixels, so after 16, 32 and 48 the
        // position must land exactly on the end: 258 + 1026 + 2306 = 3590.
        at += 2 + static_cast<std::size_t>(side) * side;
    }
    EXPECT_EQ(at, icon.size());
}

TEST(WindowIcon, TrimsTheClearMarginAndCentresTheRest) {
    // A 4:2 rectangle off to one side fills 15 of 16 pixels across and 8 down, centred.
    struct Case {
        int x, y;
        unsigned long pixel;
    };
    // The rectangle is 40 × 20 at x 60 to 99 and y 5 to 24, touching the right edge; trimmed and
    // scaled into 16, it spans x 0 to 14 and y 4 to 11, with x 15, y 3 and y 12 clear.
    const PngPicture picture = pictureWithRectangle(100, 100, 60, 5, 40, 20);
    const std::vector<unsigned long> icon = WindowIcon::netWmIconValues(picture, {16});
    ASSERT_EQ(icon.size(), 2u + 16u * 16u);
    // The packed pixel holds alpha, red, green and blue from the high byte to the low, so 255,
    // 200, 100 and 50 become this value.
    const unsigned long colour = 0xffc86432ul;
    for (const Case c : {Case{0, 4, colour}, Case{14, 11, colour}, Case{7, 7, colour}, Case{15, 7, 0ul},
                         Case{7, 3, 0ul}, Case{7, 12, 0ul}, Case{0, 0, 0ul}}) {
        EXPECT_EQ(pixelAt(icon, 0, c.x, c.y), c.pixel) << c.x << ", " << c.y;
    }
}

TEST(WindowIcon, NothingVisibleMeansNoIcon) {
    struct Case {
        const char* what;
        PngPicture picture;
    };
    PngPicture shortPixels = pictureWithRectangle(8, 8, 0, 0, 8, 8);
    // Ten bytes where 8 × 8 × 4 are needed.
    shortPixels.pixels.resize(10);
    PngPicture grey = pictureWithRectangle(8, 8, 0, 0, 8, 8);
    // The function does not accept two channels, and for that it returns an empty list, just as
    // for a picture with nothing visible.
    grey.channels = 2;
    const Case cases[] = {{"all clear", pictureWithRectangle(8, 8, 0, 0, 0, 0)},
                          {"empty", PngPicture{}},
                          {"pixels missing", shortPixels},
                          {"unknown channels", grey}};
    for (const Case& c : cases) {
        EXPECT_TRUE(WindowIcon::netWmIconValues(c.picture, WindowIcon::sides()).empty()) << c.what;
    }
}

TEST(WindowIcon, OpaquePictureWithoutAlphaFillsTheSquare) {
    PngPicture picture;
    picture.width = 32;
    picture.height = 32;
    // With three channels and no alpha every texel counts as opaque, so there is no margin to
    // trim.
    picture.channels = 3;
    picture.pixels.assign(32 * 32 * 3, 255);
    const std::vector<unsigned long> icon = WindowIcon::netWmIconValues(picture, {32});
    // 15/16 of 32 is 30 pixels, one clear pixel on each side.
    struct Case {
        int x, y;
        unsigned long pixel;
    };
    const unsigned long white = 0xfffffffful;
    for (const Case c : {Case{1, 1, white}, Case{30, 30, white}, Case{0, 0, 0ul}, Case{31, 31, 0ul}}) {
        EXPECT_EQ(pixelAt(icon, 0, c.x, c.y), c.pixel) << c.x << ", " << c.y;
    }
}

TEST(WindowIcon, MatchesTheMenuIconOfTheGoalFlower) {
    // The 64-pixel menu icon is made from the same picture by another scaler:
    // the two must look alike, pixel by pixel within a small average difference.
    const std::string source = BLOOMCROSS_SOURCE_DIR;
    std::vector<unsigned char> bytes;
    PngPicture flower;
    PngPicture menu;
    ASSERT_TRUE(AssetFile::read((source + "/assets/images/target5.png").c_str(), 1u << 22, bytes));
    ASSERT_TRUE(decodePng(bytes, 0.0, flower));
    ASSERT_TRUE(AssetFile::read((source + "/assets/icons/bloomcross-64.png").c_str(), 1u << 22, bytes));
    ASSERT_TRUE(decodePng(bytes, 0.0, menu));
    ASSERT_EQ(menu.width, 64u);
    ASSERT_EQ(menu.channels, 4u);
    const std::vector<unsigned long> icon = WindowIcon::netWmIconValues(flower, {64});
    ASSERT_EQ(icon.size(), 2u + 64u * 64u);
    double difference = 0.0;  // summed over the premultiplied channels, 0..255 each
    for (std::size_t i = 0; i < 64u * 64u; ++i) {
        const unsigned long ours = icon[2 + i];
        const unsigned char* theirs = &menu.pixels[i * 4];
        // Both sides are compared premultiplied by alpha, shifting by 16, 8 and 0 for red, green
        // and blue, so the colour of nearly clear pixels counts for little.
        const double ourAlpha = static_cast<double>((ours >> 24) & 0xff) / 255.0;
        const double theirAlpha = theirs[3] / 255.0;
        difference += std::abs(static_cast<double>((ours >> 24) & 0xff) - theirs[3]);
        for (int c = 0; c < 3; ++c) {
            const double ourLevel = static_cast<double>((ours >> (16 - 8 * c)) & 0xff) * ourAlpha;
            difference += std::abs(ourLevel - theirs[c] * theirAlpha);
        }
    }
    // Divides by four channels per pixel: the mean difference must stay under 4 of 255 levels.
    const double average = difference / (64.0 * 64.0 * 4.0);  // levels of 255 per channel
    EXPECT_LT(average, 4.0);
}
