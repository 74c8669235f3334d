#include "StartUpProbe.h"

#include "ChildRun.h"
#include "FrameSamples.h"
#include "app/Callbacks.h"
#include "app/GameStart.h"
#include "app/GameWindow.h"
#include "app/StartUpPreload.h"
#include "app/SwapInterval.h"

#include <GL/freeglut.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace {

const char* const childFlag = "--start-up-child";

StartUpProbe::Clock::time_point entry{};  // when the child's main() began
double startUpCallMs = 0.0;               // milliseconds, the game child's Game::startUp

double msSince(StartUpProbe::Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(StartUpProbe::Clock::now() - from).count();
}

// Prints the child's two figures and leaves at once: nothing after the first
// frame belongs to start-up.
[[noreturn]] void report(double startUpMs) {
    glFinish();
    const double firstFrameMs = msSince(entry);
    std::printf("%.3f %.3f\n", startUpMs, firstFrameMs);
    std::fflush(stdout);
    _exit(0);
}

void bareDisplay() {
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
    report(0.0);
}

void gameDisplay() {
    onDisplay();
    report(startUpCallMs);
}

// The window exactly as the game's entry opens it, swap interval 0.
void openWindow(int argc, char** argv) {
    GameWindow::open(argc, argv);
    SwapInterval::request(0);
}

[[noreturn]] void runBare(int argc, char** argv) {
    openWindow(argc, argv);
    glutDisplayFunc(bareDisplay);
    glutMainLoop();
    _exit(1);
}

bool holdForAllPictures = false;                 // the game child waits for every picture first
StartUpProbe::Clock::time_point startUpBegan{};  // when the game child's Game::startUp began

// Right before Game::startUp: as before the title came first, the window may
// wait for every picture; then the start-up call is timed.
void beforeGameStartUp(StartUpPreload& preload) {
    while (holdForAllPictures && !preload.laterPicturesReady()) {
        usleep(500);
    }
    startUpBegan = StartUpProbe::Clock::now();
}

[[noreturn]] void runGame(int argc, char** argv, bool allPicturesFirst) {
    holdForAllPictures = allPicturesFirst;
    startGame(argc, argv, 0, beforeGameStartUp);
    startUpCallMs = msSince(startUpBegan);
    glutDisplayFunc(gameDisplay);  // the game's frame, timed
    glutMainLoop();
    _exit(1);
}

// One child's figures; false when it did not report.
bool runChild(const char* kind, double& startUpMs, double& firstFrameMs) {
    const std::string line = ChildRun::firstLine(std::string(childFlag) + " " + kind);
    return std::sscanf(line.c_str(), "%lf %lf", &startUpMs, &firstFrameMs) == 2;
}

}  // namespace

bool StartUpProbe::runChildIfAsked(int argc, char** argv, Clock::time_point mainEntry) {
    if (argc < 3 || std::strcmp(argv[1], childFlag) != 0) {
        return false;
    }
    entry = mainEntry;
    if (std::strcmp(argv[2], "bare") == 0) {
        runBare(argc, argv);
    }
    runGame(argc, argv, std::strcmp(argv[2], "all-pictures") == 0);
}

StartUpProbe::Times StartUpProbe::measure(int runs, bool allPicturesFirst) {
    FrameSamples bare;
    FrameSamples startUpCall;
    FrameSamples gameFrame;
    FrameSamples allPicturesFrame;
    for (int run = 0; run < runs; ++run) {
        double startUpMs = 0.0;
        double firstFrameMs = 0.0;
        if (runChild("bare", startUpMs, firstFrameMs)) {
            bare.add(firstFrameMs);
        }
        if (runChild("game", startUpMs, firstFrameMs)) {
            startUpCall.add(startUpMs);
            gameFrame.add(firstFrameMs);
        }
        if (allPicturesFirst && runChild("all-pictures", startUpMs, firstFrameMs)) {
            allPicturesFrame.add(firstFrameMs);
        }
    }
    Times times;
    times.bareFirstFrame = bare.median();
    times.gameStartUpCall = startUpCall.median();
    times.gameFirstFrame = gameFrame.median();
    times.allPicturesFirstFrame = allPicturesFirst ? allPicturesFrame.median() : 0.0;
    return times;
}
