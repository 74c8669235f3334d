/*
 * Keeps a scratch copy of assets under /tmp. The constructor makes a unique folder with mkdtemp
 * and copies the assets in recursively, and ready() tells whether both worked. The destructor
 * removes the folder. The two writers overwrite pictures in its images folder through PngWriter:
 * one writes a grainy RGB picture, the other one flat RGBA picture copied over every name in
 * pictureNames.
 */
#include "PictureFolder.h"

#include "tests/support/PngWriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

const char* const pictureNames[] = {"background.png", "titlescreen.png", "instructions.png", "gameover.png",
                                    "pistil.png",     "pistil2.png",     "pistil3.png",      "leaf.png",
                                    "leaf2.png",      "leaf3.png",       "petal.png",        "petal2.png",
                                    "petal3.png",     "seed.png",        "selector.png",     "target5.png"};

}  // namespace

PictureFolder::PictureFolder(const std::string& assets) {
    char pattern[] = "/tmp/bloomcross-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        // On failure path_ stays empty and ready_ false, so the destructor removes nothing.
        return;
    }
    path_ = pattern;
    std::error_code error;
    std::filesystem::copy(assets, path_, std::filesystem::copy_options::recursive, error);
    ready_ = !error;
}

PictureFolder::~PictureFolder() {
    if (!path_.empty()) {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
}

bool PictureFolder::writeScreenPicture(const char* name, unsigned width, unsigned height) {
    PngWriter picture;
    picture.width = width;
    picture.height = height;
    picture.colorType = PNG_COLOR_TYPE_RGB;
    std::uint32_t grain = 12345;  // a fixed pseudo-random sequence
    return picture.write(path_ + "/images/" + name, [&](unsigned y, unsigned char* row) {
        for (unsigned x = 0; x < width; ++x) {
            // A linear congruential step whose 32-bit wraparound is its modulus. Bits 24 to 26
            // give noise of 0..7.
            grain = grain * 1664525u + 1013904223u;
            const unsigned noise = (grain >> 24) & 7u;
            // Red ramps across and green down from 0 to under 200, and blue alternates 0 and 100
            // in 64-texel squares. At x=320 of 640, red is 100 plus noise.
            row[3 * x] = static_cast<unsigned char>(x * 200u / width + noise);
            row[3 * x + 1] = static_cast<unsigned char>(y * 200u / height + noise);
            row[3 * x + 2] = static_cast<unsigned char>(((x / 64 + y / 64) % 2) * 100u + noise);
        }
    });
}

bool PictureFolder::writeEveryPictureAsBomb(unsigned width, unsigned height) {
    const std::string first = path_ + "/images/" + pictureNames[0];
    PngWriter picture;
    picture.width = width;
    picture.height = height;
    const bool written = picture.write(first, [&](unsigned, unsigned char* row) {
        // Fills each row four bytes at a time with one opaque colour, so the file stays small.
        for (std::size_t i = 0; i < picture.rowBytes(); i += 4) {
            row[i] = 10;
            row[i + 1] = 120;
            row[i + 2] = 40;
            row[i + 3] = 255;
        }
    });
    if (!written) {
        return false;
    }
    for (const char* name : pictureNames) {
        std::error_code error;
        const std::string to = path_ + "/images/" + name;
        // The first picture was written in place, so it is not copied onto itself.
        if (to != first) {
            std::filesystem::copy_file(first, to, std::filesystem::copy_options::overwrite_existing, error);
        }
        // Stops at the first copy that fails.
        if (error) {
            return false;
        }
    }
    return true;
}
