// The view copy: what it puts back is what it was taken from, pixel for
// pixel, shown either way, and it holds one view at one size.
#include "draw/ViewCopy.h"

#include "draw/FramebufferCalls.h"
#include "support/GlTestMain.h"
#include "tests/support/GlProbe.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

// A different colour in nearly every pixel, so a copy moved by one pixel,
// filtered or flipped shows.
void drawPattern() {
    // The buffer starts all 255, so alpha stays opaque and only R, G and B are written below.
    std::vector<unsigned char> pattern(std::size_t(glTestWidth) * glTestHeight * 4, 255);
    for (std::size_t i = 0; i < pattern.size(); i += 4) {
        const std::size_t pixel = i / 4;
        // The casts keep the low byte: pixel 40 gives R 280 mod 256 = 24, G 13, B 520 >> 4 = 32.
        pattern[i] = static_cast<unsigned char>(pixel * 7);
        pattern[i + 1] = static_cast<unsigned char>(pixel / 3);
        pattern[i + 2] = static_cast<unsigned char>((pixel * 13) >> 4);
    }
    viewWorld(0.0, glTestWidth, 0.0, glTestHeight);
    // The pattern rows are packed with no padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glRasterPos2i(0, 0);
    glDrawPixels(glTestWidth, glTestHeight, GL_RGBA, GL_UNSIGNED_BYTE, pattern.data());
}

// One way of copying: null calls means the textured square, otherwise the framebuffer calls.
struct Way {
    const char* name;
    const FramebufferCalls* calls;
};

// The textured square is always tested; the blit only when FramebufferCalls::available() returns
// calls.
std::vector<Way> ways() {
    std::vector<Way> all = {{"textured square", nullptr}};
    if (FramebufferCalls::available() != nullptr) {
        all.push_back({"framebuffer blit", FramebufferCalls::available()});
    }
    return all;
}

TEST(ViewCopy, PutsBackEveryPixelItWasTakenFromEitherWay) {
    for (const Way& way : ways()) {
        SCOPED_TRACE(way.name);
        ViewCopy copy(way.calls);
        drawPattern();
        const std::vector<unsigned char> taken = windowPixels();
        // The first argument names the view the copy holds, which holds() compares later.
        copy.take(1, glTestWidth, glTestHeight);
        // A camera's matrices in place, as in a play frame.
        viewWorld(-50.0, 50.0, 0.0, 75.0);
        clearTo(1.0f, 0.0f, 0.0f);
        const int lists = liveLists();
        copy.show();
        // Byte for byte, so any shift, filtering or flip fails.
        EXPECT_TRUE(windowPixels() == taken);

        // Nothing left behind: states, matrices.
        EXPECT_EQ(liveLists(), lists);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        GLint value = -1;
        glGetIntegerv(GL_MATRIX_MODE, &value);
        EXPECT_EQ(value, GL_MODELVIEW);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &value);
        EXPECT_EQ(value, 1);
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &value);
        EXPECT_EQ(value, 1);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST(ViewCopy, ASmallerCopyCoversItsOwnCornerOnly) {
    for (const Way& way : ways()) {
        SCOPED_TRACE(way.name);
        ViewCopy copy(way.calls);
        clearTo(0.0f, 0.0f, 1.0f);
        // Takes 300 x 200 pixels from the bottom left corner only.
        copy.take(1, 300, 200);
        clearTo(1.0f, 0.0f, 0.0f);
        copy.show();
        EXPECT_TRUE(near(pixelAt(0, 0), Rgba{0, 0, 255, 255}, 0));
        EXPECT_TRUE(near(pixelAt(299, 199), Rgba{0, 0, 255, 255}, 0));
        // The pixels just right of and just above the copied area must keep the red clear.
        EXPECT_TRUE(near(pixelAt(300, 100), Rgba{255, 0, 0, 255}, 0));
        EXPECT_TRUE(near(pixelAt(100, 200), Rgba{255, 0, 0, 255}, 0));
    }
}

TEST(ViewCopy, HoldsTheOneViewAtTheOneSizeItWasTaken) {
    ViewCopy copy(FramebufferCalls::available());
    EXPECT_FALSE(copy.holds(0, glTestWidth, glTestHeight));
    copy.take(2, glTestWidth, glTestHeight);
    EXPECT_TRUE(copy.holds(2, glTestWidth, glTestHeight));
    EXPECT_FALSE(copy.holds(3, glTestWidth, glTestHeight));
    EXPECT_FALSE(copy.holds(2, glTestWidth - 1, glTestHeight));
    EXPECT_FALSE(copy.holds(2, glTestWidth, glTestHeight - 1));
    copy.take(3, 400, 300);
    EXPECT_TRUE(copy.holds(3, 400, 300));
    EXPECT_FALSE(copy.holds(2, glTestWidth, glTestHeight));

    // More pixels than a texture may have: nothing held, nothing shown.
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // One pixel wider than the largest texture allowed, so the copy must be refused.
    copy.take(3, largest + 1, 300);
    EXPECT_FALSE(copy.holds(3, largest + 1, 300));
    clearTo(0.0f, 1.0f, 0.0f);
    copy.show();
    EXPECT_TRUE(near(pixelAt(10, 10), Rgba{0, 255, 0, 255}, 0));

    const int textures = liveTextures();
    copy.take(3, 400, 300);
    // A successful take adds exactly one texture, which release frees again.
    EXPECT_EQ(liveTextures(), textures + 1);
    copy.release();
    EXPECT_FALSE(copy.holds(3, 400, 300));
    EXPECT_EQ(liveTextures(), textures);
}

}  // namespace
