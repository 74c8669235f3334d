/*
 * Checks the PNG texture loader, both through pngBind in one call and through pngDecodeFile
 * followed by pngUpload; most tests run both through `loaders` and expect the same textures. Each
 * test writes fixtures with writePng into its own temp folder and reads the uploaded levels back
 * texel by texel with readTexture. The cases cover every colour type and depth, interlacing, which
 * mipmap levels get built, GL state left as the caller had it, shrinking to a largest side, bad
 * files refused without output or leftover textures, huge claimed sizes refused before allocation,
 * and VIEWING_GAMMA correction.
 */
#include "draw/PngTexture.h"

#include "tests/support/GlProbe.h"
#include "tests/support/PngFixture.h"
#include "tests/support/ProcReader.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <png.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace {

// The longest side the tests load at unless they ask for another, texels.
constexpr unsigned largeSide = 2048;

// Loads the picture the way the game's sprites do.
unsigned load(const std::string& path, unsigned maxSide = largeSide) {
    // Clamped on both axes, linear both ways: no minifying filter samples mipmaps, so only level 0
    // is expected.
    return pngBind(path.c_str(), GL_CLAMP_TO_EDGE, GL_LINEAR, GL_LINEAR, maxSide);
}

// The same through the two steps of start-up: decoded (on any thread), then uploaded.
unsigned loadInTwoSteps(const std::string& path, unsigned maxSide = largeSide) {
    std::optional<PngPicture> picture = pngDecodeFile(path.c_str(), maxSide);
    // A failed decode gives 0, the value pngBind returns on failure, so callers test both loaders
    // the same way.
    return picture ? pngUpload(*picture, GL_CLAMP_TO_EDGE, GL_LINEAR, GL_LINEAR) : 0;
}

// Both ways of loading, which must give the same textures.
struct Loader {
    const char* name;
    // Same signature as load and loadInTwoSteps, so a test can call either through it.
    unsigned (*load)(const std::string&, unsigned);
};
const Loader loaders[] = {{"pngBind", load}, {"pngDecodeFile, pngUpload", loadInTwoSteps}};

// Packs samples of `bitDepth` bits into bytes, first sample in the high bits.
std::vector<unsigned char> packed(const std::vector<int>& samples, int bitDepth) {
    std::vector<unsigned char> row;
    // 16-bit samples take two bytes, high first: 0x5050 becomes 50 50.
    if (bitDepth == 16) {
        for (int s : samples) {
            row.push_back(static_cast<unsigned char>(s >> 8));
            row.push_back(static_cast<unsigned char>(s & 0xff));
        }
        return row;
    }
    // Smaller depths fill each byte from its high bits: 2-bit samples 1, 2, 3, 0 make 01 10 11 00,
    // that is 0x6c.
    int bits = 0;
    unsigned accumulated = 0;
    for (int s : samples) {
        accumulated = (accumulated << bitDepth) | unsigned(s);
        bits += bitDepth;
        if (bits == 8) {
            row.push_back(static_cast<unsigned char>(accumulated));
            bits = 0;
            accumulated = 0;
        }
    }
    // A part-filled last byte is shifted up so its low bits are zero padding; nine 1-bit samples
    // give two bytes, the second holding one sample in its top bit.
    if (bits > 0) {
        row.push_back(static_cast<unsigned char>(accumulated << (8 - bits)));
    }
    return row;
}

// A picture whose samples per texel come from `sample(x, y)`.
PngFixture picture(int width, int height, int colorType, int bitDepth,
                   const std::function<std::vector<int>(int, int)>& sample) {
    PngFixture f;
    f.width = width;
    f.height = height;
    f.colorType = colorType;
    f.bitDepth = bitDepth;
    // Each row is packed on its own, since every PNG row starts on a byte boundary.
    for (int y = 0; y < height; ++y) {
        std::vector<int> samples;
        for (int x = 0; x < width; ++x) {
            // sample returns one value per channel of the colour type: three for RGB, four for
            // RGBA, two for grey and alpha, one for grey or a palette index.
            for (int s : sample(x, y)) {
                samples.push_back(s);
            }
        }
        f.rows.push_back(packed(samples, bitDepth));
    }
    return f;
}

// One well-formed picture with the internal format and the level 0 texels the loaders must produce
// from it.
struct GoodCase {
    const char* name;
    std::function<PngFixture()> make;
    GLint internalFormat;                     // GL_RGB or GL_RGBA
    std::function<Rgba(int x, int y)> texel;  // what level 0 holds, y from the top row
};

// Four palette entries as r, g, b triples: red, green, blue and white.
const unsigned char fourColours[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};

Rgba paletteColour(int index, int alpha) {
    return Rgba{fourColours[index * 3], fourColours[index * 3 + 1], fourColours[index * 3 + 2], alpha};
}

std::vector<GoodCase> goodCases() {
    return {
        {"rgb 3x5 (rows not 4-byte aligned)",
         [] {
             // A 3-texel RGB row is 9 bytes, not a multiple of 4, so an upload that kept the
             // default unpack alignment of 4 would read the rows skewed.
             return picture(3, 5, PNG_COLOR_TYPE_RGB, 8, [](int x, int y) {
                 return std::vector<int>{x * 80, y * 50, 200};
             });
         },
         GL_RGB,
         [](int x, int y) {
             return Rgba{x * 80, y * 50, 200, 255};
         }},
        {"rgba 3x5",
         [] {
             return picture(3, 5, PNG_COLOR_TYPE_RGBA, 8, [](int x, int y) {
                 // The alpha x * 100 + y differs at every texel, so each texel's alpha must come
                 // through as stored.
                 return std::vector<int>{x * 80, y * 50, 7, x * 100 + y};
             });
         },
         GL_RGBA,
         [](int x, int y) {
             return Rgba{x * 80, y * 50, 7, x * 100 + y};
         }},
        {"palette, 2 bits per texel",
         [] {
             // Five 2-bit texels make 10 bits, so every row ends in a padded byte; (x + y) % 4
             // uses all four entries.
             PngFixture f =
                 picture(5, 3, PNG_COLOR_TYPE_PALETTE, 2, [](int x, int y) { return std::vector<int>{(x + y) % 4}; });
             f.palette.assign(std::begin(fourColours), std::end(fourColours));
             return f;
         },
         GL_RGB, [](int x, int y) { return paletteColour((x + y) % 4, 255); }},
        {"palette with tRNS",
         [] {
             PngFixture f =
                 picture(4, 4, PNG_COLOR_TYPE_PALETTE, 8, [](int x, int y) { return std::vector<int>{(x + y) % 4}; });
             f.palette.assign(std::begin(fourColours), std::end(fourColours));
             // Only entries 0 and 1 get an alpha; 2 and 3 expect 255, and any tRNS chunk makes the
             // texture RGBA.
             f.paletteAlpha = {0, 128};
             return f;
         },
         GL_RGBA,
         [](int x, int y) {
             const int i = (x + y) % 4;
             return paletteColour(i, i == 0 ? 0 : i == 1 ? 128 : 255);
         }},
        {"grey, 8 bits",
         [] {
             // Grey is repeated into r, g and b with no alpha channel; x * 100 + y peaks at 201,
             // inside a byte.
             return picture(3, 2, PNG_COLOR_TYPE_GRAY, 8, [](int x, int y) { return std::vector<int>{x * 100 + y}; });
         },
         GL_RGB,
         [](int x, int y) {
             return Rgba{x * 100 + y, x * 100 + y, x * 100 + y, 255};
         }},
        {"grey, 1 bit",
         [] {
             // Nine 1-bit texels spill into a second byte per row, and a sample of 1 must come out
             // as 255.
             return picture(9, 2, PNG_COLOR_TYPE_GRAY, 1, [](int x, int y) { return std::vector<int>{(x + y) % 2}; });
         },
         GL_RGB,
         [](int x, int y) {
             const int v = (x + y) % 2 * 255;
             return Rgba{v, v, v, 255};
         }},
        {"grey with tRNS",
         [] {
             PngFixture f = picture(3, 3, PNG_COLOR_TYPE_GRAY, 8, [](int x, int) { return std::vector<int>{x * 60}; });
             // Only the column x = 1 holds grey 60, so only that column must get alpha 0.
             f.transparentGrey = 60;
             return f;
         },
         GL_RGBA,
         [](int x, int) {
             return Rgba{x * 60, x * 60, x * 60, x == 1 ? 0 : 255};
         }},
        {"grey and alpha",
         [] {
             // Grey and alpha become RGBA with the grey repeated in r, g and b.
             return picture(3, 5, PNG_COLOR_TYPE_GRAY_ALPHA, 8, [](int x, int y) {
                 return std::vector<int>{x * 90, y * 60};
             });
         },
         GL_RGBA,
         [](int x, int y) {
             return Rgba{x * 90, x * 90, x * 90, y * 60};
         }},
        {"rgba, 16 bits",
         [] {
             return picture(3, 5, PNG_COLOR_TYPE_RGBA, 16, [](int x, int y) {
                 // 16-bit samples keep their high byte: at x = 2, red 0xa0a0 gives 0xa0, which is
                 // x * 0x50, and alpha 0x8080 gives 0x80.
                 return std::vector<int>{x * 0x5050, y * 0x3131, 0xffff, 0x8080};
             });
         },
         GL_RGBA,
         [](int x, int y) {
             return Rgba{x * 0x50, y * 0x31, 255, 0x80};
         }},
        {"grey, 16 bits",
         [] {
             // The largest sample, 3 * 0x2121 = 0x6363, must come out as 0x63.
             return picture(2, 2, PNG_COLOR_TYPE_GRAY, 16,
                            [](int x, int y) { return std::vector<int>{(x + 2 * y) * 0x2121}; });
         },
         GL_RGB,
         [](int x, int y) {
             const int v = (x + 2 * y) * 0x21;
             return Rgba{v, v, v, 255};
         }},
        {"interlaced rgb 3x5",
         [] {
             PngFixture f = picture(3, 5, PNG_COLOR_TYPE_RGB, 8, [](int x, int y) {
                 return std::vector<int>{x * 80, y * 50, 9};
             });
             // Adam7 with only 3 columns leaves pass 2, which starts at column 4, empty.
             f.interlaced = true;
             return f;
         },
         GL_RGB,
         [](int x, int y) {
             return Rgba{x * 80, y * 50, 9, 255};
         }},
        {"interlaced rgba 9x9",
         [] {
             // At 9 x 9 all seven Adam7 passes hold texels, and row and column 8 start a second
             // block.
             PngFixture f = picture(9, 9, PNG_COLOR_TYPE_RGBA, 8, [](int x, int y) {
                 return std::vector<int>{x * 25, y * 25, x * y, 255 - x};
             });
             f.interlaced = true;
             return f;
         },
         GL_RGBA,
         [](int x, int y) {
             return Rgba{x * 25, y * 25, x * y, 255 - x};
         }},
        {"one texel",
         [] { return picture(1, 1, PNG_COLOR_TYPE_RGB, 8, [](int, int) {
                  return std::vector<int>{1, 2, 3};
              }); },
         GL_RGB,
         [](int, int) {
             return Rgba{1, 2, 3, 255};
         }},
    };
}

class PngTextureTest : public ::testing::Test {
protected:
    // A new temp folder for each test; all of them go at exit.
    std::string folder = makeTempFolder();
};

TEST_F(PngTextureTest, DecodesEveryKindOfPictureTopRowFirst) {
    for (const GoodCase& c : goodCases()) {
        for (const Loader& loader : loaders) {
            SCOPED_TRACE(std::string(c.name) + ", " + loader.name);
            // Each loader gets a freshly written copy at the same path.
            const PngFixture fixture = c.make();
            const std::string path = folder + "/good.png";
            ASSERT_TRUE(writePng(path, fixture));

            const unsigned texture = loader.load(path, largeSide);
            ASSERT_NE(texture, 0u);
            const TextureLevel base = readTexture(texture, 0);
            EXPECT_EQ(base.width, int(fixture.width));
            EXPECT_EQ(base.height, int(fixture.height));
            // RGB unless the file carries an alpha channel or a tRNS chunk.
            EXPECT_EQ(base.internalFormat, c.internalFormat);
            for (int y = 0; y < int(fixture.height); ++y) {
                for (int x = 0; x < int(fixture.width); ++x) {
                    const Rgba want = c.texel(x, y);
                    // at counts y from the top row, so a texture stored bottom row first fails on
                    // every picture taller than one row.
                    const Rgba got = base.at(x, y);
                    // Tolerance 0: 8-bit samples must arrive exactly, 16-bit ones as their high
                    // byte.
                    EXPECT_TRUE(near(got, want, 0)) << "texel " << x << "," << y << ": got " << got.r << " " << got.g
                                                    << " " << got.b << " " << got.a;
                }
            }
            glDeleteTextures(1, &texture);
        }
    }
}

// Loads the picture with a minifying filter that samples mipmap levels.
unsigned loadWithMipmaps(const std::string& path) {
    return pngBind(path.c_str(), GL_CLAMP_TO_EDGE, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, largeSide);
}

TEST_F(PngTextureTest, BuildsOnlyTheLevelsTheFilterSamples) {
    // 4 x 2 texels: level 1 is 2 x 1, each texel the mean of a 2 x 2 block.
    PngFixture f = picture(4, 2, PNG_COLOR_TYPE_RGBA, 8, [](int x, int y) {
        // Red is 0 on the left half and 200 on the right, green alternates 0 and 100, blue is 0 on
        // the top row and 40 below. Averaging each 2 x 2 block gives red 0 or 200, green 50, blue
        // 20; level 2 averages all, so red is 100.
        return std::vector<int>{x < 2 ? 0 : 200, (x + y) % 2 * 100, y * 40, 255};
    });
    ASSERT_TRUE(writePng(folder + "/levels.png", f));
    // Neither filter samples mipmaps, so level 1 must not exist and reads back as width 0.
    for (const GLint filter : {GL_LINEAR, GL_NEAREST}) {
        SCOPED_TRACE(filter);
        const unsigned linear =
            pngBind((folder + "/levels.png").c_str(), GL_CLAMP_TO_EDGE, filter, GL_LINEAR, largeSide);
        ASSERT_NE(linear, 0u);
        EXPECT_EQ(readTexture(linear, 0).width, 4);
        EXPECT_EQ(readTexture(linear, 1).width, 0) << "no level that the filter never samples";
        glDeleteTextures(1, &linear);
    }

    const unsigned texture = loadWithMipmaps(folder + "/levels.png");
    ASSERT_NE(texture, 0u);

    const TextureLevel one = readTexture(texture, 1);
    ASSERT_EQ(one.width, 2);
    ASSERT_EQ(one.height, 1);
    EXPECT_TRUE(near(one.at(0, 0), Rgba{0, 50, 20, 255}, 1));
    EXPECT_TRUE(near(one.at(1, 0), Rgba{200, 50, 20, 255}, 1));
    const TextureLevel two = readTexture(texture, 2);
    EXPECT_EQ(two.width, 1);
    EXPECT_EQ(two.height, 1);
    EXPECT_TRUE(near(two.at(0, 0), Rgba{100, 50, 20, 255}, 1));
    // A 4 x 2 picture reaches 1 x 1 at level 2, so level 3 is absent.
    EXPECT_EQ(readTexture(texture, 3).width, 0) << "no level past 1 x 1";

    // An odd, non-power-of-two picture keeps its size and still ends at 1 x 1.
    ASSERT_TRUE(writePng(folder + "/odd.png", picture(5, 3, PNG_COLOR_TYPE_RGB, 8, [](int, int) {
                             return std::vector<int>{10, 20, 30};
                         })));
    const unsigned odd = loadWithMipmaps(folder + "/odd.png");
    EXPECT_EQ(readTexture(odd, 0).width, 5);
    EXPECT_EQ(readTexture(odd, 1).width, 2);
    EXPECT_EQ(readTexture(odd, 1).height, 1);
    EXPECT_EQ(readTexture(odd, 2).width, 1);
    EXPECT_TRUE(near(readTexture(odd, 2).at(0, 0), Rgba{10, 20, 30, 255}, 0));
    glDeleteTextures(1, &texture);
    glDeleteTextures(1, &odd);
}

TEST_F(PngTextureTest, SetsTheAskedParametersAndRestoresTheCallersState) {
    ASSERT_TRUE(writePng(folder + "/p.png", solidPicture(3, 3, 0x10203040)));
    GLuint mine = 0;
    // A texture of the caller's is bound and the unpack alignment set to 8 before loading; both
    // must be back in place after pngBind returns.
    glGenTextures(1, &mine);
    glBindTexture(GL_TEXTURE_2D, mine);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);

    const unsigned texture = pngBind((folder + "/p.png").c_str(), GL_CLAMP_TO_EDGE, GL_NEAREST, GL_LINEAR, largeSide);
    ASSERT_NE(texture, 0u);
    GLint bound = 0;
    GLint alignment = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(GLuint(bound), mine);
    EXPECT_EQ(alignment, 8);

    // The parameters are read off the loader's texture and must be the ones passed to pngBind.
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
    EXPECT_EQ(value, GL_CLAMP_TO_EDGE);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
    EXPECT_EQ(value, GL_CLAMP_TO_EDGE);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    EXPECT_EQ(value, GL_NEAREST);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR);
    // Binding 0 and alignment 4 are the GL defaults the later tests start from.
    glBindTexture(GL_TEXTURE_2D, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glDeleteTextures(1, &texture);
    glDeleteTextures(1, &mine);
}

// A complete grey picture of that size: a decoder that ignored the cap
// would accept it.
bool writeGreyStrip(const std::string& path, int width, int height) {
    // One byte per texel, 90 everywhere, so even the far corner of a shrunk texture must read 90.
    return writePng(path,
                    picture(width, height, PNG_COLOR_TYPE_GRAY, 8, [](int, int) { return std::vector<int>{90}; }));
}

// Signature, a header claiming width x height RGBA, a few bytes of image
// data and the end: what a hostile or broken file can claim in 70 bytes.
std::vector<unsigned char> claimedSize(unsigned width, unsigned height) {
    // Built by hand, so the header may claim any size while only nine bytes of image data follow
    // it.
    std::vector<unsigned char> file = pngSignature();
    appendChunk(file, "IHDR", headerChunk(width, height, 8, PNG_COLOR_TYPE_RGBA));
    appendChunk(file, "IDAT", {0x78, 0x9c, 0x63, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01});
    appendChunk(file, "IEND", {});
    return file;
}

TEST_F(PngTextureTest, ShrinksPicturesLongerThanTheSideAskedKeepingTheirProportions) {
    struct SizeCase {
        int width, height;                // the file's, texels
        unsigned maxSide;                 // asked of the loader, texels
        int textureWidth, textureHeight;  // level 0's
    };
    // The longest side is brought down to maxSide and the other scaled with it: 4096 x 64 to 2048
    // halves 64 to 32, and 300 x 200 to 128 gives 200 x 128 / 300 = 85.3, kept as 85. A side
    // already at 1 stays 1, as in 4096 x 1.
    const SizeCase cases[] = {
        {1920, 1080, 2048, 1920, 1080}, {2048, 3, 2048, 2048, 3},   {4096, 1, 2048, 2048, 1},
        {1, 4096, 2048, 1, 2048},       {4096, 64, 2048, 2048, 32}, {4096, 4096, 256, 256, 256},
        {300, 200, 128, 128, 85},       {128, 128, 128, 128, 128},
    };
    for (const SizeCase& c : cases) {
        for (const Loader& loader : loaders) {
            SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " to " +
                         std::to_string(c.maxSide) + ", " + loader.name);
            // Every case rewrites the same file.
            ASSERT_TRUE(writeGreyStrip(folder + "/edge.png", c.width, c.height));
            const unsigned texture = loader.load(folder + "/edge.png", c.maxSide);
            ASSERT_NE(texture, 0u);
            const TextureLevel base = readTexture(texture, 0);
            EXPECT_EQ(base.width, c.textureWidth);
            EXPECT_EQ(base.height, c.textureHeight);
            // The last texel must hold the picture's grey as well, so the whole texture has to be
            // filled.
            EXPECT_TRUE(near(base.at(base.width - 1, base.height - 1), Rgba{90, 90, 90, 255}, 0));
            glDeleteTextures(1, &texture);
        }
    }
}

TEST_F(PngTextureTest, RefusesBadFilesSilentlyWithoutMakingATexture) {
    ASSERT_TRUE(writePng(folder + "/whole.png", solidPicture(16, 16, 0x11223344)));
    // A valid 16 x 16 file whose bytes are the source of the truncated and corrupted cases.
    const std::vector<unsigned char> whole = readBytes(folder + "/whole.png");
    ASSERT_GT(whole.size(), 40u);

    struct BadCase {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const std::vector<BadCase> cases = {
        {"missing", [](const std::string&) {}},
        {"empty", [](const std::string& p) { writeBytes(p, {}); }},
        {"not a PNG",
         [](const std::string& p) {
             writeBytes(p, {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0});
         }},
        {"signature only", [](const std::string& p) { writeBytes(p, pngSignature()); }},
        {"truncated",
         [&](const std::string& p) {
             // Only the first half of the valid file.
             writeBytes(p, {whole.begin(), whole.begin() + whole.size() / 2});
         }},
        {"corrupted image data",
         [&](const std::string& p) {
             std::vector<unsigned char> bytes = whole;
             // Ten bytes are flipped with XOR 0x5a; the size check keeps the loop inside a shorter
             // file.
             for (std::size_t i = 45; i < 55 && i < bytes.size(); ++i) {
                 bytes[i] ^= 0x5a;
             }
             writeBytes(p, bytes);
         }},
        {"a folder", [](const std::string& p) { mkdir(p.c_str(), 0700); }},
        {"a named pipe", [](const std::string& p) { mkfifo(p.c_str(), 0600); }},
        {"zero width", [](const std::string& p) { writeBytes(p, claimedSize(0, 4)); }},
        {"claims 30000 x 30000", [](const std::string& p) { writeBytes(p, claimedSize(30000, 30000)); }},
        {"4097 wide", [](const std::string& p) { writeGreyStrip(p, 4097, 1); }},
        {"4097 tall", [](const std::string& p) { writeGreyStrip(p, 1, 4097); }},
    };
    int index = 0;
    for (const BadCase& c : cases) {
        // Each case gets its own path, so the folder and the pipe stay out of the other cases'
        // way.
        const std::string path = folder + "/bad" + std::to_string(index++);
        c.make(path);
        for (const Loader& loader : loaders) {
            SCOPED_TRACE(std::string(c.name) + ", " + loader.name);
            // The texture count before and after shows that a refused file leaves no texture
            // behind.
            const int texturesBefore = liveTextures();
            ::testing::internal::CaptureStderr();
            const unsigned texture = loader.load(path, largeSide);
            const std::string printed = ::testing::internal::GetCapturedStderr();
            EXPECT_EQ(texture, 0u);
            EXPECT_EQ(liveTextures(), texturesBefore);
            EXPECT_EQ(printed, "");
        }
    }
}

// Lowers the recorded peak to the present size, so earlier tests don't hide
// a peak of this one.
void resetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

TEST_F(PngTextureTest, RefusesAHugeClaimBeforeAllocatingIt) {
    ASSERT_TRUE(writeBytes(folder + "/huge.png", claimedSize(30000, 30000)));
    resetPeakResident();
    // VmHWM is the high-water mark of resident memory that the kernel reports in
    // /proc/self/status.
    const long long before = ProcReader::statusKiB("VmHWM");  // the peak resident size, KiB
    ASSERT_GT(before, 0);
    // 30000 x 30000 x 4 bytes is 3.6 GB; the peak may rise by less than 64 MiB, so the size must
    // be refused before any buffer for it is made.
    EXPECT_EQ(load(folder + "/huge.png"), 0u);
    // 30000 x 30000 RGBA would be 3.6 GB; the refusal must come first.
    EXPECT_LT(ProcReader::statusKiB("VmHWM") - before, 64LL * 1024LL);
}

// Sets or unsets VIEWING_GAMMA for one scope.
class ViewingGamma {
public:
    // The old value is saved before any change, so the destructor restores it, or unsets the
    // variable if it was unset.
    explicit ViewingGamma(const char* value) {
        const char* old = std::getenv("VIEWING_GAMMA");
        if (old != nullptr) {
            previous = old;
        }
        // A null value unsets the variable for the scope.
        if (value != nullptr) {
            setenv("VIEWING_GAMMA", value, 1);
        } else {
            unsetenv("VIEWING_GAMMA");
        }
    }
    ~ViewingGamma() {
        if (previous) {
            setenv("VIEWING_GAMMA", previous->c_str(), 1);
        } else {
            unsetenv("VIEWING_GAMMA");
        }
    }

private:
    std::optional<std::string> previous;
};

TEST_F(PngTextureTest, ViewingGammaCorrectsFromTheFilesGammaTo2Point2OverIt) {
    struct GammaCase {
        const char* viewing;  // VIEWING_GAMMA, or null for unset
        double fileGamma;     // gAMA chunk, 0 for none
        int expected;         // decoded value of a stored 128
    };
    // Screen gamma = 2.2 / viewing (2.2 when unset or unusable); a file
    // without gAMA counts as 1 / 2.2. out = 255 * (128 / 255) ^ (1 / (fileGamma * screen)).
    const GammaCase cases[] = {
        {nullptr, 0.0, 128},                       // a PC: shown as stored
        {"1.0", 0.0, 128},                         // the same as unset
        {"1.0", 0.45455, 128}, {"2.2", 0.0, 56},   // darker
        {"2.2", 0.45455, 56},  {"0.5", 0.0, 181},  // lighter
        {nullptr, 1.0, 186},                       // a file of linear samples is corrected even when unset
        {"1.0", 1.0, 186},     {"2.2", 1.0, 128}, {"0.022", 0.0, 251},  // the smallest value taken: the brightest
        {"220", 0.0, 0},                                                // the largest: the darkest
        {"0.021", 0.0, 128},                                            // beyond them: as unset
        {"221", 0.0, 128},     {"0", 0.0, 128},                         // not a usable number: as unset
        {"-1", 0.0, 128},      {"abc", 0.0, 128}, {"", 0.0, 128},      {"1e9", 0.0, 128}, {"nan", 0.0, 128},
    };
    for (const GammaCase& c : cases) {
        SCOPED_TRACE(std::string("VIEWING_GAMMA=") + (c.viewing ? c.viewing : "(unset)") +
                     " gAMA=" + std::to_string(c.fileGamma));
        // Two texels of grey 128; only the first is read back.
        PngFixture f = picture(2, 1, PNG_COLOR_TYPE_GRAY, 8, [](int, int) { return std::vector<int>{128}; });
        f.gamma = c.fileGamma;
        ASSERT_TRUE(writePng(folder + "/grey.png", f));
        // Set after the file is written and before it is loaded, and restored at the end of each
        // case.
        ViewingGamma gamma(c.viewing);
        const unsigned texture = load(folder + "/grey.png");
        ASSERT_NE(texture, 0u);
        // A tolerance of 2 absorbs rounding in the gamma table.
        EXPECT_NEAR(readTexture(texture, 0).at(0, 0).r, c.expected, 2);
        glDeleteTextures(1, &texture);
    }
}

}  // namespace
