/*
 * Turns two millisecond ticks into a capped time step, and reads the steady clock as a tick that
 * wraps at 32 bits.
 */
#include "app/FrameClock.h"

#include <chrono>
#include <cstdint>

FrameStep frameStep(int lastTick, int nowTick) {
    // Unsigned subtraction survives the wrap: lastTick -16 (0xFFFFFFF0) and nowTick 16 give d =
    // 32, so the step is 0.032 s.
    const std::uint32_t d = static_cast<std::uint32_t>(nowTick) - static_cast<std::uint32_t>(lastTick);
    FrameStep step;
    step.seconds = d * 0.001;
    if (step.seconds > 0.12) {
        step.seconds = 0.12;
        step.clamped = true;
    }
    return step;
}

int steadyClockMs() {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<int>(static_cast<std::uint32_t>(ms.count()));
}
