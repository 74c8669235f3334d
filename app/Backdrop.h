#pragma once

#include "draw/PngDecoder.h"

#include <array>
#include <optional>

// The four full-view pictures and the world rectangle they cover.
// Created at start-up by loadPictures (or loadTitleFirst); never destroyed.
class Backdrop {
public:
    static Backdrop* instance();

    static constexpr int pictureCount = 4;
    // The four pictures' files decoded, in the order background, title,
    // instructions, game-over; nothing for a file that can't be read.
    using DecodedPictures = std::array<std::optional<PngPicture>, pictureCount>;

    // Reads and decodes the four files. Needs no OpenGL: may run on any thread.
    static DecodedPictures decodePictures();
    // Background, title, instructions, game-over: each a sprite of its own,
    // made from the pictures decodePictures gave (their texels are used up).
    void loadPictures(DecodedPictures& decoded);
    // Both of the above in one go.
    void loadPictures();
    // loadPictures in two steps, so the first frame waits for the title
    // alone: the title's sprite now, the other three pictures kept back.
    void loadTitleFirst(DecodedPictures& decoded);
    // Makes the sprites of the pictures loadTitleFirst kept back, which the
    // background, instructions and game-over need; nothing when none are.
    void loadKeptPictures();
    void setRectangle(double top, double right, double bottom, double left);
    // Has the driver make its code for drawing an opaque picture now, so the
    // first title frame does not wait for it: a stand-in picture made as the
    // full-view ones are, drawn on a square of no size (nothing shows) and
    // given back. Call it in the states the title is drawn in.
    static void prepareOpaqueDrawing();

    void drawBackground() const;    // blended, alpha-tested
    void drawTitle() const;         // opaque
    void drawInstructions() const;  // opaque
    void drawGameOver() const;      // opaque

    double left = 0.0;    // world x of the left edge
    double right = 0.0;   // world x of the right edge
    double bottom = 0.0;  // world y of the bottom edge
    double top = 0.0;     // world y of the top edge
    int backgroundSprite = -1;    // "./images/background.png"; -1 until made
    int titleSprite = -1;         // "./images/titlescreen.png"
    int instructionsSprite = -1;  // "./images/instructions.png"
    int gameOverSprite = -1;      // "./images/gameover.png"

private:
    DecodedPictures kept;      // the pictures loadTitleFirst kept back
    bool keptBack = false;     // true from loadTitleFirst until loadKeptPictures

    // The sprite stretched over the rectangle, in the current states.
    void drawOverRectangle(int sprite) const;
    void drawOpaque(int sprite) const;
};
