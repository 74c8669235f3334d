#include "app/Game.h"

#include "app/Backdrop.h"
#include "app/FrameClock.h"
#include "app/ScreenState.h"
#include "app/StartUpPreload.h"
#include "draw/GardenPainter.h"
#include "draw/GoalIcon.h"
#include "garden/FlowerList.h"
#include "garden/GardenHooks.h"
#include "garden/GoalFlower.h"
#include "garden/Hand.h"
#include "garden/SeedList.h"
#include "sound/SoundPlayer.h"
#include "text/GlyphFont.h"
#include "view/Camera.h"

#include <GL/freeglut.h>

#include <optional>
#include <stdexcept>
#include <utility>

int (*Game::readClock)() = steadyClockMs;

Game* Game::instance() {
    static Game* game = new Game();
    return game;
}

Game::Game() : lastTick(readClock()) {}

void Game::startUp(std::unique_ptr<StartUpPreload> preload) {
    preload_ = std::move(preload);
    // The garden's pictures and reward sound come from the layers below it.
    GardenPainter::installHooks();
    gardenHooks.playFinishSound = SoundPlayer::playFinishSound;

    glShadeModel(GL_FLAT);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    // No depth test: everything lies in the plane z = 0 and is drawn back to
    // front, so later pixels are meant to cover earlier ones (and the window
    // has no depth buffer).
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);

    // Done before the worker is waited for: its letters and pictures may still be coming.
    Backdrop::prepareOpaqueDrawing();
    // The first frame shows the title alone: the other pictures follow it (see display).
    std::optional<PngPicture> title = preload_->takeTitle();
    Backdrop::instance()->loadTitle(title);
    Backdrop::instance()->setRectangle(75.0, 50.0, 0.0, -50.0);
    try {
        GlyphFont::instance()->build(preload_->takeFont());
    } catch (const std::runtime_error&) {
        preload_.reset();  // the worker's last pictures are waited for before the game ends
        throw;
    }
    setUpGoal();
    std::optional<PngPicture> goalIcon = preload_->takeGoalIcon();
    GoalIcon::instance().load(goalIcon);
    addStartingSeeds();
    preload_->waitForSound();
    SoundPlayer::instance()->init();
    GardenPainter::MarkerPictures markers = preload_->takeMarkers();
    GardenPainter::instance().loadMarkers(markers);
    SoundPlayer::instance()->playMusic("./audio/backgroundmusic.mp3");
    screenState = Title;
    started = true;
}

void Game::tick() {
    nowTick = readClock();
    const FrameStep step = frameStep(lastTick, nowTick);
    timeStep = step.seconds;
    if (step.clamped) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    lastTick = nowTick;
}

void Game::update() {
    const float step = static_cast<float>(timeStep) * (screenState == Playing ? 1.5f : 6.0f);
    FlowerList::instance().updateSway(step);
    if (FlowerList::instance().anyMatches(goal.getTraits())) {
        screenState = Won;
    }
}

void Game::loadLaterPictures() {
    if (!preload_) {
        return;
    }
    const bool waitedFor = screenState != Title;
    if (waitedFor || (frameShown && preload_->laterPicturesReady())) {
        Backdrop::LaterPictures pictures = preload_->takeLaterPictures();
        Backdrop::instance()->loadLaterPictures(pictures);
        preload_.reset();
    }
}

void Game::display() {
    loadLaterPictures();
    glPushMatrix();
    {
        tick();
        if (screenState == Title || screenState == Instructions) {
            glClear(GL_COLOR_BUFFER_BIT);
            if (screenState == Title) {
                Backdrop::instance()->drawTitle();
            } else {
                Backdrop::instance()->drawInstructions();
            }
            glutSwapBuffers();
            frameShown = true;
            glPopMatrix();
            return;
        }
        if (started) {
            update();
        }
        Camera::instance()->apply();
        // The view covers every pixel, so the frame needs no clear of its own.
        const Camera* camera = Camera::instance();
        Backdrop::instance()->drawView(screenState == Playing ? Backdrop::PlayView : Backdrop::WonView,
                                       camera->windowWidth(), camera->windowHeight());
        GardenPainter& painter = GardenPainter::instance();
        painter.drawFlowers(FlowerList::instance());
        if (growingFlower) {
            painter.drawFlowerAlone(*growingFlower);
        }
        painter.drawSeeds(SeedList::instance());
        glutSwapBuffers();
        frameShown = true;
    }
    glPopMatrix();
}

bool Game::showsStill() const { return (screenState == Title || screenState == Instructions) && !preload_; }

void Game::pressButton(const ButtonOutcome& outcome, float worldX, float worldY) {
    if (outcome.restart) {
        restart();
    }
    if (outcome.clearBuffers) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    screenState = outcome.nextScreen;
    if (outcome.toHand) {
        handClick(worldX, worldY);
    }
}

void Game::restart() {
    FlowerList::instance().clear();
    SeedList::instance().clear();
    growingFlower.reset();
    // The hand may still hold a seed or a flower that the clears just destroyed.
    resetHand();
    addStartingSeeds();
}
