#include "app/StartUpPreload.h"

#include "app/Game.h"
#include "sound/SoundPlayer.h"

#include <SDL.h>

#include <system_error>
#include <utility>

StartUpPreload::StartUpPreload() {
    try {
        worker = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        run();
    }
}

void StartUpPreload::run() {
    pictures = Backdrop::decodePictures();
    font = GlyphFont::render(Game::fontPath, Game::fontSize);
    // The sound output needs no window either; the player's later calls come
    // after the join.
    SoundPlayer::instance()->init();
    // SDL keeps data of its own for each thread that calls it and frees it
    // by itself only for the threads it made; this one ends here.
    SDL_TLSCleanup();
}

StartUpPreload::~StartUpPreload() { finish(); }

void StartUpPreload::finish() {
    if (worker.joinable()) {
        worker.join();
    }
}

Backdrop::DecodedPictures StartUpPreload::takePictures() {
    finish();
    Backdrop::DecodedPictures taken = std::move(pictures);
    pictures = Backdrop::DecodedPictures();
    return taken;
}

GlyphFont::Rendering StartUpPreload::takeFont() {
    finish();
    GlyphFont::Rendering taken = std::move(font);
    font = GlyphFont::Rendering();
    return taken;
}
