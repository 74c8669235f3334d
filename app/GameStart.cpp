/*
 * Runs start-up in a fixed order. The preload is made before the window, then come the callbacks,
 * the swap interval and the schedule, then the optional hook, and last Game::startUp.
 */
#include "app/GameStart.h"

#include "app/FrameSchedule.h"
#include "app/Game.h"
#include "app/GameWindow.h"
#include "app/StartUpPreload.h"
#include "app/SwapInterval.h"

#include <memory>
#include <utility>

void startGame(int& argc, char** argv, int swapInterval, void (*beforeGameStartUp)(StartUpPreload& preload)) {
    auto preload = std::make_unique<StartUpPreload>();
    GameWindow::open(argc, argv);
    GameWindow::registerCallbacks();
    // The refresh rate is read from the current GLX display and drawable, so this must follow
    // open.
    FrameSchedule::instance()->start(SwapInterval::request(swapInterval));
    if (beforeGameStartUp != nullptr) {
        beforeGameStartUp(*preload);
    }
    Game::instance()->startUp(std::move(preload));
}
