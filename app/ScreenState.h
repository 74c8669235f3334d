#pragma once

// Which of the four screens shows.
enum ScreenState { Title, Instructions, Playing, Won };

// Process-wide; Title from the start of the process and again at the end of start-up.
extern ScreenState screenState;

// What one mouse-button event does, worked out without touching anything.
struct ButtonOutcome {
    ScreenState nextScreen = Title;  // the screen after the event
    bool clearBuffers = false;       // leaving the instructions clears colour and depth
    bool restart = false;            // leaving the won screen starts a new game first
    bool toHand = false;             // a left press in play goes to the hand at the last mapped point
};

// Any press leaves the title, instructions and won screens; in play only a left
// press does anything; releases never do.
ButtonOutcome routeButton(ScreenState screen, bool leftButton, bool pressed);
