/*
 * Builds, once per process, a temporary folder laid out like the game's, with one solid 16 x 16
 * picture per sprite file, and lets tests work inside it or rewrite another folder's organ
 * pictures. One name-to-colour table feeds both the written pictures and gamePictureColour, so a
 * pixel's colour names its file.
 */
#include "tests/support/GameFolder.h"

#include "draw/OrganAtlas.h"
#include "tests/support/PngFixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace {

const std::map<std::string, unsigned>& pictures() {
    static const std::map<std::string, unsigned> colours = {
        {"pistil.png", 0xff0000}, {"pistil2.png", 0x00ff00}, {"pistil3.png", 0x0000ff},  {"leaf.png", 0xffff00},
        {"leaf2.png", 0xff00ff},  {"leaf3.png", 0x00ffff},   {"petal.png", 0x800000},    {"petal2.png", 0x008000},
        {"petal3.png", 0x000080}, {"seed.png", 0x808000},    {"selector.png", 0x800080}, {"target5.png", 0x008080},
    };
    return colours;
}

}  // namespace

const std::string& gameFolder() {
    // Built on the first call only; later calls return the same path without writing the pictures
    // again.
    static const std::string folder = [] {
        const std::string root = makeTempFolder();
        std::filesystem::create_directory(root + "/images");
        for (const auto& [name, colour] : pictures()) {
            // Shifting the 0xRRGGBB colour up a byte and adding 0xff gives opaque 0xRRGGBBAA, so
            // 0xff0000 becomes 0xff0000ff. A folder missing a picture would mislead every test, so
            // a failed write aborts.
            if (!writePng(root + "/images/" + name, solidPicture(16, 16, (colour << 8) | 0xffu))) {
                std::abort();
            }
        }
        return root;
    }();
    return folder;
}

unsigned gamePictureColour(const std::string& name) { return pictures().at(name); }

InGameFolder::InGameFolder() : previous(std::filesystem::current_path().string()) {
    std::filesystem::current_path(gameFolder());
}

InGameFolder::~InGameFolder() { std::filesystem::current_path(previous); }

void remakeOrgansFrom(const std::string& folder, const std::vector<OrganFile>& given, const PngFixture& others) {
    const std::string images = folder + "/images";
    mkdir(images.c_str(), 0700);
    for (const char* name : {"pistil.png", "pistil2.png", "pistil3.png", "leaf.png", "leaf2.png", "leaf3.png",
                             "petal.png", "petal2.png", "petal3.png"}) {
        const PngFixture* picture = &others;
        for (const OrganFile& f : given) {
            // The last entry in `given` with this name wins; if no entry has the name, the picture
            // stays `others`.
            picture = std::string(f.name) == name ? f.picture : picture;
        }
        const std::string path = images + "/" + name;
        // The old file is removed first, so a null picture leaves the file absent.
        std::remove(path.c_str());
        if (picture != nullptr) {
            EXPECT_TRUE(writePng(path, *picture)) << path;
        }
    }
    char previous[4096] = {};
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    remakeOrganPictures();
    ASSERT_EQ(chdir(previous), 0);
}
