#pragma once

class StartUpPreload;

// The game's start-up, in the one order the entry and the benchmark share:
// the worker first, so the pictures decode and the sound opens while the
// window is made; then the window with its callbacks, the swap interval and
// the frame schedule; then Game::startUp with what the worker has.
// Throws the font's std::runtime_error as Game::startUp does.
//
// swapInterval: refreshes a buffer swap waits for (the benchmark asks for 0).
// beforeGameStartUp: called with the worker right before Game::startUp, where
// the benchmark holds the start back or times it; may be null.
void startGame(int& argc, char** argv, int swapInterval = 1,
               void (*beforeGameStartUp)(StartUpPreload& preload) = nullptr);
