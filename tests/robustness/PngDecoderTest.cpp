#include "draw/PngDecoder.h"

#include "BadFiles.h"
#include "fuzz/PngChunkChecksums.h"
#include "tests/support/ProcReader.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

const std::string sourceDir = BLOOMCROSS_SOURCE_DIR;

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The regular files of a folder, sorted; none when it doesn't exist.
std::vector<std::string> filesIn(const std::string& folder, const std::string& ending = "") {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name[0] != '.' && name.size() >= ending.size() &&
                name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
                names.push_back(folder + "/" + name);
            }
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// AddressSanitizer reserves its heap up front, so the address space says
// nothing about an allocation there.
#ifdef __SANITIZE_ADDRESS__
constexpr bool addressSpaceTellsAllocations = false;
#else
constexpr bool addressSpaceTellsAllocations = true;
#endif

void expectWholePicture(const PngPicture& p) {
    EXPECT_GE(p.width, 1u);
    EXPECT_GE(p.height, 1u);
    EXPECT_LE(p.width, pngMaxSide);
    EXPECT_LE(p.height, pngMaxSide);
    EXPECT_TRUE(p.channels == 3 || p.channels == 4);
    EXPECT_EQ(p.pixels.size(), std::size_t(p.width) * p.height * p.channels);
}

// Every input the fuzzer ever failed on, and the pictures it starts from,
// replayed the way the fuzzer hands them over. The sanitizer build turns a
// stray read or write into a failure here.
TEST(PngDecoder, ReplaysEveryKeptFuzzInputSafely) {
    std::vector<std::string> inputs = filesIn(sourceDir + "/tests/robustness/png-regressions");
    const std::vector<std::string> seeds = filesIn(sourceDir + "/tests/robustness/png-seeds", ".png");
    ASSERT_FALSE(seeds.empty());
    inputs.insert(inputs.end(), seeds.begin(), seeds.end());
    for (const std::string& path : inputs) {
        SCOPED_TRACE(path);
        Bytes file = readFile(path);
        fixPngChunkChecksums(file);
        for (double gamma : {0.0, 1.0, 2.2}) {
            for (PngTexels texels : {PngTexels::AsStored, PngTexels::Rgba}) {
                PngPicture picture;
                if (decodePng(file, gamma, picture, texels)) {
                    expectWholePicture(picture);
                } else {
                    EXPECT_EQ(picture.width, 0u);
                    EXPECT_TRUE(picture.pixels.empty());
                }
            }
        }
    }
    for (const std::string& path : seeds) {
        PngPicture picture;
        EXPECT_TRUE(decodePng(readFile(path), 0.0, picture)) << path << " is a valid picture";
    }
}

// Asked for four bytes a texel, every kind of file gives the texels it gives
// as stored, with an opaque alpha added where it has none of its own.
TEST(PngDecoder, GivesFourBytesATexelWhenAsked) {
    const std::vector<std::string> seeds = filesIn(sourceDir + "/tests/robustness/png-seeds", ".png");
    ASSERT_FALSE(seeds.empty());
    for (const std::string& path : seeds) {
        SCOPED_TRACE(path);
        const Bytes file = readFile(path);
        for (double gamma : {0.0, 2.2}) {
            PngPicture stored;
            PngPicture rgba;
            ASSERT_TRUE(decodePng(file, gamma, stored));
            ASSERT_TRUE(decodePng(file, gamma, rgba, PngTexels::Rgba));
            ASSERT_EQ(rgba.channels, 4u);
            ASSERT_EQ(rgba.width, stored.width);
            ASSERT_EQ(rgba.height, stored.height);
            std::vector<unsigned char> widened;
            for (std::size_t i = 0; i < stored.pixels.size(); i += stored.channels) {
                widened.insert(widened.end(), stored.pixels.begin() + i, stored.pixels.begin() + i + stored.channels);
                if (stored.channels == 3) {
                    widened.push_back(255);
                }
            }
            EXPECT_TRUE(rgba.pixels == widened) << "gamma " << gamma;
        }
    }
}

// The limits leave room for the game's own art.
TEST(PngDecoder, DecodesEveryPictureOfTheGame) {
    const std::vector<std::string> pictures = filesIn(sourceDir + "/assets/images", ".png");
    if (pictures.empty()) {
        GTEST_SKIP() << "no pictures in assets/images yet";
    }
    for (const std::string& path : pictures) {
        PngPicture picture;
        EXPECT_TRUE(decodePng(readFile(path), 0.0, picture)) << path;
        expectWholePicture(picture);
    }
}

TEST(PngDecoder, RefusesOversizedPicturesBeforeInflatingThem) {
    struct SizeCase {
        const char* name;
        Bytes file;
        bool taken;
    };
    const SizeCase cases[] = {
        {"4096 x 4096 of zeros, the largest picture: 66 KB inflating to 64 MiB", zeroPng(4096, 4096), true},
        {"4096 x 1, the longest side", zeroPng(4096, 1), true},
        {"1 x 4096", zeroPng(1, 4096), true},
        {"4097 x 1, a side too long", zeroPng(4097, 1), false},
        {"1 x 4097", zeroPng(1, 4097), false},
        {"4097 x 4097 of zeros", zeroPng(4097, 4097), false},
        {"30000 x 30000 of zeros, 3.5 MB inflating to 3.6 GB", zeroPng(30000, 30000), false},
        {"a header claiming 30000 x 30000", claimPng(30000, 30000), false},
        {"a header claiming 0 x 4", claimPng(0, 4), false},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        PngPicture picture;
        // The largest address space so far, KiB: a refusal that comes after
        // the allocation still moves it, even when no page was touched.
        const long long before = ProcReader::statusKiB("VmPeak");
        EXPECT_EQ(decodePng(c.file, 0.0, picture), c.taken);
        if (c.taken) {
            expectWholePicture(picture);
        } else if (addressSpaceTellsAllocations) {
            EXPECT_LT(ProcReader::statusKiB("VmPeak") - before, 8LL * 1024LL);
        }
    }
}

// libpng reserves a text chunk's declared size before reading it, past its
// own chunk limit: a chunk claiming more than the file holds must be refused
// first, whether it comes before the pixels or after them.
TEST(PngDecoder, RefusesChunksRunningPastTheEndOfTheFile) {
    const Bytes picture = zeroPng(4, 4);
    const std::size_t afterHeader = 8 + 25;  // signature, then IHDR with its length and CRC
    const Bytes claim = {0x70, 0x00, 0x00, 0x00, 't', 'E', 'X', 't', 'k', 'e', 'y', 0};  // 1.8 GB

    struct ChunkCase {
        const char* name;
        Bytes file;
    };
    const ChunkCase cases[] = {
        {"before the pixels",
         [&] {
             Bytes f(picture.begin(), picture.begin() + afterHeader);
             f.insert(f.end(), claim.begin(), claim.end());
             f.insert(f.end(), picture.begin() + afterHeader, picture.end());
             return f;
         }()},
        {"in place of IEND",
         [&] {
             Bytes f(picture.begin(), picture.end() - 12);
             f.insert(f.end(), claim.begin(), claim.end());
             return f;
         }()},
        {"a chunk header cut short", Bytes(picture.begin(), picture.end() - 6)},
    };
    for (const ChunkCase& c : cases) {
        SCOPED_TRACE(c.name);
        PngPicture out;
        const long long before = ProcReader::statusKiB("VmPeak");
        EXPECT_FALSE(decodePng(c.file, 0.0, out));
        if (addressSpaceTellsAllocations) {
            EXPECT_LT(ProcReader::statusKiB("VmPeak") - before, 8LL * 1024LL);
        }
    }
    PngPicture whole;
    EXPECT_TRUE(decodePng(picture, 0.0, whole)) << "the picture the cases are made from";
}

TEST(PngDecoder, FitsLargePicturesKeepingTheirProportions) {
    struct FitCase {
        unsigned width, height;              // texels
        unsigned fittedWidth, fittedHeight;  // within 2048 on a side
    };
    const FitCase cases[] = {
        {1920, 1080, 1920, 1080}, {2048, 2048, 2048, 2048}, {3840, 2160, 2048, 1152},
        {4096, 4096, 2048, 2048}, {2160, 3840, 1152, 2048}, {3000, 2049, 2048, 1399},
        {4096, 1, 2048, 1},       {1, 4096, 1, 2048},       {4096, 3, 2048, 2},
    };
    for (const FitCase& c : cases) {
        unsigned width = 0;
        unsigned height = 0;
        fittedSize(c.width, c.height, 2048, width, height);
        EXPECT_EQ(width, c.fittedWidth) << c.width << " x " << c.height;
        EXPECT_EQ(height, c.fittedHeight) << c.width << " x " << c.height;
    }
}

// A picture of `channels` samples per texel from `sample(x, y, channel)`.
PngPicture pictureOf(unsigned width, unsigned height, unsigned channels,
                     unsigned char (*sample)(unsigned x, unsigned y, unsigned channel)) {
    PngPicture p;
    p.width = width;
    p.height = height;
    p.channels = channels;
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            for (unsigned c = 0; c < channels; ++c) {
                p.pixels.push_back(sample(x, y, c));
            }
        }
    }
    return p;
}

unsigned char at(const PngPicture& p, unsigned x, unsigned y, unsigned channel) {
    return p.pixels[(std::size_t(y) * p.width + x) * p.channels + channel];
}

TEST(PngDecoder, ShrinksByTheMeanOfTheAreaEachTexelCovers) {
    std::vector<unsigned char> spare;

    // Halving: each texel the mean of a 2 x 2 block, alpha included.
    PngPicture halved = pictureOf(4, 2, 4, [](unsigned x, unsigned y, unsigned c) {
        const unsigned char values[] = {static_cast<unsigned char>(x * 60), static_cast<unsigned char>(y * 100), 7,
                                        static_cast<unsigned char>(x < 2 ? 255 : 0)};
        return values[c];
    });
    shrinkToFit(halved, 2, spare);
    ASSERT_EQ(halved.width, 2u);
    ASSERT_EQ(halved.height, 1u);
    ASSERT_EQ(halved.pixels.size(), 2u * 4u);
    const unsigned char halvedWant[] = {30, 50, 7, 255, 150, 50, 7, 0};
    for (unsigned i = 0; i < 8; ++i) {
        EXPECT_EQ(halved.pixels[i], halvedWant[i]) << "sample " << i;
    }

    // Three texels into two: the middle one is shared half and half.
    PngPicture thirds =
        pictureOf(3, 1, 3, [](unsigned x, unsigned, unsigned) { return static_cast<unsigned char>(x * 90); });
    shrinkToFit(thirds, 2, spare);
    ASSERT_EQ(thirds.width, 2u);
    EXPECT_EQ(at(thirds, 0, 0, 0), 30);   // (0 + 90 / 2) / 1.5
    EXPECT_EQ(at(thirds, 1, 0, 0), 150);  // (90 / 2 + 180) / 1.5

    // A screen-sized picture of one colour keeps it exactly, and a block of
    // another colour lands where it was.
    PngPicture screen = pictureOf(3840, 2160, 3, [](unsigned x, unsigned y, unsigned c) {
        const bool block = x >= 1920 && x < 2880 && y < 1080;  // upper half of the third quarter
        return static_cast<unsigned char>(block ? (c == 0 ? 250 : 5) : (c == 2 ? 200 : 40));
    });
    shrinkToFit(screen, 2048, spare);
    ASSERT_EQ(screen.width, 2048u);
    ASSERT_EQ(screen.height, 1152u);
    ASSERT_EQ(screen.pixels.size(), 2048u * 1152u * 3u);
    EXPECT_EQ(at(screen, 0, 0, 2), 200);
    EXPECT_EQ(at(screen, 2047, 1151, 0), 40);
    EXPECT_EQ(at(screen, 1024, 0, 0), 250) << "the block's top left corner";
    EXPECT_EQ(at(screen, 1535, 575, 1), 5) << "the block's bottom right corner";
    EXPECT_EQ(at(screen, 1023, 0, 0), 40) << "left of the block";
    EXPECT_EQ(at(screen, 1024, 576, 0), 40) << "below the block";

    // A picture that fits is left as it is.
    PngPicture small = pictureOf(
        5, 3, 4, [](unsigned x, unsigned y, unsigned c) { return static_cast<unsigned char>(x + 10 * y + 100 * c); });
    const std::vector<unsigned char> before = small.pixels;
    shrinkToFit(small, 5, spare);
    EXPECT_EQ(small.width, 5u);
    EXPECT_EQ(small.pixels, before);
}

// The power-of-two fallback shrinks each side on its own: a full-view picture
// of 1600 x 1200 to 1024 x 1024, its colours where they were.
TEST(PngDecoder, ShrinksEachSideToTheSizeAsked) {
    std::vector<unsigned char> spare;
    PngPicture screen = pictureOf(1600, 1200, 3, [](unsigned x, unsigned, unsigned c) {
        return static_cast<unsigned char>(x < 800 ? 10 * c : 200);
    });
    shrinkTo(screen, 1024, 1024, spare);
    ASSERT_EQ(screen.width, 1024u);
    ASSERT_EQ(screen.height, 1024u);
    ASSERT_EQ(screen.pixels.size(), 1024u * 1024u * 3u);
    EXPECT_EQ(at(screen, 511, 1023, 2), 20) << "left half";
    EXPECT_EQ(at(screen, 512, 0, 0), 200) << "right half";

    // A side asked larger than the picture's stays as it is.
    PngPicture wide =
        pictureOf(8, 2, 4, [](unsigned x, unsigned, unsigned) { return static_cast<unsigned char>(x * 20); });
    shrinkTo(wide, 4, 8, spare);
    EXPECT_EQ(wide.width, 4u);
    EXPECT_EQ(wide.height, 2u);
    EXPECT_EQ(at(wide, 0, 1, 0), 10);
    EXPECT_EQ(at(wide, 3, 0, 3), 130);
}

}  // namespace
