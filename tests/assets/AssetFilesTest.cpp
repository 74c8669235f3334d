// The files the game reads from its working folder: each one is there and
// decodes, and each picture and sound suits the way the game uses it.
#include "draw/PictureSides.h"
#include "sound/TuneStream.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

const std::string assets = std::string(BLOOMCROSS_SOURCE_DIR) + "/assets/";

struct Picture {
    int width = 0;
    int height = 0;
    bool fileHasAlpha = false;
    std::vector<unsigned char> rgba;  // straight RGBA, rows top first
    std::string error;

    double alpha(int x, int y) const { return rgba[(std::size_t(y) * width + x) * 4 + 3] / 255.0; }
    double channel(int x, int y, int c) const { return rgba[(std::size_t(y) * width + x) * 4 + c] / 255.0; }
};

Picture loadPicture(const std::string& name) {
    Picture p;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    const std::string path = assets + "images/" + name;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        p.error = path + ": " + image.message;
        return p;
    }
    p.fileHasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    p.width = int(image.width);
    p.height = int(image.height);
    p.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr) == 0) {
        p.error = path + ": " + image.message;
    }
    return p;
}

bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Texels at least half covered, as a mask.
std::vector<bool> silhouette(const Picture& p) {
    std::vector<bool> mask(std::size_t(p.width) * p.height, false);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            mask[std::size_t(y) * p.width + x] = p.alpha(x, y) >= 0.5;
        }
    }
    return mask;
}

const char* const fullViewPictures[] = {"background.png", "titlescreen.png", "instructions.png", "gameover.png"};
const char* const organPictures[] = {"pistil.png", "pistil2.png", "pistil3.png", "leaf.png",  "leaf2.png",
                                     "leaf3.png",  "petal.png",   "petal2.png",  "petal3.png"};
const char* const hangingOrgans[] = {"leaf.png", "leaf2.png", "leaf3.png", "petal.png", "petal2.png", "petal3.png"};
const char* const spritePictures[] = {"pistil.png", "pistil2.png", "pistil3.png",  "leaf.png",
                                      "leaf2.png",  "leaf3.png",   "petal.png",    "petal2.png",
                                      "petal3.png", "seed.png",    "selector.png", "target5.png"};

// Every picture has at least one texel for each pixel where a 1600 x 1200
// window draws it largest in ordinary play (16 pixels a world unit; a
// finished flower's organs have size 1), and is loaded whole: no side above
// its cap. The full-view pictures fill the window, 4:3; the others are drawn
// on squares and are powers of two, as every driver takes them.
TEST(AssetPictures, EveryPictureHasATexelAPixelAt1600x1200) {
    constexpr double pixelsPerUnit = 16.0;
    struct Case {
        const char* name;
        double drawnUnits;  // world units across, drawn largest
        unsigned cap;       // texels, the side it is loaded at most
    };
    const Case fullView[] = {
        {"background.png", 100.0, fullViewPictureSide},
        {"titlescreen.png", 100.0, fullViewPictureSide},
        {"instructions.png", 100.0, fullViewPictureSide},
        {"gameover.png", 100.0, fullViewPictureSide},
    };
    const Case sprites[] = {
        {"pistil.png", 7 * 0.7, organPictureSide},  {"pistil2.png", 7 * 0.7, organPictureSide},
        {"pistil3.png", 7 * 0.7, organPictureSide}, {"petal.png", 6 * 0.7, organPictureSide},
        {"petal2.png", 6 * 0.7, organPictureSide},  {"petal3.png", 6 * 0.7, organPictureSide},
        {"leaf.png", 5 * 0.7, organPictureSide},    {"leaf2.png", 5 * 0.7, organPictureSide},
        {"leaf3.png", 5 * 0.7, organPictureSide},   {"seed.png", 4.0, seedPictureSide},
        {"selector.png", 14.0, markerPictureSide},  {"target5.png", 26.0, goalIconPictureSide},
    };
    for (const Case& c : fullView) {
        const Picture p = loadPicture(c.name);
        ASSERT_TRUE(p.error.empty()) << p.error;
        EXPECT_GE(p.width, c.drawnUnits * pixelsPerUnit) << c.name;
        EXPECT_EQ(p.width * 3, p.height * 4) << c.name << " " << p.width << "x" << p.height;
        EXPECT_LE(unsigned(p.width), c.cap) << c.name;
    }
    for (const Case& c : sprites) {
        const Picture p = loadPicture(c.name);
        ASSERT_TRUE(p.error.empty()) << p.error;
        EXPECT_GE(p.width, c.drawnUnits * pixelsPerUnit) << c.name;
        EXPECT_TRUE(isPowerOfTwo(p.width)) << c.name;
        EXPECT_EQ(p.width, p.height) << c.name << " is drawn on a square";
        EXPECT_LE(unsigned(p.width), c.cap) << c.name;
    }
}

// The title, instructions and game-over pictures are drawn without blending,
// the background under the alpha test: a clear texel would show as a hole.
TEST(AssetPictures, FullViewPicturesAreOpaque) {
    for (const char* name : fullViewPictures) {
        const Picture p = loadPicture(name);
        ASSERT_TRUE(p.error.empty()) << p.error;
        int clear = 0;
        for (std::size_t i = 3; i < p.rgba.size(); i += 4) {
            clear += p.rgba[i] != 255;
        }
        EXPECT_EQ(clear, 0) << name;
    }
}

// Sprites lie over the garden: they need alpha, and a clear margin all round
// since clamped linear filtering blends the border colour into edge texels.
TEST(AssetPictures, SpritesAreClearRoundTheirPictureAndAtTheirEdges) {
    for (const char* name : spritePictures) {
        const Picture p = loadPicture(name);
        ASSERT_TRUE(p.error.empty()) << p.error;
        EXPECT_TRUE(p.fileHasAlpha) << name;
        int clear = 0;
        int solid = 0;
        int edgeCovered = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const double a = p.alpha(x, y);
                clear += a == 0.0;
                solid += a >= 0.99;
                const bool edge = x < 2 || y < 2 || x >= p.width - 2 || y >= p.height - 2;
                edgeCovered += edge && a > 0.0;
            }
        }
        const double texels = double(p.width) * p.height;
        EXPECT_GT(clear / texels, 0.2) << name;
        EXPECT_GT(solid / texels, 0.03) << name;
        EXPECT_EQ(edgeCovered, 0) << name;
    }
}

// Every organ texel is multiplied by a trait colour, so the organs are white
// to pale grey: a coloured or dark picture would change the traits' colours.
TEST(AssetPictures, OrganPicturesArePaleAndUncoloured) {
    for (const char* name : organPictures) {
        const Picture p = loadPicture(name);
        ASSERT_TRUE(p.error.empty()) << p.error;
        double sum[3] = {0.0, 0.0, 0.0};
        double spread = 0.0;
        int count = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                if (p.alpha(x, y) < 0.5) {
                    continue;
                }
                double lo = 1.0;
                double hi = 0.0;
                for (int c = 0; c < 3; ++c) {
                    sum[c] += p.channel(x, y, c);
                    lo = std::min(lo, p.channel(x, y, c));
                    hi = std::max(hi, p.channel(x, y, c));
                }
                spread += hi - lo;
                ++count;
            }
        }
        ASSERT_GT(count, 0) << name;
        for (int c = 0; c < 3; ++c) {
            EXPECT_GT(sum[c] / count, 0.8) << name << " channel " << c;
        }
        EXPECT_LT(spread / count, 0.03) << name;
    }
    // The seed is tinted too: light enough that the tint shows.
    const Picture seed = loadPicture("seed.png");
    ASSERT_TRUE(seed.error.empty()) << seed.error;
    double seedSum = 0.0;
    int seedCount = 0;
    for (int y = 0; y < seed.height; ++y) {
        for (int x = 0; x < seed.width; ++x) {
            if (seed.alpha(x, y) >= 0.9) {
                seedSum += (seed.channel(x, y, 0) + seed.channel(x, y, 1) + seed.channel(x, y, 2)) / 3.0;
                ++seedCount;
            }
        }
    }
    ASSERT_GT(seedCount, 0);
    EXPECT_GT(seedSum / seedCount, 0.6);
}

// The shape traits pick one of three pictures: they must look different.
TEST(AssetPictures, EachOrgansThreeShapesHaveDifferentSilhouettes) {
    const char* const families[][3] = {{"pistil.png", "pistil2.png", "pistil3.png"},
                                       {"leaf.png", "leaf2.png", "leaf3.png"},
                                       {"petal.png", "petal2.png", "petal3.png"}};
    for (const auto& family : families) {
        std::vector<std::vector<bool>> masks;
        for (const char* name : family) {
            const Picture p = loadPicture(name);
            ASSERT_TRUE(p.error.empty()) << p.error;
            masks.push_back(silhouette(p));
        }
        for (int a = 0; a < 3; ++a) {
            for (int b = a + 1; b < 3; ++b) {
                ASSERT_EQ(masks[a].size(), masks[b].size()) << family[a] << " " << family[b];
                int both = 0;
                int either = 0;
                for (std::size_t i = 0; i < masks[a].size(); ++i) {
                    both += masks[a][i] && masks[b][i];
                    either += masks[a][i] || masks[b][i];
                }
                EXPECT_LT(double(both) / either, 0.8) << family[a] << " and " << family[b] << " overlap too much";
            }
        }
    }
}

// A leaf hangs from its anchor and a petal stands out from the ring's centre:
// the game puts the picture's bottom edge at the anchor and its top away from
// it, so each grows from the bottom centre up to the top.
TEST(AssetPictures, LeavesAndPetalsGrowFromTheBottomCentreToTheTop) {
    for (const char* name : hangingOrgans) {
        const Picture p = loadPicture(name);
        ASSERT_TRUE(p.error.empty()) << p.error;
        int top = p.height;
        int bottom = -1;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                if (p.alpha(x, y) >= 0.5) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        ASSERT_GE(bottom, 0) << name;
        EXPECT_GE(bottom, p.height * 9 / 10) << name << " does not reach down to its anchor";
        EXPECT_LE(top, p.height / 8) << name << " does not reach the top";
        double sumX = 0.0;
        int count = 0;
        for (int x = 0; x < p.width; ++x) {
            if (p.alpha(x, bottom) >= 0.5) {
                sumX += x + 0.5;
                ++count;
            }
        }
        const double foot = sumX / count / p.width;
        EXPECT_NEAR(foot, 0.5, 0.05) << name << " foot is off centre";
        EXPECT_LE(count, p.width / 6) << name << " foot is wider than a stalk";
    }
}

// The pistil sits on the petals' feet, which come within a quarter of the
// pistil's side of its centre: it must cover that disc.
TEST(AssetPictures, PistilsCoverTheMiddleOfThePetalRing) {
    for (const char* name : {"pistil.png", "pistil2.png", "pistil3.png"}) {
        const Picture p = loadPicture(name);
        ASSERT_TRUE(p.error.empty()) << p.error;
        const double c = p.width / 2.0;
        int holes = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const double r = std::hypot(x + 0.5 - c, y + 0.5 - c) / p.width;
                holes += r < 0.25 && p.alpha(x, y) < 0.99;
            }
        }
        EXPECT_EQ(holes, 0) << name;
    }
}

// The marker is drawn over a seed or a bloom, which must show through it.
TEST(AssetPictures, SelectorIsALightRingWithAClearMiddle) {
    const Picture p = loadPicture("selector.png");
    ASSERT_TRUE(p.error.empty()) << p.error;
    const double c = p.width / 2.0;
    int coveredInside = 0;
    int ring = 0;
    double ringLight = 0.0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const double r = std::hypot(x + 0.5 - c, y + 0.5 - c) / p.width;
            if (r < 0.3) {
                coveredInside += p.alpha(x, y) > 0.0;
            } else if (p.alpha(x, y) >= 0.99) {
                ++ring;
                ringLight += p.channel(x, y, 1);
            }
        }
    }
    EXPECT_EQ(coveredInside, 0);
    ASSERT_GT(ring, 0);
    EXPECT_GT(ringLight / ring, 0.8) << "the ring is tinted white and green: it has to be light";
}

// The goal icon has to show the goal: yellow pistil, green leaves and stem,
// white petals.
TEST(AssetPictures, GoalIconShowsTheGoalsColours) {
    const Picture p = loadPicture("target5.png");
    ASSERT_TRUE(p.error.empty()) << p.error;
    int yellow = 0;
    int green = 0;
    int white = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (p.alpha(x, y) < 0.99) {
                continue;
            }
            const double r = p.channel(x, y, 0);
            const double g = p.channel(x, y, 1);
            const double b = p.channel(x, y, 2);
            yellow += r > 0.75 && g > 0.75 && b < 0.3;
            green += g > 0.7 && r < 0.3 && b < 0.3;
            white += r > 0.85 && g > 0.85 && b > 0.85;
        }
    }
    const int texels = p.width * p.height;
    EXPECT_GT(yellow, texels / 100);
    EXPECT_GT(green, texels / 100);
    EXPECT_GT(white, texels / 30);
}

// Where the game puts the garden's pictures, in world units: the background
// over x -50..50, y 0..75, the goal icon on the square x 24..50, y 47..73.
struct WorldPoint {
    double x = 0.0;
    double y = 0.0;
};
WorldPoint backgroundTexel(const Picture& p, int u, int v) {
    return {-50.0 + (u + 0.5) * 100.0 / p.width, 75.0 - (v + 0.5) * 75.0 / p.height};
}
WorldPoint goalIconTexel(const Picture& p, int i, int j) {
    return {24.0 + (i + 0.5) * 26.0 / p.width, 73.0 - (j + 0.5) * 26.0 / p.height};
}

// The goal flower stands in the panel painted in the background: its light
// frame closes round the flower on every side and keeps at least half a world
// unit (4 pixels at 800 x 600) clear of every covered texel of the icon.
// Both pictures are placed in world units, so the fit holds at every size.
TEST(AssetPictures, GoalPanelFramesTheGoalIconWithAMargin) {
    const Picture background = loadPicture("background.png");
    const Picture icon = loadPicture("target5.png");
    ASSERT_TRUE(background.error.empty()) << background.error;
    ASSERT_TRUE(icon.error.empty()) << icon.error;

    std::vector<WorldPoint> flower;
    WorldPoint low{1e9, 1e9};
    WorldPoint high{-1e9, -1e9};
    for (int j = 0; j < icon.height; ++j) {
        for (int i = 0; i < icon.width; ++i) {
            if (icon.alpha(i, j) >= 0.25) {
                const WorldPoint w = goalIconTexel(icon, i, j);
                flower.push_back(w);
                low = {std::min(low.x, w.x), std::min(low.y, w.y)};
                high = {std::max(high.x, w.x), std::max(high.y, w.y)};
            }
        }
    }
    ASSERT_FALSE(flower.empty());
    const WorldPoint middle{(low.x + high.x) / 2.0, (low.y + high.y) / 2.0};

    // The frame: near-white texels in the garden's upper-right corner, where
    // the sky is blue and no cloud or sun is painted.
    const double texelWidth = 100.0 / background.width;
    const double texelHeight = 75.0 / background.height;
    double nearest = std::numeric_limits<double>::max();
    bool above = false;
    bool below = false;
    bool left = false;
    bool right = false;
    for (int v = 0; v < background.height; ++v) {
        for (int u = 0; u < background.width; ++u) {
            const WorldPoint w = backgroundTexel(background, u, v);
            const double lightest =
                std::min({background.channel(u, v, 0), background.channel(u, v, 1), background.channel(u, v, 2)});
            if (w.x < 20.0 || w.y < 40.0 || lightest < 0.75) {
                continue;
            }
            for (const WorldPoint& f : flower) {
                nearest = std::min(nearest, std::hypot(w.x - f.x, w.y - f.y));
            }
            const bool inColumn = std::fabs(w.x - middle.x) < texelWidth;
            const bool inRow = std::fabs(w.y - middle.y) < texelHeight;
            above = above || (inColumn && w.y > high.y);
            below = below || (inColumn && w.y < low.y);
            left = left || (inRow && w.x < low.x);
            right = right || (inRow && w.x > high.x);
        }
    }
    EXPECT_TRUE(above && below && left && right)
        << "frame above " << above << ", below " << below << ", left " << left << ", right " << right;
    EXPECT_GE(nearest, 0.5) << "world units between the goal flower and the panel's frame";
}

TEST(AssetFont, FontRendersEveryPrintableCharacterWithItsLicenceBeside) {
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    const std::string path = assets + "fonts/rabiohead.ttf";
    ASSERT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0) << path;
    EXPECT_TRUE(FT_IS_SFNT(face) && (face->face_flags & FT_FACE_FLAG_SCALABLE));
    ASSERT_EQ(FT_Set_Char_Size(face, 46 * 64, 46 * 64, 96, 96), 0);
    for (FT_ULong c = 32; c < 127; ++c) {
        const FT_UInt index = FT_Get_Char_Index(face, c);
        EXPECT_NE(index, 0u) << "no glyph for '" << char(c) << "'";
        ASSERT_EQ(FT_Load_Glyph(face, index, FT_LOAD_RENDER), 0) << char(c);
        if (c != ' ') {
            EXPECT_GT(face->glyph->bitmap.width * face->glyph->bitmap.rows, 0u) << char(c);
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    std::ifstream licence(assets + "fonts/LICENSE-Comfortaa.txt");
    const std::string text((std::istreambuf_iterator<char>(licence)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("SIL OPEN FONT LICENSE"), std::string::npos);
}

// The sound tests decode with the game's own audio library on its silent
// driver, at the format the game mixes in.
class AssetSounds : public ::testing::Test {
protected:
    static constexpr int rate = 44100;
    static constexpr int channels = 2;

    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudioDevice(rate, AUDIO_S16SYS, channels, 1024, nullptr, 0), 0) << Mix_GetError();
        Mix_Init(MIX_INIT_MP3);
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    // The whole file decoded to interleaved 16-bit stereo at 44100 Hz.
    static std::vector<std::int16_t> decode(const std::string& path) {
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (chunk == nullptr) {
            return {};
        }
        std::vector<std::int16_t> samples(chunk->alen / sizeof(std::int16_t));
        std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(std::int16_t));
        Mix_FreeChunk(chunk);
        return samples;
    }
};

std::uint32_t little32(const std::vector<char>& b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

TEST_F(AssetSounds, RewardSoundIsAShortPcmWavAt44100HzIn16Bits) {
    const std::string path = assets + "audio/wow.wav";
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 44u) << path;
    ASSERT_EQ(std::string(bytes.data(), 4), "RIFF");
    ASSERT_EQ(std::string(bytes.data() + 8, 4), "WAVE");
    std::size_t at = 12;
    std::uint32_t rateInFile = 0;
    std::uint32_t bytesPerSecond = 0;
    int format = 0;
    int bits = 0;
    std::uint32_t dataBytes = 0;
    while (at + 8 <= bytes.size()) {
        const std::string id(bytes.data() + at, 4);
        const std::uint32_t size = little32(bytes, at + 4);
        if (id == "fmt ") {
            format = std::uint8_t(bytes[at + 8]) | std::uint8_t(bytes[at + 9]) << 8;
            rateInFile = little32(bytes, at + 12);
            bytesPerSecond = little32(bytes, at + 16);
            bits = std::uint8_t(bytes[at + 22]);
        } else if (id == "data") {
            dataBytes = size;
        }
        at += 8 + size + (size & 1);
    }
    EXPECT_EQ(format, 1) << "PCM";
    EXPECT_EQ(rateInFile, 44100u);
    EXPECT_EQ(bits, 16);
    ASSERT_GT(bytesPerSecond, 0u);
    const double seconds = double(dataBytes) / bytesPerSecond;
    EXPECT_GT(seconds, 0.1);
    EXPECT_LT(seconds, 1.0);
    EXPECT_FALSE(decode(path).empty()) << Mix_GetError();
}

// The tune as the game plays it: its own gapless decoder, looping. The tune
// repeats after a whole number of bars at 84 beats a minute, and where its end
// meets its start the music runs on: no silence on either side, no fade, and
// no step or kink there larger than the music's own from sample to sample.
TEST(AssetTune, LoopsOnWholeBarsWithAnUnbrokenSeam) {
    std::ifstream file(assets + "audio/backgroundmusic.mp3", std::ios::binary);
    TuneStream tune(
        std::vector<unsigned char>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
    ASSERT_TRUE(tune.open());
    constexpr int rate = 44100;
    constexpr std::size_t bar = 4 * 31500;  // frames: four beats at 84 a minute
    constexpr std::size_t mostBars = 32;
    constexpr std::size_t compared = rate;  // frames checked against the next pass
    const std::size_t frames = mostBars * bar + compared;
    std::vector<std::int16_t> pcm(frames * 2, 0);
    for (std::size_t at = 0; at < frames; at += 1024) {
        const std::size_t now = std::min<std::size_t>(1024, frames - at);
        tune.fill(reinterpret_cast<unsigned char*>(pcm.data() + at * 2), static_cast<int>(now * 4));
    }

    std::size_t loop = 0;  // frames
    for (std::size_t bars = 1; bars <= mostBars && loop == 0; ++bars) {
        if (std::equal(pcm.begin(), pcm.begin() + compared * 2, pcm.begin() + bars * bar * 2)) {
            loop = bars * bar;
        }
    }
    ASSERT_NE(loop, 0u) << "the tune does not come round after a whole number of bars";
    EXPECT_GE(loop, 30u * rate);

    auto sample = [&](std::size_t frame, int channel) { return double(pcm[frame * 2 + channel]); };
    auto level = [&](std::size_t from, std::size_t count) {  // RMS, 0..1
        double sum = 0.0;
        for (std::size_t f = from; f < from + count; ++f) {
            sum += sample(f, 0) * sample(f, 0) + sample(f, 1) * sample(f, 1);
        }
        return std::sqrt(sum / double(2 * count)) / 32768.0;
    };
    auto longestQuiet = [&](std::size_t from, std::size_t count) {  // frames under 1% of full scale
        std::size_t longest = 0;
        std::size_t run = 0;
        for (std::size_t f = from; f < from + count; ++f) {
            run = std::fabs(sample(f, 0)) < 328.0 && std::fabs(sample(f, 1)) < 328.0 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    };
    const double overall = level(0, loop);
    EXPECT_GT(overall, 0.03) << "the tune is all but silent";
    const std::size_t half = rate / 2;
    EXPECT_GT(level(loop - half, half), overall / 2.0) << "the last half second fades";
    EXPECT_GT(level(0, half), overall / 2.0) << "the first half second fades in";
    EXPECT_LE(longestQuiet(loop - rate, rate), std::size_t(rate / 100)) << "silence before the seam";
    EXPECT_LE(longestQuiet(loop, rate), std::size_t(rate / 100)) << "silence after the seam";

    // The music's own changes: a high percentile over the whole tune of the
    // step between neighbouring samples and of the change of that step.
    auto percentile = [](std::vector<double> values, double share) {
        auto at = values.begin() + std::ptrdiff_t(share * double(values.size() - 1));
        std::nth_element(values.begin(), at, values.end());
        return *at;
    };
    for (int c = 0; c < 2; ++c) {
        std::vector<double> step;
        std::vector<double> bend;
        for (std::size_t f = 2; f <= loop; ++f) {
            step.push_back(std::fabs(sample(f, c) - sample(f - 1, c)));
            bend.push_back(std::fabs(sample(f, c) - 2.0 * sample(f - 1, c) + sample(f - 2, c)));
        }
        const double ordinaryStep = percentile(step, 0.99);
        const double ordinaryBend = percentile(bend, 0.999);
        EXPECT_LE(std::fabs(sample(loop, c) - sample(loop - 1, c)), ordinaryStep) << "channel " << c;
        double seamBend = 0.0;  // over the 32 frames either side of the seam
        for (std::size_t f = loop - 32; f <= loop + 32; ++f) {
            seamBend = std::max(seamBend, std::fabs(sample(f, c) - 2.0 * sample(f - 1, c) + sample(f - 2, c)));
        }
        EXPECT_LE(seamBend, ordinaryBend) << "channel " << c << " clicks at the seam";
    }
}

}  // namespace
