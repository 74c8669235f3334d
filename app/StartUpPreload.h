#pragma once

#include "app/Backdrop.h"
#include "text/GlyphFont.h"

#include <thread>

// Start-up work that needs no window, done on a worker thread while the main
// thread makes the window (which takes it tens of milliseconds): decoding the
// four full-view pictures, rendering the glyph font's letters
// (GlyphFont::render), then opening the sound output and loading its effect
// (SoundPlayer::init). Made at the top of
// main and taken once by Game::startUp, which joins the thread: after
// start-up the game has no thread of its own again. The join is the only
// hand-over, so nothing is shared while the worker runs.
class StartUpPreload {
public:
    // Starts the worker (or, should no thread start, does the work here and now).
    StartUpPreload();
    // Waits for a worker whose pictures were never taken.
    ~StartUpPreload();

    // Waits for the worker and hands over what it decoded. Once only: a
    // second call gives nothing.
    Backdrop::DecodedPictures takePictures();
    // Waits for the worker and hands over the game's font, rendered. Once
    // only as well.
    GlyphFont::Rendering takeFont();

    StartUpPreload(const StartUpPreload&) = delete;
    StartUpPreload& operator=(const StartUpPreload&) = delete;

private:
    void run();
    void finish();

    std::thread worker;                   // doing the work above until joined
    Backdrop::DecodedPictures pictures;  // written by the worker alone until the join
    GlyphFont::Rendering font;           // the same
};
