// The entry: one window, the callbacks, the start-up, then GLUT's loop for good.
#include "app/FrameSchedule.h"
#include "app/Game.h"
#include "app/GameWindow.h"
#include "app/StartUpPreload.h"
#include "app/SwapInterval.h"
#include "text/GlyphFont.h"

#include <GL/freeglut.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace {

// Where the font was looked for: a game started from the wrong folder finds
// no font, and the player needs to know which file and which folder.
void explainFontNotOpened() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    const std::string where = error ? std::string("(a folder that can't be named)") : folder.string();
    std::fprintf(stderr,
                 "The font file %s was looked for in the working folder %s; the game expects to be "
                 "started in its data folder (the launcher, bloomcross, does this).\n",
                 Game::fontPath, where.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // First of all, so the pictures decode and the sound opens while the window is made.
    auto preload = std::make_unique<StartUpPreload>();
    GameWindow::open(argc, argv);
    GameWindow::registerCallbacks();
    FrameSchedule::instance()->start(SwapInterval::request(1));

    // The font is the one asset the game can't do without: say why and stop
    // cleanly instead of aborting.
    try {
        Game::instance()->startUp(std::move(preload));
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        if (std::strcmp(error.what(), GlyphFont::openFailedMessage) == 0) {
            explainFontNotOpened();
        }
        return 1;
    }

    glutMainLoop();
    return 0;
}
