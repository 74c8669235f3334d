#include "draw/GoalIcon.h"

#include "draw/PictureSides.h"
#include "draw/PngTexture.h"
#include "draw/Sprite.h"
#include "draw/SpriteStates.h"

namespace {
constexpr float white[3] = {1.0f, 1.0f, 1.0f};
constexpr float centreX = 37.0f;  // world units
constexpr float centreY = 60.0f;  // world units
constexpr float side = 26.0f;     // world units
}  // namespace

GoalIcon& GoalIcon::instance() {
    static GoalIcon* icon = new GoalIcon;
    return *icon;
}

std::optional<PngPicture> GoalIcon::decode(const char* path) {
    std::optional<PngPicture> picture = pngDecodeFile(path, goalIconPictureSide);
    if (picture) {
        makeMipmapLevels(*picture);  // drawn at half its texels or less in a small window
    }
    return picture;
}

void GoalIcon::load(std::optional<PngPicture>& picture) {
    // Released first, so a second load does not leak the first picture.
    releaseSprite(sprite_);
    makeSpriteOfPicture(sprite_, picture);
}

void GoalIcon::draw() const {
    if (sprite_ < 0) {
        return;
    }
    const SpriteStates states;
    drawSprite(sprite_, centreX, centreY, side, side, white);
}
