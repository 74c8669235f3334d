/*
 * Holds the process-wide screen and turns a mouse-button event into a ButtonOutcome by returning
 * flags alone; the caller applies them.
 */
#include "app/ScreenState.h"

ScreenState screenState = Title;

ButtonOutcome routeButton(ScreenState screen, bool leftButton, bool pressed) {
    ButtonOutcome outcome;
    outcome.nextScreen = screen;
    // A release keeps the screen and sets no flag.
    if (!pressed) {
        return outcome;
    }
    switch (screen) {
        case Title:
            outcome.nextScreen = Instructions;
            break;
        case Instructions:
            outcome.nextScreen = Playing;
            outcome.clearBuffers = true;
            break;
        case Won:
            outcome.restart = true;
            outcome.nextScreen = Playing;
            break;
        // Playing: the screen stays, and only a left press asks for the hand.
        default:
            outcome.toHand = leftButton;
            break;
    }
    return outcome;
}
