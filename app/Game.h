#pragma once

#include "app/ScreenState.h"

#include <memory>

class StartUpPreload;

// The frame loop: the clock, the update pass and the display pass, plus the
// one-time start-up and the restart of a game.
// Created by startUp (its first use) and never destroyed.
class Game {
public:
    static Game* instance();

    // The glyph font's file, relative to the working folder.
    static constexpr const char* fontPath = "./fonts/rabiohead.ttf";
    static constexpr int fontSize = 46;  // points

    // Once, after the window exists and before the main loop. Throws the
    // font's std::runtime_error when the font can't be loaded. Takes the
    // title picture, the rendered font, the goal icon and the markers (and
    // finds the sound opened) from `preload`, and keeps it for the other
    // full-view pictures (see display).
    void startUp(std::unique_ptr<StartUpPreload> preload);
    // Reads the clock once per frame and sets timeStep.
    void tick();
    // Sways the finished flowers and tests them against the goal.
    void update();
    // One whole frame: tick, update where the screen has one, drawing, swap.
    void display();
    // Puts the garden back to its starting contents.
    void restart();
    // Carries out what a mouse button does on the screen it falls on (see
    // routeButton): a new game, the clear on entering play, the next screen,
    // and a click handed to the hand at (worldX, worldY), world units.
    void pressButton(const ButtonOutcome& outcome, float worldX, float worldY);
    // The next frame would show what the last one did: the title or the
    // instructions, with every picture made. In play and on the won screen the
    // flowers sway, so no frame there is still.
    bool showsStill() const;

    int lastTick = 0;         // milliseconds, frame clock at the previous tick
    int nowTick = 0;          // milliseconds, frame clock at the current tick
    double timeStep = 0.0;    // seconds between the last two ticks, at most 0.12
    bool started = false;     // set as the last step of startUp
    bool frameShown = false;  // set when the first frame is swapped

    // Where the clock is read, milliseconds: the steady clock (steadyClockMs).
    // A test may put a clock of its own here before the Game is first made.
    static int (*readClock)();

private:
    Game();
    // Makes the full-view pictures the title's first frame did not wait for,
    // once the worker has them while the title shows, and at once (waiting
    // for them) before a frame of any other screen.
    void loadLaterPictures();

    std::unique_ptr<StartUpPreload> preload_;  // from startUp until the later pictures are made
};
