#pragma once

#include "draw/PngDecoder.h"

#include <array>
#include <memory>
#include <optional>

class ViewCopy;

// The four full-view pictures and the world rectangle they cover.
// Created at start-up by loadTitle; never destroyed. The title comes first
// and alone, so the first frame waits for no other picture.
class Backdrop {
public:
    static Backdrop* instance();

    // The files of the three pictures shown after the title, decoded, in the
    // order background, instructions, game-over; nothing for a file that
    // can't be read.
    using LaterPictures = std::array<std::optional<PngPicture>, 3>;

    // Read and decode the title's file, or the other three, with their mipmap
    // levels. Need no OpenGL: may run on any thread.
    static std::optional<PngPicture> decodeTitle();
    static LaterPictures decodeLaterPictures();
    // Make the sprites of the pictures decoded (their texels are used up);
    // no picture (a file that could not be read) gives the plain square.
    void loadTitle(std::optional<PngPicture>& title);
    void loadLaterPictures(LaterPictures& decoded);
    // The rectangle's edges in world units, in this order.
    void setRectangle(double topY, double rightX, double bottomY, double leftX);
    // Has the driver make its code for drawing an opaque picture now, so the
    // first title frame does not wait for it: a stand-in picture made as the
    // full-view ones are, drawn on a square of no size (nothing shows) and
    // given back. Call it in the states the title is drawn in.
    static void prepareOpaqueDrawing();

    // The full views of the play and won screens, each kept in one copy.
    enum View {
        PlayView,  // the background picture with the goal icon
        WonView,   // the game-over picture
    };
    // Fills the whole window of width x height pixels with `view`, in the
    // camera's modelview: from the copy when it holds that view at that
    // size; otherwise drawn anew over a buffer cleared to the clear colour
    // and copied (a new size or the other view remakes the copy).
    void drawView(View view, int width, int height);

    void drawBackground() const;    // blended
    void drawTitle() const;         // opaque
    void drawInstructions() const;  // opaque
    void drawGameOver() const;      // opaque

    double left = 0.0;            // world x of the left edge
    double right = 0.0;           // world x of the right edge
    double bottom = 0.0;          // world y of the bottom edge
    double top = 0.0;             // world y of the top edge
    int backgroundSprite = -1;    // "./images/background.png"; -1 until made
    int titleSprite = -1;         // "./images/titlescreen.png"
    int instructionsSprite = -1;  // "./images/instructions.png"
    int gameOverSprite = -1;      // "./images/gameover.png"

private:
    std::unique_ptr<ViewCopy> copy_;  // made at the first drawView
    // The sprite stretched over the rectangle, in the current states.
    void drawOverRectangle(int sprite) const;
    void drawOpaque(int sprite) const;
};
