#pragma once

// The states every sprite is drawn in, set up for one scope and undone at its
// end: texturing, and for pictures with clear parts blending by alpha, so a
// clear texel leaves the colour below it as it was. (With no depth test an
// alpha test would change no pixel, so there is none.)
// Scopes do not nest: open one around everything drawn in a row.
//
// The texture binding follows one rule: whatever draws binds the texture it
// draws from right before drawing (a sprite's list binds its own picture, the
// flower batch binds each run's texture), so nothing counts on a binding left
// behind and nothing has to put one back.
class SpriteStates {
public:
    enum Blending {
        Blended,  // pictures with clear parts: sprites, the play background
        Opaque,   // full-view pictures without alpha: texturing alone
    };

    explicit SpriteStates(Blending blending = Blended);
    ~SpriteStates();
    SpriteStates(const SpriteStates&) = delete;
    SpriteStates& operator=(const SpriteStates&) = delete;

private:
    Blending blending_;
};
