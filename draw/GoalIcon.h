#pragma once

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

    // A fresh sprite of the picture at `path`, in a texture of its own; a
    // second load replaces the first picture.
    void load(const char* path);
    // A 26 x 26 square centred on world (37, 60), in the sprite states of its
    // own; nothing before the first load.
    void draw() const;
    int sprite() const { return sprite_; }

private:
    int sprite_ = -1;  // -1 while not made
};
