#pragma once

#include <string>

// A copy of an assets folder in a temporary folder, with pictures replaced:
// screen-sized full-view pictures, or every picture a decompression bomb.
// The copy is removed when the object goes.
class PictureFolder {
public:
    // Copies `assets` (fonts, audio, images) into a new temporary folder.
    explicit PictureFolder(const std::string& assets);
    ~PictureFolder();
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

    const std::string& path() const { return path_; }
    bool ready() const { return ready_; }

    // Writes images/`name` as an opaque RGB picture of width x height texels
    // that compresses about as a painted or photographed one does: smooth
    // colours with a little grain. False when it can't be written.
    bool writeScreenPicture(const char* name, unsigned width, unsigned height);
    // Writes every picture of the game as a width x height RGBA picture of
    // one opaque colour: a file of some tens of kilobytes that inflates to
    // width x height x 4 bytes.
    bool writeEveryPictureAsBomb(unsigned width, unsigned height);

private:
    std::string path_;
    bool ready_ = false;
};
