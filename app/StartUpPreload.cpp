#include "app/StartUpPreload.h"

#include "app/Game.h"
#include "draw/GoalIcon.h"
#include "sound/SoundPlayer.h"

#include <SDL.h>

#include <system_error>
#include <utility>

StartUpPreload::StartUpPreload() {
    try {
        worker = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        laterPicturesWanted = true;  // here and now, all of it
        run();
    }
}

void StartUpPreload::run() {
    title = Backdrop::decodeTitle();
    reach(TitleReady);
    font = GlyphFont::render(Game::fontPath, Game::fontSize);
    reach(FontReady);
    // The pictures start-up makes sprites of, left for the main thread to upload.
    goalIcon = GoalIcon::decode(GoalIcon::file);
    markers = GardenPainter::decodeMarkers();
    reach(GardenPicturesReady);
    // The sound output needs no window either.
    SoundPlayer::instance()->init();
    reach(SoundReady);
    // Decoded while the title shows: the player needs them only on leaving it.
    // Not before they are first asked for, once the first frame is out: the
    // pages their texels fault in would hold up the driver's own.
    {
        std::unique_lock<std::mutex> guard(lock);
        stageReached.wait(guard, [&] { return laterPicturesWanted; });
    }
    laterPictures = Backdrop::decodeLaterPictures();
    // SDL keeps data of its own for each thread that calls it and frees it
    // by itself only for the threads it made; this one ends here.
    SDL_TLSCleanup();
    reach(LaterPicturesReady);
}

void StartUpPreload::reach(Stage reached) {
    {
        const std::lock_guard<std::mutex> guard(lock);
        stage = reached;
    }
    stageReached.notify_all();
}

void StartUpPreload::waitFor(Stage wanted) {
    std::unique_lock<std::mutex> guard(lock);
    stageReached.wait(guard, [&] { return stage >= wanted; });
}

StartUpPreload::~StartUpPreload() { finish(); }

void StartUpPreload::finish() {
    wantLaterPictures();
    if (worker.joinable()) {
        worker.join();
    }
}

template <typename Piece>
Piece StartUpPreload::take(Stage ready, Piece& piece) {
    waitFor(ready);
    Piece taken = std::move(piece);
    piece = Piece();
    return taken;
}

std::optional<PngPicture> StartUpPreload::takeTitle() { return take(TitleReady, title); }
GlyphFont::Rendering StartUpPreload::takeFont() { return take(FontReady, font); }
std::optional<PngPicture> StartUpPreload::takeGoalIcon() { return take(GardenPicturesReady, goalIcon); }
GardenPainter::MarkerPictures StartUpPreload::takeMarkers() { return take(GardenPicturesReady, markers); }

void StartUpPreload::waitForSound() { waitFor(SoundReady); }

void StartUpPreload::wantLaterPictures() {
    {
        const std::lock_guard<std::mutex> guard(lock);
        laterPicturesWanted = true;
    }
    stageReached.notify_all();
}

bool StartUpPreload::laterPicturesReady() {
    wantLaterPictures();
    const std::lock_guard<std::mutex> guard(lock);
    return stage >= LaterPicturesReady;
}

Backdrop::LaterPictures StartUpPreload::takeLaterPictures() {
    finish();
    return take(LaterPicturesReady, laterPictures);
}
