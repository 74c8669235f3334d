#pragma once

#include "draw/PngDecoder.h"

#include <optional>

// The goal flower's picture in the upper-right corner of the garden.
class GoalIcon {
public:
    // The game's goal picture, relative to the working folder.
    static constexpr const char* file = "./images/target5.png";

    GoalIcon() = default;
    GoalIcon(const GoalIcon&) = delete;
    GoalIcon& operator=(const GoalIcon&) = delete;

    // The game's icon; made at its first use and never destroyed.
    static GoalIcon& instance();

    // The picture of the file at `path`, decoded at the icon's size; nothing
    // when it can't be read. Needs no OpenGL: may run on any thread.
    static std::optional<PngPicture> decode(const char* path);
    // A fresh sprite of a picture from decode, in a texture of its own (no
    // picture gives the plain square); a second load replaces the first
    // picture. The picture's texels are used up.
    void load(std::optional<PngPicture>& picture);
    // A 26 x 26 square centred on world (37, 60), in the sprite states of its
    // own; nothing before the first load.
    void draw() const;
    int sprite() const { return sprite_; }

private:
    int sprite_ = -1;  // -1 while not made
};
