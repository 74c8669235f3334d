/*
 * Checks Camera's size rules without drawing. storeSize keeps a size only when both sides are
 * positive. fourThreeHeight is the width times three quarters, rounded down. canAskFourThree
 * refuses widths whose 4:3 height would be under one pixel, and a default camera's half height and
 * eye position are fixed at 37.5.
 */
#include "view/Camera.h"

#include <gtest/gtest.h>

TEST(CameraSize, KeepsOnlyPositiveSizes) {
    Camera camera;
    EXPECT_TRUE(camera.storeSize(800, 600));
    struct Case {
        int width, height;
    };
    // Each refused size must leave the last good one, 800 x 600, in place.
    for (const Case c : {Case{0, 600}, Case{800, 0}, Case{-5, 600}, Case{800, -1}, Case{0, 0}}) {
        EXPECT_FALSE(camera.storeSize(c.width, c.height)) << c.width << " x " << c.height;
        EXPECT_EQ(camera.windowWidth(), 800);
        EXPECT_EQ(camera.windowHeight(), 600);
    }
    EXPECT_TRUE(camera.storeSize(1000, 601));
    EXPECT_EQ(camera.windowHeight(), 601) << "the size received is kept, not the 4:3 one asked for";
}

TEST(CameraSize, FourThreeRequestTruncates) {
    struct Case {
        int width, height;
    };
    // 801 * 3 / 4 is 600.75, which truncates to 600, and 803 gives 602.25, which becomes 602;
    // width 1 gives 0.
    for (const Case c : {Case{800, 600}, Case{1000, 750}, Case{801, 600}, Case{803, 602}, Case{1, 0}}) {
        EXPECT_EQ(Camera::fourThreeHeight(c.width), c.height) << c.width;
    }
}

TEST(CameraSize, AsksOnlyForSizesOfAtLeastOnePixel) {
    struct Case {
        int width;
        bool asks;
    };
    // Width 1 would ask for 1 x 0, which X refuses with an error that ends the game.
    for (const Case c :
         {Case{-800, false}, Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}, Case{800, true}}) {
        // Only widths of 2 or more pass, since 2 * 3 / 4 truncates to 1.
        EXPECT_EQ(Camera::canAskFourThree(c.width), c.asks) << c.width;
        if (c.asks) {
            EXPECT_GE(Camera::fourThreeHeight(c.width), 1) << c.width;
        }
    }
}

TEST(CameraView, HalfHeightIsThirtySevenAndAHalf) {
    Camera camera;
    EXPECT_NEAR(camera.halfHeight(), 37.5, 1e-12);
    EXPECT_EQ(camera.eyeY(), -37.5);
    EXPECT_EQ(camera.eyeZ(), -37.5);
}
