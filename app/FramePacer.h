#pragma once

// When the next frame is due, and whether the buffer swap already holds the
// frames to the screen's refresh. Where it does, frames follow each other as
// fast as the swap allows; where it does not (no swap control, or a swap that
// returns at once), the loop waits for the next frame's time on a grid of
// the refresh period, so a still screen costs next to nothing and a player
// misses no frame the screen could have shown.
class FramePacer {
public:
    // Rates outside this range, frames per second, are taken for the screen
    // not telling (a virtual screen may report anything).
    static constexpr double slowestRefreshHz = 20.0;
    static constexpr double fastestRefreshHz = 500.0;
    static constexpr double defaultRefreshHz = 60.0;
    // Frames looked back over to tell whether the swap paces them.
    static constexpr int watchedFrames = 8;

    // refreshHz: the screen's refresh rate, 0 when unknown (then 60);
    // swapControlled: whether the driver took a swap interval of 1.
    FramePacer(double refreshHz, bool swapControlled);

    // A frame was swapped at `nowMs` (milliseconds of a steady clock).
    void frameSwapped(double nowMs);
    // Whether the swap paces the frames: the driver took the swap interval
    // and no run of watchedFrames frames has yet come in less than half its
    // time at the refresh rate. The verdict is a latch: once one such run
    // was seen the swap is never trusted again, since later frames come at
    // the refresh only because the loop then waits for each.
    bool swapPaces() const { return swapControlled_ && !swapFoundNotPacing_; }
    // Whether the driver took the swap interval asked for.
    bool swapControlled() const { return swapControlled_; }
    // Whole milliseconds to wait from `nowMs` before asking for the next
    // frame, rounded up so the wait never ends before the frame is due: 0
    // where the swap paces the frames (it does the waiting) or the frame is
    // due now. The first frame is due at once.
    int msToWait(double nowMs) const;

    double periodMs() const { return periodMs_; }

private:
    double periodMs_;                      // milliseconds between frames at the refresh rate
    bool swapControlled_;                  // the driver took a swap interval of 1
    bool swapFoundNotPacing_ = false;      // a run of frames came much faster than the refresh
    bool started_ = false;                 // a frame has been swapped
    double dueMs_ = 0.0;                   // milliseconds, when the next frame is due
    double lastSwapMs_ = 0.0;              // milliseconds, the last frame's swap
    double recentMs_[watchedFrames] = {};  // milliseconds between the last swaps, oldest overwritten
    int intervals_ = 0;                    // intervals recorded so far
};
