#include "app/FramePacer.h"

#include <cmath>

FramePacer::FramePacer(double refreshHz, bool swapControlled)
    : periodMs_(1000.0 /
                (refreshHz >= slowestRefreshHz && refreshHz <= fastestRefreshHz ? refreshHz : defaultRefreshHz)),
      swapControlled_(swapControlled) {}

void FramePacer::frameSwapped(double nowMs) {
    if (!started_) {
        started_ = true;
        dueMs_ = nowMs + periodMs_;
        lastSwapMs_ = nowMs;
        return;
    }
    recentMs_[intervals_ % watchedFrames] = nowMs - lastSwapMs_;
    ++intervals_;
    lastSwapMs_ = nowMs;
    if (intervals_ >= watchedFrames) {
        double sum = 0.0;
        for (double interval : recentMs_) {
            sum += interval;
        }
        if (sum < watchedFrames * periodMs_ * 0.5) {
            swapFoundNotPacing_ = true;
        }
    }
    // The next frame keeps to the grid of the refresh; a frame that ran late
    // moves the grid rather than bringing a burst of frames to catch up, and
    // frames that came early (paced by the swap, or asked for by an event)
    // do not push it more than one period ahead.
    dueMs_ += periodMs_;
    if (dueMs_ < nowMs) {
        dueMs_ = nowMs;
    } else if (dueMs_ > nowMs + periodMs_) {
        dueMs_ = nowMs + periodMs_;
    }
}

int FramePacer::msToWait(double nowMs) const {
    if (swapPaces() || !started_ || nowMs >= dueMs_) {
        return 0;
    }
    return static_cast<int>(std::ceil(dueMs_ - nowMs));
}
