#include "app/FrameClock.h"

#include <gtest/gtest.h>
#include <chrono>
#include <climits>
#include <thread>

TEST(FrameClock, StepAndClamp) {
    struct Case {
        int last, now;   // milliseconds
        double seconds;  // expected step
        bool clamped;
    };
    const Case cases[] = {
        {1000, 1000, 0.0, false},  // two frames in one millisecond
        {1000, 1016, 16 * 0.001, false},
        {1000, 1120, 120 * 0.001, false},  // exactly 120 ms is not a clamp
        {1000, 1121, 0.12, true},
        {0, 5000, 0.12, true},                          // the first frame after a slow start-up
        {1000, 999, 0.12, true},                        // a clock running backwards
        {INT_MAX - 5, INT_MIN + 4, 10 * 0.001, false},  // across the 32-bit wrap
    };
    for (const Case& c : cases) {
        const FrameStep step = frameStep(c.last, c.now);
        EXPECT_EQ(step.seconds, c.seconds) << c.last << " -> " << c.now;
        EXPECT_EQ(step.clamped, c.clamped) << c.last << " -> " << c.now;
    }
}

// The frame clock counts milliseconds of the steady clock: a wait of at least
// 30 ms reads as at least 30 and no more than the steady clock saw pass.
TEST(FrameClock, ReadsMillisecondsOfTheSteadyClock) {
    using std::chrono::steady_clock;
    const steady_clock::time_point before = steady_clock::now();
    const int first = steadyClockMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const int second = steadyClockMs();
    const double passedMs = std::chrono::duration<double, std::milli>(steady_clock::now() - before).count();
    const unsigned counted = static_cast<unsigned>(second) - static_cast<unsigned>(first);
    EXPECT_GE(counted, 30u);
    EXPECT_LE(counted, passedMs + 1.0);
}
