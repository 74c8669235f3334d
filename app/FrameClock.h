#pragma once

// The frame clock: whole milliseconds of the steady clock, and the rule for
// the time step between two of its ticks.
struct FrameStep {
    double seconds = 0.0;  // time step, seconds, at most 0.12
    bool clamped = false;  // the step was capped; that frame starts from cleared buffers
};

// lastTick, nowTick: milliseconds. The difference is read modulo 2^32 as
// unsigned, so a clock running backwards gives a huge step that is clamped.
FrameStep frameStep(int lastTick, int nowTick);

// The frame clock's reading, milliseconds of the steady clock wrapped to 32
// bits (frameStep reads differences modulo 2^32). Unlike the calendar clock
// it neither stops nor steps back when the system's time is set.
int steadyClockMs();
