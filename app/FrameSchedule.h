#pragma once

#include "app/FramePacer.h"

// Asks GLUT for the game's frames: from the idle callback, one after another,
// while the buffer swap paces them; else by a timer at the next frame's time,
// so GLUT's loop sleeps (still handling pointer events as they come) until
// then. A hidden window is asked for none, and neither is a still screen
// once drawn: it is drawn again when something may change it (wake).
// Created on first use; never destroyed.
class FrameSchedule {
public:
    static FrameSchedule* instance();

    // Once the window exists and its swap interval was asked for: reads the
    // screen's refresh rate. Until then frames are paced at 60 a second.
    void start(bool swapControlled);
    // After each frame the game draws: asks for the next one, unless the frame
    // was `still` (the next would show the same picture).
    void frameDrawn(bool still);
    // Something may have changed what the window shows (a button, a new size):
    // a schedule that sleeps on a still screen asks for a frame.
    void wake();
    // The timer's work: the frame it waited for is due.
    void frameDue();
    // The window was hidden (false) or shown again (true).
    void setShown(bool shown);

    const FramePacer& pacer() const { return pacer_; }

private:
    FrameSchedule();

    // Puts the idle callback in or out; GLUT is told only of a change.
    void setIdling(bool idling);

    FramePacer pacer_;
    bool shown_ = true;           // the window can be seen
    bool idling_ = true;          // the idle callback asks for frames (as the window is opened)
    bool timerPending_ = false;   // a frameDue timer is on its way
};
