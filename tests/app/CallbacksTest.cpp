// The GLUT callbacks as GLUT calls them: pointer pixels in, the garden's and
// the screens' state out.
#include "app/Callbacks.h"

#include "app/ScreenState.h"
#include "garden/FlowerList.h"
#include "garden/GardenHooks.h"
#include "garden/GoalFlower.h"
#include "garden/Hand.h"
#include "garden/Seed.h"
#include "garden/SeedList.h"
#include "tests/support/GlProbe.h"
#include "view/Camera.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// The window pixel over a world point: 8 pixels to a unit, y downwards from
// the top of the 800 x 600 window, whose bottom edge is the ground line.
int pixelX(float x) { return 400 + int(8.0f * x); }
int pixelY(float y) { return 600 - int(8.0f * y); }

void moveTo(float x, float y) { onPassiveMotion(pixelX(x), pixelY(y)); }
void press(int button, float x, float y) { onMouse(button, GLUT_DOWN, pixelX(x), pixelY(y)); }
void release(int button, float x, float y) { onMouse(button, GLUT_UP, pixelX(x), pixelY(y)); }

void emptyGarden() {
    FlowerList::instance().clear();
    SeedList::instance().clear();
    growingFlower.reset();
    resetHand();
}

class CallbacksTest : public ::testing::Test {
protected:
    void SetUp() override {
        gardenHooks = GardenHooks();
        emptyGarden();
        viewWorld(-50.0, 50.0, 0.0, 75.0);
        Camera::instance()->reshape(800, 600);
        screenState = Playing;
        addStartingSeeds();  // at (-20, 10), (0, 10) and (20, 10)
    }
    void TearDown() override {
        emptyGarden();
        screenState = Title;
    }
};

TEST_F(CallbacksTest, AClickActsWhereThePointerLastMovedNotAtTheButtonsPixel) {
    // Each press comes with a pixel other than the last motion's; the hand
    // must follow the motion.
    struct Step {
        const char* what;
        float movedX, movedY;      // world point of the last motion
        float pressedX, pressedY;  // world point under the button event's pixel
        int handAfter;
    };
    const Step steps[] = {
        {"pressed over a seed, moved over bare ground", -40.0f, 40.0f, 0.0f, 10.0f, Idle},
        {"moved over a seed, pressed over another", -20.0f, 10.0f, 20.0f, 10.0f, CarryingSeed},
        {"moved out of the planting area, pressed inside", -40.0f, 60.0f, 5.0f, 2.0f, CarryingSeed},
        {"moved inside the planting area, pressed outside", 5.0f, 2.0f, -40.0f, 60.0f, Growing},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        moveTo(s.movedX, s.movedY);
        press(GLUT_LEFT_BUTTON, s.pressedX, s.pressedY);
        release(GLUT_LEFT_BUTTON, s.pressedX, s.pressedY);
        EXPECT_EQ(handState, s.handAfter);
    }
    // The seed picked up was the one at (-20, 10), planted where the pointer was.
    ASSERT_NE(growingFlower, nullptr);
    EXPECT_TRUE(traitsMatch(growingFlower->getTraits(), startingSeeds()[0].traits));
    EXPECT_NEAR(dragSegment.startX, 5.0f, 1e-4);
    EXPECT_NEAR(dragSegment.startY, 2.0f, 1e-4);
    EXPECT_EQ(SeedList::instance().seeds().size(), 2u);
}

TEST_F(CallbacksTest, OnlyALeftPressInPlayReachesTheHand) {
    // The pointer rests on the seed at (-20, 10) throughout, where a restart
    // lays one again: any press that reached the hand would pick it up.
    struct Case {
        const char* what;
        ScreenState screen;
        int button;
        bool pressed;
        ScreenState screenAfter;
        int handAfter;
    };
    const Case cases[] = {
        {"leaving the title", Title, GLUT_LEFT_BUTTON, true, Instructions, Idle},
        {"leaving the instructions", Instructions, GLUT_LEFT_BUTTON, true, Playing, Idle},
        {"leaving the won screen", Won, GLUT_LEFT_BUTTON, true, Playing, Idle},
        {"right press in play", Playing, GLUT_RIGHT_BUTTON, true, Playing, Idle},
        {"middle press in play", Playing, GLUT_MIDDLE_BUTTON, true, Playing, Idle},
        {"left release in play", Playing, GLUT_LEFT_BUTTON, false, Playing, Idle},
        {"left press in play", Playing, GLUT_LEFT_BUTTON, true, Playing, CarryingSeed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptyGarden();
        addStartingSeeds();
        screenState = c.screen;
        moveTo(-20.0f, 10.0f);
        onMouse(c.button, c.pressed ? GLUT_DOWN : GLUT_UP, pixelX(-20.0f), pixelY(10.0f));
        EXPECT_EQ(screenState, c.screenAfter);
        EXPECT_EQ(handState, c.handAfter);
        EXPECT_EQ(SeedList::instance().seeds().size(), 3u);
    }
}

TEST_F(CallbacksTest, LeavingTheWonScreenStartsANewGame) {
    FlowerList::instance().add([] {
        auto flower = std::make_unique<Flower>();
        flower->stem.addSegment(StemSegment::between(10.0f, 2.0f, 10.0f, 12.0f));
        flower->setTraits(goalTraits());
        return flower;
    }());
    SeedList::instance().clear();
    screenState = Won;
    moveTo(30.0f, 40.0f);
    press(GLUT_LEFT_BUTTON, 30.0f, 40.0f);
    EXPECT_EQ(screenState, Playing);
    EXPECT_TRUE(FlowerList::instance().flowers().empty());
    EXPECT_EQ(SeedList::instance().seeds().size(), 3u);
}

// Needs a process in which the pointer has never moved: CTest runs it alone,
// with BLOOMCROSS_FRESH_POINTER set.
TEST(ClickBeforeAnyMotion, ActsAtTheWorldOrigin) {
    if (std::getenv("BLOOMCROSS_FRESH_POINTER") == nullptr) {
        GTEST_SKIP() << "run alone, with BLOOMCROSS_FRESH_POINTER=1 and --gtest_filter=ClickBeforeAnyMotion.*";
    }
    gardenHooks = GardenHooks();
    emptyGarden();
    addStartingSeeds();
    // One seed at the origin, then four just out of its reach on each side:
    // the newest seed within reach wins, so a press a little off the origin
    // would take one of those.
    auto atOrigin = std::make_unique<Seed>();
    atOrigin->setTraits(goalTraits());
    SeedList::instance().add(std::move(atOrigin));
    const float around[4][2] = {{2.1f, 0.0f}, {-2.1f, 0.0f}, {0.0f, 2.1f}, {0.0f, -2.1f}};
    for (const auto& at : around) {
        auto seed = std::make_unique<Seed>();
        seed->setX(at[0]);
        seed->setY(at[1]);
        SeedList::instance().add(std::move(seed));
    }
    screenState = Playing;
    // The button event's pixel lies over the seed at (-20, 10).
    press(GLUT_LEFT_BUTTON, -20.0f, 10.0f);
    EXPECT_EQ(handState, CarryingSeed);
    ASSERT_NE(SeedList::instance().selected(), nullptr);
    EXPECT_TRUE(traitsMatch(SeedList::instance().selected()->getTraits(), goalTraits()));
    emptyGarden();
    screenState = Title;
}

}  // namespace
