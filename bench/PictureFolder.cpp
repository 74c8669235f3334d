#include "PictureFolder.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

const char* const pictureNames[] = {"background.png", "titlescreen.png", "instructions.png", "gameover.png",
                                    "pistil.png",     "pistil2.png",     "pistil3.png",      "leaf.png",
                                    "leaf2.png",      "leaf3.png",       "petal.png",        "petal2.png",
                                    "petal3.png",     "seed.png",        "selector.png",     "target5.png"};

// Writes a PNG of 8-bit samples, `channels` to a texel, one row at a time
// from `fillRow` (row index, the row's bytes).
bool writePng(const std::string& path, unsigned width, unsigned height, int channels,
              const std::function<void(unsigned, std::vector<unsigned char>&)>& fillRow) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<unsigned char> row(std::size_t(width) * unsigned(channels));
    for (unsigned y = 0; y < height; ++y) {
        fillRow(y, row);
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

}  // namespace

PictureFolder::PictureFolder(const std::string& assets) {
    char pattern[] = "/tmp/bloomcross-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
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
    std::uint32_t grain = 12345;  // a fixed pseudo-random sequence
    return writePng(path_ + "/images/" + name, width, height, 3, [&](unsigned y, std::vector<unsigned char>& row) {
        for (unsigned x = 0; x < width; ++x) {
            grain = grain * 1664525u + 1013904223u;
            const unsigned noise = (grain >> 24) & 7u;
            row[3 * x] = static_cast<unsigned char>(x * 200u / width + noise);
            row[3 * x + 1] = static_cast<unsigned char>(y * 200u / height + noise);
            row[3 * x + 2] = static_cast<unsigned char>(((x / 64 + y / 64) % 2) * 100u + noise);
        }
    });
}

bool PictureFolder::writeEveryPictureAsBomb(unsigned width, unsigned height) {
    const std::string first = path_ + "/images/" + pictureNames[0];
    const bool written = writePng(first, width, height, 4, [](unsigned, std::vector<unsigned char>& row) {
        for (std::size_t i = 0; i < row.size(); i += 4) {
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
        if (to != first) {
            std::filesystem::copy_file(first, to, std::filesystem::copy_options::overwrite_existing, error);
        }
        if (error) {
            return false;
        }
    }
    return true;
}
