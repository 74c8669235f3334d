// The frame loop itself: Game::tick, update, display and restart, run in a
// real GL window with a clock of the test's own.
#include "app/Game.h"

#include "app/Backdrop.h"
#include "app/ScreenState.h"
#include "app/StartUpPreload.h"
#include "draw/GardenPainter.h"
#include "draw/GoalIcon.h"
#include "draw/Sprite.h"
#include "garden/FlowerList.h"
#include "garden/GardenHooks.h"
#include "garden/GoalFlower.h"
#include "garden/Hand.h"
#include "garden/Seed.h"
#include "garden/SeedList.h"
#include "sound/SoundPlayer.h"
#include "tests/support/GameFolder.h"
#include "tests/support/GlProbe.h"
#include "view/Camera.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

int fakeNow = 0;  // milliseconds, what the game's clock reads
int fakeClock() { return fakeNow; }

// Pass-through markers of the pictures a frame can show.
enum Picture { TitlePicture = 1, InstructionsPicture, BackgroundPicture, GameOverPicture, GoalIconPicture };

int probeList(int tag) {
    const int list = int(glGenLists(1));
    glNewList(GLuint(list), GL_COMPILE);
    { glPassThrough(GLfloat(tag)); }
    glEndList();
    return list;
}

// A finished flower on one piece from (x, 2) to (x, 12), sway phases 0.
std::unique_ptr<Flower> finishedFlower(float x, const Traits& traits) {
    auto flower = std::make_unique<Flower>();
    flower->stem.setWidth(0.6f);
    flower->stem.addSegment(StemSegment::between(x, 2.0f, x, 12.0f));
    flower->setTraits(traits);
    flower->setPistilSize(0.5f);
    return flower;
}

// Starting seed 0's record: not the goal's.
Traits notTheGoal() { return startingSeeds()[0].traits; }

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game::readClock = fakeClock;
        game = Game::instance();
        gardenHooks = GardenHooks();
        emptyGarden();
        goal.setTraits(goalTraits());
        screenState = Playing;
        viewWorld(-50.0, 50.0, 0.0, 75.0);
        tickAt(1000);  // catch up with whatever the clock said before
    }
    void TearDown() override {
        emptyGarden();
        screenState = Title;
    }

    static void emptyGarden() {
        FlowerList::instance().clear();
        SeedList::instance().clear();
        growingFlower.reset();
        resetHand();
    }

    void tickAt(int milliseconds) {
        fakeNow = milliseconds;
        game->tick();
    }

    Game* game = nullptr;
};

TEST_F(GameTest, TickMeasuresFromThePreviousTickAndClearsOnlyWhenItClamps) {
    struct Step {
        int now;         // milliseconds
        double seconds;  // the step it gives
        bool cleared;
    };
    const Step steps[] = {
        {1016, 16 * 0.001, false},  {1032, 16 * 0.001, false},  // from the last tick, not from the first
        {1032, 0.0, false},                                     // two frames in one millisecond
        {1152, 120 * 0.001, false},                             // exactly 120 ms is not a clamp
        {1273, 0.12, true},         {1200, 0.12, true},         // a clock running backwards
        {1210, 10 * 0.001, false},                              // and on from where it went back to
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.now);
        clearTo(0.0f, 0.0f, 1.0f);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);  // what a clear by the tick would leave
        tickAt(s.now);
        EXPECT_EQ(game->nowTick, s.now);
        EXPECT_EQ(game->lastTick, s.now);
        EXPECT_EQ(game->timeStep, s.seconds);
        const Rgba want = s.cleared ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
        EXPECT_TRUE(near(pixelAt(400, 300), want, 0));
    }
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
}

TEST_F(GameTest, UpdateSwaysTheFinishedFlowersAtEachScreensOwnSpeed) {
    struct Case {
        ScreenState screen;
        float factor;  // times the time step
    };
    for (const Case& c : {Case{Playing, 1.5f}, Case{Won, 6.0f}}) {
        SCOPED_TRACE(c.screen);
        emptyGarden();
        FlowerList::instance().add(finishedFlower(-10.0f, notTheGoal()));
        growingFlower = finishedFlower(10.0f, notTheGoal());
        tickAt(game->lastTick + 100);
        screenState = c.screen;
        game->update();

        const float step = float(0.1) * c.factor;
        const Flower& swayed = *FlowerList::instance().flowers().front();
        EXPECT_FLOAT_EQ(swayed.leafSway(), float(double(step) * 1.5));
        EXPECT_FLOAT_EQ(swayed.bloomSway(), float(double(step) * 0.9));
        EXPECT_EQ(growingFlower->leafSway(), 0.0f) << "the growing flower doesn't sway";
        EXPECT_EQ(growingFlower->bloomSway(), 0.0f);
        EXPECT_EQ(screenState, c.screen);
    }
}

TEST_F(GameTest, UpdateWinsOnlyForAFinishedFlowerWithTheGoalsTraits) {
    struct Case {
        const char* garden;
        std::vector<Traits> finished;  // in the FlowerList
        bool growingIsGoal;            // the flower still being drawn
        ScreenState screenAfter;
    };
    const Case cases[] = {
        {"no flowers", {}, false, Playing},
        {"the goal still growing", {}, true, Playing},
        {"others only", {notTheGoal(), startingSeeds()[1].traits}, false, Playing},
        {"the goal among others", {notTheGoal(), goalTraits()}, false, Won},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.garden);
        emptyGarden();
        float x = -30.0f;
        for (const Traits& t : c.finished) {
            FlowerList::instance().add(finishedFlower(x += 10.0f, t));
        }
        if (c.growingIsGoal) {
            growingFlower = finishedFlower(20.0f, goalTraits());
        }
        screenState = Playing;
        game->update();
        EXPECT_EQ(screenState, c.screenAfter);
    }
}

TEST_F(GameTest, RestartEmptiesTheGardenAndLaysTheStartingSeedsAgain) {
    FlowerList& flowers = FlowerList::instance();
    SeedList& seeds = SeedList::instance();
    flowers.add(finishedFlower(-10.0f, notTheGoal()));
    flowers.add(finishedFlower(10.0f, goalTraits()));
    flowers.setSelected(flowers.hitTest(-10.0f, 12.0f));
    auto bred = std::make_unique<Seed>();
    bred->setX(0.0f);
    bred->setY(10.0f);
    seeds.add(std::move(bred));
    seeds.setSelected(seeds.seeds().front().get());
    handState = CarryingSeed;
    growingFlower = finishedFlower(30.0f, notTheGoal());
    const int clockBefore = game->lastTick;

    game->restart();

    EXPECT_TRUE(flowers.flowers().empty());
    EXPECT_EQ(flowers.selected(), nullptr);
    EXPECT_EQ(flowers.hovered(), nullptr);
    EXPECT_EQ(growingFlower, nullptr);
    EXPECT_EQ(handState, Idle);
    ASSERT_EQ(seeds.seeds().size(), 3u);
    const float xs[] = {-20.0f, 0.0f, 20.0f};
    for (int i = 0; i < 3; ++i) {
        const Seed& s = *seeds.seeds()[std::size_t(i)];
        EXPECT_EQ(s.x(), xs[i]) << "seed " << i;
        EXPECT_EQ(s.y(), 10.0f) << "seed " << i;
        EXPECT_TRUE(traitsMatch(s.getTraits(), startingSeeds()[i].traits)) << "seed " << i;
    }
    EXPECT_EQ(seeds.selected(), nullptr);
    EXPECT_EQ(seeds.hovered(), nullptr);
    EXPECT_TRUE(traitsMatch(goal.getTraits(), goalTraits())) << "the goal stays";
    EXPECT_EQ(game->lastTick, clockBefore) << "the clock is left alone";
}

// Whole frames through Game::display, read back as GL feedback: what was
// drawn, in which order, and how the flowers swayed.
TEST_F(GameTest, EachFrameShowsWhatItsScreenShowsBackToFront) {
    InGameFolder inGame;
    GardenPainter::installHooks();  // the seeds get their picture
    Backdrop* backdrop = Backdrop::instance();
    backdrop->setRectangle(75.0, 50.0, 0.0, -50.0);
    int* sprites[4] = {&backdrop->titleSprite, &backdrop->instructionsSprite, &backdrop->backgroundSprite,
                       &backdrop->gameOverSprite};
    int savedSprites[4] = {};
    for (int i = 0; i < 4; ++i) {
        savedSprites[i] = *sprites[i];
        *sprites[i] = probeList(TitlePicture + i);
    }
    // The goal's icon list, made from its picture, is rewritten as a marker.
    GoalIcon& icon = GoalIcon::instance();
    std::optional<PngPicture> iconPicture = GoalIcon::decode(GoalIcon::file);
    icon.load(iconPicture);
    ASSERT_GE(icon.sprite(), 0);
    glNewList(GLuint(icon.sprite()), GL_COMPILE);
    { glPassThrough(GLfloat(GoalIconPicture)); }
    glEndList();
    viewWorld(0.0, 800.0, 0.0, 600.0);  // feedback in window pixels
    Camera::instance()->reshape(800, 600);
    const bool wasStarted = game->started;
    game->started = true;

    struct Case {
        const char* name;
        ScreenState screen;
        bool goalInGarden;
        std::vector<std::string> layers;  // back to front
        float swayFactor;                 // 0: no update pass
        ScreenState screenAfter;
        // The full view comes from the copy the frame before made at the
        // same size (feedback sees no copied pixels); otherwise the size is
        // new and the view drawn anew.
        bool viewCopied = false;
    };
    const Case cases[] = {
        {"title", Title, false, {"title"}, 0.0f, Title},
        {"instructions", Instructions, false, {"instructions"}, 0.0f, Instructions},
        {"play", Playing, false, {"background", "goal icon", "flower", "growing flower", "seed"}, 1.5f, Playing},
        // The frame that finds the win already shows the game-over picture.
        {"play, goal just bred", Playing, true, {"game over", "flower", "growing flower", "seed"}, 1.5f, Won},
        {"won", Won, true, {"game over", "flower", "growing flower", "seed"}, 6.0f, Won},
        {"won, next frame", Won, true, {"flower", "growing flower", "seed"}, 6.0f, Won, true},
        {"play, the size changed",
         Playing,
         false,
         {"background", "goal icon", "flower", "growing flower", "seed"},
         1.5f,
         Playing},
        {"play, next frame", Playing, false, {"flower", "growing flower", "seed"}, 1.5f, Playing, true},
    };
    int height = 600;  // pixels the view copy is keyed on
    const char* const pictureNames[] = {"", "title", "instructions", "background", "game over", "goal icon"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.viewCopied) {
            ASSERT_TRUE(Camera::instance()->storeSize(800, --height));
        }
        emptyGarden();
        // A finished flower left of the middle, a growing one to the right.
        FlowerList::instance().add(finishedFlower(-10.0f, c.goalInGarden ? goalTraits() : notTheGoal()));
        growingFlower = finishedFlower(20.0f, notTheGoal());
        addStartingSeeds();
        screenState = c.screen;
        fakeNow = game->lastTick + 100;

        const std::vector<FeedbackItem> items = captureFeedback([&] { game->display(); });

        std::vector<std::string> layers;
        for (const FeedbackItem& item : items) {
            std::string layer;
            if (item.token == GL_PASS_THROUGH_TOKEN) {
                layer = pictureNames[int(item.marker)];
            } else if (item.token == GL_POLYGON_TOKEN) {
                const FeedbackVertex& v = item.vertices[0];
                if (v.color[0] == 0.0f && v.color[1] == 1.0f && v.color[2] == 0.0f) {
                    layer = v.x < 440.0 ? "flower" : "growing flower";  // world x 5
                } else if (v.color[0] == 0.8f && v.color[1] == 0.6f && v.color[2] == 0.2f) {
                    layer = "seed";
                }
            }
            if (!layer.empty() && (layers.empty() || layers.back() != layer)) {
                layers.push_back(layer);
            }
        }
        EXPECT_EQ(layers, c.layers);
        EXPECT_EQ(game->lastTick, fakeNow) << "every frame ticks";
        const Flower& flower = *FlowerList::instance().flowers().front();
        EXPECT_FLOAT_EQ(flower.leafSway(), float(double(float(0.1) * c.swayFactor) * 1.5));
        EXPECT_EQ(screenState, c.screenAfter);
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        EXPECT_EQ(depth, 1) << "every frame pops what it pushed";
    }

    emptyGarden();
    ASSERT_TRUE(Camera::instance()->storeSize(800, 600));
    game->started = wasStarted;
    for (int i = 0; i < 4; ++i) {
        glDeleteLists(GLuint(*sprites[i]), 1);
        *sprites[i] = savedSprites[i];
    }
}

// Start-up through its worker in the game's own assets folder, the working
// folder until `leave` (the worker reads its files from there meanwhile).
class StartUpTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card needed; the mixer still runs
        previous = std::filesystem::current_path();
        std::filesystem::current_path(BLOOMCROSS_SOURCE_DIR "/assets");
        Backdrop* backdrop = Backdrop::instance();
        for (int* sprite : {&backdrop->backgroundSprite, &backdrop->titleSprite, &backdrop->instructionsSprite,
                            &backdrop->gameOverSprite}) {
            releaseSprite(*sprite);
        }
        game->frameShown = false;
    }
    void TearDown() override {
        // A frame of another screen takes whatever the worker still had to
        // give, before the folder it reads from changes back.
        screenState = Instructions;
        game->display();
        std::filesystem::current_path(previous);
        GameTest::TearDown();
    }

    // How many of the three pictures after the title have their sprites.
    static int laterSpritesMade() {
        const Backdrop* backdrop = Backdrop::instance();
        int made = 0;
        for (int sprite : {backdrop->backgroundSprite, backdrop->instructionsSprite, backdrop->gameOverSprite}) {
            made += sprite >= 0 ? 1 : 0;
        }
        return made;
    }

    std::filesystem::path previous;
};

// The title's first frame waits for no other picture; the other three come
// while the title shows, with no click needed.
TEST_F(StartUpTest, TheTitleComesFirstAndTheOtherPicturesFollowWhileItShows) {
    game->startUp(std::make_unique<StartUpPreload>());
    EXPECT_GE(Backdrop::instance()->titleSprite, 0);
    EXPECT_EQ(laterSpritesMade(), 0);
    game->display();
    EXPECT_EQ(laterSpritesMade(), 0) << "nothing but the title before the first frame is out";
    // A hang guard, not a time limit: the worker may be slow on a busy machine.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (laterSpritesMade() == 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        game->display();
    }
    EXPECT_EQ(laterSpritesMade(), 3);
    EXPECT_EQ(screenState, Title);
}

// A click before the first frame: that frame shows the instructions, so it
// waits for them, worker or no worker.
TEST_F(StartUpTest, AFirstFrameOfAnotherScreenWaitsForThePicturesItShows) {
    game->startUp(std::make_unique<StartUpPreload>());
    screenState = Instructions;
    game->display();
    EXPECT_EQ(laterSpritesMade(), 3);
}

// Start-up with the game's own assets leaves the title showing and everything
// a game needs in place: its pictures, its rules' hooks, its sound.
TEST_F(StartUpTest, StartUpMakesEverythingReadyAndShowsTheTitle) {
    game->startUp(std::make_unique<StartUpPreload>());
    EXPECT_EQ(screenState, Title);
    EXPECT_TRUE(game->started);
    // Everything lies at one depth and is drawn back to front, later over
    // earlier, with no depth test.
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    GLfloat clearColour[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    EXPECT_EQ(std::vector<float>(clearColour, clearColour + 4), std::vector<float>({1.0f, 1.0f, 1.0f, 1.0f}));

    const Backdrop* backdrop = Backdrop::instance();
    EXPECT_EQ(backdrop->left, -50.0);
    EXPECT_EQ(backdrop->right, 50.0);
    EXPECT_EQ(backdrop->bottom, 0.0);
    EXPECT_EQ(backdrop->top, 75.0);
    // Each sprite from its own picture, as the worker decoded it: a texture
    // of its own, not the plain square of a picture never handed over.
    const GardenPainter& painter = GardenPainter::instance();
    std::set<GLuint> textures;
    for (int sprite : {backdrop->titleSprite, GoalIcon::instance().sprite(), painter.selectedSeedMarker(),
                       painter.hoveredSeedMarker(), painter.flowerMarker()}) {
        ASSERT_GE(sprite, 0);
        const GLuint texture = textureOf(sprite);
        EXPECT_NE(texture, 0u) << "sprite " << sprite;
        textures.insert(texture);
    }
    EXPECT_EQ(textures.size(), 5u);
    EXPECT_TRUE(traitsMatch(goal.getTraits(), goalTraits()));
    const SeedList& seeds = SeedList::instance();
    ASSERT_EQ(seeds.seeds().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(traitsMatch(seeds.seeds()[std::size_t(i)]->getTraits(), startingSeeds()[i].traits));
        EXPECT_GE(painter.seedSprite(*seeds.seeds()[std::size_t(i)]), 0) << "seed " << i << " has its picture";
    }
    // Planting remakes the organ pictures and a finished flower is heard.
    EXPECT_TRUE(gardenHooks.seedMade != nullptr);
    EXPECT_TRUE(gardenHooks.seedGone != nullptr);
    EXPECT_TRUE(gardenHooks.remakeOrganPictures != nullptr);
    EXPECT_TRUE(gardenHooks.playFinishSound == &SoundPlayer::playFinishSound);
    const SoundPlayer* sound = SoundPlayer::instance();
    EXPECT_TRUE(sound->audioOpen());
    EXPECT_TRUE(sound->effectLoaded(0));
    EXPECT_TRUE(sound->musicLoaded());
    EXPECT_TRUE(sound->musicPlaying());
}

}  // namespace
