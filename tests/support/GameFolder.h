#pragma once

#include "tests/support/PngFixture.h"

#include <string>
#include <vector>

// A working folder laid out like the game's, with every sprite picture under
// ./images/ as a 16 x 16 square of its own opaque colour, so a test can tell
// from a pixel which file a sprite shows.
const std::string& gameFolder();

// The colour (0xRRGGBB) of a picture in gameFolder(), by file name.
unsigned gamePictureColour(const std::string& name);

// Makes gameFolder() the working directory while it lives.
class InGameFolder {
public:
    InGameFolder();
    ~InGameFolder();
    InGameFolder(const InGameFolder&) = delete;
    InGameFolder& operator=(const InGameFolder&) = delete;

private:
    std::string previous;
};

// One organ file for remakeOrgansFrom: its name under ./images/ and its
// picture, or nullptr to leave the file out.
struct OrganFile {
    const char* name;
    const PngFixture* picture;
};

// Writes the nine organ files into `folder`/images (the given ones as given,
// every other one as `others`) and remakes the organ pictures from them, with
// `folder` as the working folder meanwhile.
void remakeOrgansFrom(const std::string& folder, const std::vector<OrganFile>& given, const PngFixture& others);
