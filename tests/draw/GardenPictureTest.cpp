// The garden as the player sees it, with the game's real organ, seed and
// selector pictures: a fixed scene rendered whole and compared, pixel by
// pixel, with a frame stored in tests/draw/fixtures. Any change to how
// flowers, stems or sprites are drawn must leave this picture as it was.
//
// To store a new reference (only when the picture is meant to change), run
// the test with BLOOMCROSS_WRITE_REFERENCE=1 in the environment.
#include "garden/FlowerList.h"
#include "garden/Seed.h"
#include "garden/SeedList.h"

#include "draw/GardenPainter.h"
#include "draw/PngDecoder.h"
#include "support/GlTestMain.h"
#include "tests/support/GlProbe.h"
#include "tests/support/PngFixture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string referencePath = BLOOMCROSS_SOURCE_DIR "/tests/draw/fixtures/garden-frame.png";

// Largest difference allowed in any channel of any pixel, 0..255.
constexpr int tolerance = 1;

struct FlowerPlan {
    float baseX;       // world units
    float bend;        // sideways swing of the stem, world units
    float length;      // stem length, world units; 20 is a finished flower
    int shape;         // the same shape for all three organs, 0..2
    float tint[3][3];  // pistil, leaf, petal colour
    float leafSway;    // radians
    float bloomSway;   // radians
};

// A flower grown the way a player grows one: a stem climbing in steps of
// 0.85 with a sideways swing, its sizes and width following its length.
std::unique_ptr<Flower> grow(const FlowerPlan& plan) {
    auto flower = std::make_unique<Flower>();
    flower->stem.setWidth(0.7f);
    flower->reset();
    Traits traits;
    for (int c = 0; c < 3; ++c) {
        traits.pistilColor[c] = plan.tint[0][c];
        traits.leafColor[c] = plan.tint[1][c];
        traits.petalColor[c] = plan.tint[2][c];
    }
    traits.pistilShape = plan.shape;
    traits.leafShape = (plan.shape + 1) % organShapeCount;
    traits.petalShape = (plan.shape + 2) % organShapeCount;
    flower->setTraits(traits);

    const float baseY = 8.0f;
    flower->stem.addSegment(StemSegment::between(plan.baseX, baseY, plan.baseX, baseY + 0.85f));
    for (int step = 2; flower->stem.getTotalLength() < plan.length; ++step) {
        const float sideways = plan.bend * std::sin(0.15f * float(step));
        flower->stem.addPoint(plan.baseX + sideways, baseY + 0.85f * float(step));
        flower->stem.recomputeLength();
    }
    const float pistil = flower->stem.getTotalLength() * 0.05f;
    flower->setPistilSize(pistil);
    flower->setLeafSize((pistil - 0.5f) * 2.0f);
    flower->setPetalSize(pistil);
    flower->stem.setWidth(flower->stem.getTotalLength() * 0.03f + 0.7f);
    flower->setSway(plan.leafSway, plan.bloomSway);
    return flower;
}

class GardenPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::current_path(BLOOMCROSS_SOURCE_DIR "/assets");
        GardenPainter::installHooks();
        SeedList::instance().clear();
        FlowerList::instance().clear();
    }
    void TearDown() override {
        SeedList::instance().clear();
        FlowerList::instance().clear();
        std::filesystem::current_path(previous);
    }

    // Five finished flowers of every shape and several tints, a flower still
    // growing, and three seeds. The markers are left out: other tests make
    // them from pictures of their own, and they live as long as the lists.
    std::unique_ptr<Flower> plantScene() {
        const FlowerPlan finished[] = {
            {-38.0f, 2.0f, 20.0f, 0, {{1.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}, 0.0f, 0.0f},
            {-20.0f, 3.5f, 20.0f, 1, {{1.0f, 0.8f, 0.1f}, {0.2f, 0.7f, 0.3f}, {0.9f, 0.2f, 0.4f}}, 1.2f, 0.7f},
            {-2.0f, 1.5f, 20.0f, 2, {{0.3f, 0.3f, 1.0f}, {0.5f, 0.9f, 0.1f}, {0.6f, 0.4f, 1.0f}}, 2.9f, 4.1f},
            {16.0f, 4.0f, 20.0f, 1, {{0.9f, 0.5f, 0.0f}, {0.1f, 0.5f, 0.2f}, {1.0f, 0.9f, 0.2f}}, 5.0f, 2.2f},
            {34.0f, 2.5f, 20.0f, 0, {{1.0f, 0.3f, 0.3f}, {0.3f, 1.0f, 0.6f}, {0.4f, 0.8f, 0.9f}}, 3.7f, 6.0f},
        };
        FlowerList& flowers = FlowerList::instance();
        for (const FlowerPlan& plan : finished) {
            flowers.add(grow(plan));
        }

        const FlowerPlan young = {8.0f, 1.0f, 10.4f, 2, {{1.0f, 1.0f, 0.0f}, {0.0f, 0.8f, 0.4f}, {1.0f, 0.5f, 0.0f}},
                                  0.0f, 0.0f};
        std::unique_ptr<Flower> growing = grow(young);

        SeedList& seeds = SeedList::instance();
        const float seedPlaces[][2] = {{-30.0f, 3.0f}, {0.0f, 3.0f}, {26.0f, 3.0f}};
        for (const auto& place : seedPlaces) {
            auto seed = std::make_unique<Seed>();
            seed->setX(place[0]);
            seed->setY(place[1]);
            seeds.add(std::move(seed));
        }
        return growing;
    }

    // One frame drawn back to front as the game draws it, read back with its
    // rows top first, three bytes a pixel.
    static std::vector<unsigned char> frame(const Flower& growing) {
        viewWorld(-50.0, 50.0, 0.0, 75.0);
        clearTo(0.55f, 0.75f, 0.95f);
        GardenPainter& painter = GardenPainter::instance();
        painter.drawFlowers(FlowerList::instance());
        painter.drawFlowerAlone(growing);
        painter.drawSeeds(SeedList::instance());
        glFinish();

        std::vector<unsigned char> bottomUp(std::size_t(glTestWidth) * glTestHeight * 3, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, glTestWidth, glTestHeight, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
        std::vector<unsigned char> topDown(bottomUp.size(), 0);
        const std::size_t row = std::size_t(glTestWidth) * 3;
        for (int y = 0; y < glTestHeight; ++y) {
            std::copy_n(bottomUp.begin() + std::ptrdiff_t(row * std::size_t(glTestHeight - 1 - y)), row,
                        topDown.begin() + std::ptrdiff_t(row * std::size_t(y)));
        }
        return topDown;
    }

    std::string previous = std::filesystem::current_path().string();
};

bool writeReference(const std::vector<unsigned char>& pixels) {
    PngFixture png;
    png.width = glTestWidth;
    png.height = glTestHeight;
    png.colorType = 2;  // RGB
    const std::size_t row = std::size_t(glTestWidth) * 3;
    for (int y = 0; y < glTestHeight; ++y) {
        png.rows.emplace_back(pixels.begin() + std::ptrdiff_t(row * std::size_t(y)),
                              pixels.begin() + std::ptrdiff_t(row * std::size_t(y + 1)));
    }
    return writePng(referencePath, png);
}

// Where two frames differ by more than the tolerance: how many pixels, and
// the largest difference and its place.
struct Difference {
    int pixels = 0;
    int largest = 0;
    int x = -1;
    int y = -1;  // counted from the top
};

Difference compare(const std::vector<unsigned char>& got, const std::vector<unsigned char>& want) {
    Difference d;
    for (std::size_t i = 0; i < got.size(); i += 3) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            worst = std::max(worst, std::abs(int(got[i + c]) - int(want[i + c])));
        }
        if (worst > tolerance) {
            ++d.pixels;
        }
        if (worst > d.largest) {
            d.largest = worst;
            d.x = int(i / 3) % glTestWidth;
            d.y = int(i / 3) / glTestWidth;
        }
    }
    return d;
}

TEST_F(GardenPictureTest, AFixedGardenLooksAsItAlwaysHas) {
    const std::unique_ptr<Flower> growing = plantScene();
    // The first frame and a later one: whatever a frame keeps for the next
    // must not change what the player sees.
    const std::vector<unsigned char> first = frame(*growing);
    const std::vector<unsigned char> later = frame(*growing);

    if (std::getenv("BLOOMCROSS_WRITE_REFERENCE") != nullptr) {
        ASSERT_TRUE(writeReference(first));
        GTEST_SKIP() << "reference written to " << referencePath;
    }
    PngPicture reference;
    ASSERT_TRUE(decodePng(readBytes(referencePath), 0.0, reference)) << referencePath;
    ASSERT_EQ(reference.width, unsigned(glTestWidth));
    ASSERT_EQ(reference.height, unsigned(glTestHeight));
    ASSERT_EQ(reference.channels, 3u);

    // The scene is not empty: flowers, leaves and seeds cover a good part of it.
    int sky = 0;
    for (std::size_t i = 0; i < first.size(); i += 3) {
        sky += std::abs(int(first[i]) - 140) <= 1 && std::abs(int(first[i + 2]) - 242) <= 1 ? 1 : 0;
    }
    EXPECT_LT(sky, glTestWidth * glTestHeight * 19 / 20);

    for (const auto* shown : {&first, &later}) {
        SCOPED_TRACE(shown == &first ? "first frame" : "later frame");
        const Difference d = compare(*shown, reference.pixels);
        EXPECT_EQ(d.pixels, 0) << "largest difference " << d.largest << " at " << d.x << "," << d.y;
    }
}

}  // namespace
