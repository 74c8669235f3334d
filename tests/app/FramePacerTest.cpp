// When frames are due and whether the swap paces them: plain rules, no window.
#include "app/FramePacer.h"

#include <gtest/gtest.h>

namespace {

// Swaps `count` frames `apartMs` apart from `fromMs`; returns the last swap's time.
double swapFrames(FramePacer& pacer, double fromMs, double apartMs, int count) {
    double at = fromMs;
    for (int i = 0; i < count; ++i) {
        at = fromMs + i * apartMs;
        pacer.frameSwapped(at);
    }
    return at;
}

TEST(FramePacer, TakesTheScreensRateOnlyWhenItIsBelievable) {
    struct Case {
        double reportedHz;
        double periodMs;
    };
    const Case cases[] = {{0.0, 1000.0 / 60.0},  {60.0, 1000.0 / 60.0}, {144.0, 1000.0 / 144.0},
                          {75.0, 1000.0 / 75.0}, {19.0, 1000.0 / 60.0}, {1000.0, 1000.0 / 60.0},
                          {-60.0, 1000.0 / 60.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reportedHz);
        EXPECT_DOUBLE_EQ(FramePacer(c.reportedHz, false).periodMs(), c.periodMs);
    }
}

// Frames keep to a grid of the refresh period: a wait that ends late does not
// move the next one, a frame that ran long moves the grid rather than
// bringing a burst of frames to catch up.
TEST(FramePacer, EachFrameIsDueOnePeriodAfterTheLastOnTheGrid) {
    FramePacer pacer(50.0, false);  // 20 ms
    EXPECT_EQ(pacer.msToWait(0.0), 0) << "the first frame at once";
    pacer.frameSwapped(100.0);
    EXPECT_EQ(pacer.msToWait(100.0), 20);
    EXPECT_EQ(pacer.msToWait(112.5), 8) << "rounded up: never woken before its time";
    EXPECT_EQ(pacer.msToWait(120.0), 0);
    EXPECT_EQ(pacer.msToWait(130.0), 0);
    pacer.frameSwapped(123.0);  // swapped 3 ms after it was due
    EXPECT_EQ(pacer.msToWait(123.0), 17) << "the grid, not the swap, sets the next time";
    pacer.frameSwapped(190.0);  // a frame that took 50 ms
    EXPECT_EQ(pacer.msToWait(190.0), 0) << "late: the next frame at once";
    pacer.frameSwapped(191.0);
    EXPECT_EQ(pacer.msToWait(191.0), 19) << "then one period on from there, no catching up";
}

TEST(FramePacer, TheSwapPacesOnlyWithSwapControlAndFramesAtTheRefresh) {
    struct Case {
        const char* name;
        bool swapControlled;
        double apartMs;  // between swaps
        bool paces;
    };
    const Case cases[] = {
        {"no swap control", false, 1000.0 / 60.0, false},
        {"swap control, frames at the refresh", true, 1000.0 / 60.0, true},
        {"swap control, frames somewhat early", true, 10.0, true},
        {"swap control, frames at a rate the screen never shows", true, 3.0, false},
        {"swap control, slow frames", true, 50.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FramePacer pacer(60.0, c.swapControlled);
        EXPECT_EQ(pacer.swapPaces(), c.swapControlled) << "taken at its word before any frame";
        swapFrames(pacer, 0.0, c.apartMs, 4 * FramePacer::watchedFrames);
        EXPECT_EQ(pacer.swapPaces(), c.paces);
    }
}

// A few fast frames do not condemn the swap; once frames have come much
// faster than the refresh, slower ones later do not bring it back.
TEST(FramePacer, FoundNotPacingOnlyOverAWholeRunOfFastFramesAndForGood) {
    FramePacer pacer(60.0, true);
    double at = swapFrames(pacer, 0.0, 1000.0 / 60.0, 20);
    at = swapFrames(pacer, at + 1.0, 1.0, FramePacer::watchedFrames / 2);
    EXPECT_TRUE(pacer.swapPaces()) << "half a run of fast frames among paced ones";
    at = swapFrames(pacer, at + 1.0, 1.0, FramePacer::watchedFrames);
    EXPECT_FALSE(pacer.swapPaces());
    swapFrames(pacer, at + 20.0, 1000.0 / 60.0, 100);
    EXPECT_FALSE(pacer.swapPaces());
}

// How long the loop waits for the next frame, 5 ms after the last of a run of
// frames: nothing while the swap paces them, else until the frame is due, and
// never more than one period, however early the frames before it came.
TEST(FramePacer, WaitsOnlyWhereTheSwapDoesNotPaceAndNeverMoreThanAPeriod) {
    struct Case {
        const char* name;
        bool swapControlled;
        double apartMs;  // between the run's swaps
        int frames;      // in the run
        int fastFrames;  // then swapped 1 ms apart
        int waitMs;      // 5 ms after the last swap
    };
    const int untilDue = 12;  // 1000 / 60 - 5, rounded up
    const Case cases[] = {
        {"no swap control, frames at the refresh", false, 1000.0 / 60.0, 40, 0, untilDue},
        {"no swap control, frames early", false, 10.0, 40, 0, untilDue},
        {"no swap control, frames slower than the refresh: the next at once", false, 30.0, 40, 0, 0},
        {"swap control, frames at the refresh", true, 1000.0 / 60.0, 40, 0, 0},
        {"swap control, frames somewhat early for long", true, 10.0, 1000, 0, 0},
        {"swap control, frames far too fast", true, 1.0, 40, 0, untilDue},
        {"swap control, somewhat early for long, then far too fast", true, 10.0, 1000, FramePacer::watchedFrames + 1,
         untilDue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FramePacer pacer(60.0, c.swapControlled);
        double last = swapFrames(pacer, 0.0, c.apartMs, c.frames);
        if (c.fastFrames > 0) {
            last = swapFrames(pacer, last + 1.0, 1.0, c.fastFrames);
        }
        EXPECT_EQ(pacer.msToWait(last + 5.0), c.waitMs);
    }
}

}  // namespace
