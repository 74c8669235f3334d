#pragma once

#include "app/Backdrop.h"
#include "draw/GardenPainter.h"
#include "text/GlyphFont.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

// Start-up work that needs no window, done on a worker thread while the main
// thread makes the window and then shows the title: decoding the title
// picture, rendering the glyph font's letters (GlyphFont::render), decoding
// the goal icon and the three markers, opening the sound output and loading
// its effect (SoundPlayer::init), and last, once the first title frame is
// out, the other three full-view pictures.
// Made at the top of main and handed to Game::startUp, which takes each piece
// as it needs it: the first frame waits for the title, the font, the goal
// icon, the markers and the sound alone. Each piece is written
// by the worker alone before it says the piece is ready, and read by the
// main thread alone after; the worker ends with the last piece, and the
// taking of the last piece joins it.
class StartUpPreload {
public:
    // Starts the worker (or, should no thread start, does the work here and now).
    StartUpPreload();
    // Waits for the worker, taken from or not.
    ~StartUpPreload();

    // Each waits for its piece and hands it over, once only: a second call
    // gives nothing.
    std::optional<PngPicture> takeTitle();
    GlyphFont::Rendering takeFont();
    std::optional<PngPicture> takeGoalIcon();
    GardenPainter::MarkerPictures takeMarkers();
    // Waits until the sound output is opened (or found missing), so the
    // player's calls on the main thread come after the worker's.
    void waitForSound();
    // Whether the later pictures are decoded, without waiting. The worker
    // begins them at the first asking (the game asks once the first frame is
    // shown) or taking, whichever comes first.
    bool laterPicturesReady();
    // Waits for the later pictures, hands them over and joins the worker.
    Backdrop::LaterPictures takeLaterPictures();

    StartUpPreload(const StartUpPreload&) = delete;
    StartUpPreload& operator=(const StartUpPreload&) = delete;

private:
    // How far the worker has come: each piece is ready once its stage is reached.
    enum Stage { Started, TitleReady, FontReady, GardenPicturesReady, SoundReady, LaterPicturesReady };

    void run();
    void wantLaterPictures();
    void reach(Stage stage);
    void waitFor(Stage stage);
    // Waits for `ready`, then hands `piece` over and leaves it empty.
    template <typename Piece>
    Piece take(Stage ready, Piece& piece);
    void finish();

    std::thread worker;  // doing the work above until joined
    std::mutex lock;     // guards `stage`
    std::condition_variable stageReached;
    Stage stage = Started;
    bool laterPicturesWanted = false;  // guarded by `lock`: the worker may begin the later pictures
    std::optional<PngPicture> title;   // each written by the worker alone until its stage
    GlyphFont::Rendering font;
    std::optional<PngPicture> goalIcon;
    GardenPainter::MarkerPictures markers;
    Backdrop::LaterPictures laterPictures;
};
