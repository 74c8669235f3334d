#pragma once

#include "app/FramePacer.h"

// Asks GLUT for the game's frames. While frames are wanted (the window shows
// and the last frame was not still) the idle callback asks for each one: at
// once where the buffer swap paces them, else when it is due on the steady
// clock, waiting on the X connection meanwhile so that GLUT's loop handles a
// pointer event as soon as it comes. A hidden window and a still screen once
// drawn have no idle callback, so GLUT's loop blocks until an X event; a
// still screen is drawn again when something may change it (wake).
// Created on first use; never destroyed.
class FrameSchedule {
public:
    static FrameSchedule* instance();

    // Once the window exists and its swap interval was asked for: reads the
    // screen's refresh rate. Until then frames are paced at 60 a second.
    void start(bool swapControlled);
    // After each frame the game draws: frames are wanted from now on unless
    // the frame was `still` (the next would show the same picture).
    void frameDrawn(bool still);
    // Something may have changed what the window shows (a button, a new size):
    // a schedule that sleeps on a still screen asks for a frame.
    void wake();
    // The idle callback's work: asks for the next frame once it is due. Until
    // then it waits, and returns early when an X event comes, so GLUT's loop
    // handles the event and calls it again for the rest of the wait.
    void idle();
    // The window was hidden (false) or shown again (true).
    void setShown(bool shown);

    const FramePacer& pacer() const { return pacer_; }

private:
    FrameSchedule();

    // Puts the idle callback in or out; GLUT is told only of a change.
    void setIdling(bool idling);

    FramePacer pacer_;
    bool shown_ = true;   // the window can be seen
    bool idling_ = true;  // the idle callback is in (as the window is opened)
};
