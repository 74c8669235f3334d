// The entry: one window, the callbacks, the start-up, then GLUT's loop for good.
#include "app/Game.h"
#include "app/GameStart.h"
#include "text/GlyphFont.h"

#include <GL/freeglut.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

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
    // The font is the one asset the game can't do without: say why and stop
    // cleanly instead of aborting.
    try {
        startGame(argc, argv);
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
