#include "ProcessorShare.h"

#include "ChildRun.h"
#include "GardenBuilder.h"

#include "app/Callbacks.h"
#include "app/FrameSchedule.h"
#include "app/Game.h"
#include "app/GameStart.h"
#include "garden/FlowerList.h"
#include "garden/GoalFlower.h"
#include "garden/Hand.h"
#include "garden/Seed.h"
#include "view/Camera.h"

#include <GL/freeglut.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <utility>

namespace {

const char* const childFlag = "--share-child";
constexpr unsigned settleMs = 1500;    // after start-up, before measuring
constexpr unsigned measuredMs = 4000;  // the time measured
constexpr int gardenFlowers = 30;

long framesDrawn = 0;
double processAtStart = 0.0;  // seconds of processor time, all threads
double wallAtStart = 0.0;     // seconds
long framesAtStart = 0;

double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The game's frame and its pacing, as the game registers them.
void pacedDisplay() {
    ++framesDrawn;
    onDisplay();
}

// The frame alone, asked for again at once by the idle callback.
void unpacedDisplay() {
    ++framesDrawn;
    Game::instance()->display();
}

void unpacedIdle() { glutPostRedisplay(); }

void startMeasuring(int) {
    processAtStart = processSeconds();
    wallAtStart = wallSeconds();
    framesAtStart = framesDrawn;
}

[[noreturn]] void report(int) {
    std::printf("%.6f %.6f %ld %.3f\n", processSeconds() - processAtStart, wallSeconds() - wallAtStart,
                framesDrawn - framesAtStart, 1000.0 / FrameSchedule::instance()->pacer().periodMs());
    std::fflush(stdout);
    _exit(0);
}

// Into play, and 30 flowers planted and grown from seeds laid on the ground;
// the pointer then rests over empty sky.
void growGarden() {
    onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 400, 300);  // to the instructions
    onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 400, 300);  // into play
    for (int index = 0; static_cast<int>(FlowerList::instance().flowers().size()) < gardenFlowers; ++index) {
        const float x = -44.0f + 88.0f * static_cast<float>((index * 37) % 100) / 99.0f;
        Seed* seed = GardenBuilder::laySeed(startingSeeds()[index % startingSeedCount].traits, x, 30.0f);
        GardenBuilder::carry(*seed);
        GardenBuilder::moveTo(x);
        GardenBuilder::plant(x);
        GardenBuilder::grow(x, 1.5f + static_cast<float>(index % 3));
    }
    handMotion(0.0f, 40.0f);
}

// Asks for a 4:3 window `width` pixels wide until it has one: the window's
// first reshape asks for the size it was opened with.
void askWidth(int width) {
    if (Camera::instance()->windowWidth() != width) {
        glutReshapeWindow(width, Camera::fourThreeHeight(width));
        glutTimerFunc(100, askWidth, width);
    }
}

[[noreturn]] void runChild(int argc, char** argv, ProcessorShare::Screen screen, bool paced, int width) {
    startGame(argc, argv);
    if (paced) {
        glutDisplayFunc(pacedDisplay);
    } else {
        glutDisplayFunc(unpacedDisplay);
        glutWindowStatusFunc(nullptr);
        glutIdleFunc(unpacedIdle);
    }
    if (screen == ProcessorShare::Garden) {
        growGarden();
    }
    glutTimerFunc(100, askWidth, width);
    glutTimerFunc(settleMs, startMeasuring, 0);
    glutTimerFunc(settleMs + measuredMs, report, 0);
    glutMainLoop();
    _exit(1);
}

}  // namespace

bool ProcessorShare::runChildIfAsked(int argc, char** argv) {
    if (argc < 5 || std::strcmp(argv[1], childFlag) != 0) {
        return false;
    }
    runChild(argc, argv, std::strcmp(argv[2], "garden") == 0 ? Garden : Title, std::strcmp(argv[3], "paced") == 0,
             std::atoi(argv[4]));
}

ProcessorShare::Figures ProcessorShare::measure(Screen screen, bool paced, int width) {
    const std::string arguments = std::string(childFlag) + (screen == Garden ? " garden" : " title") +
                                  (paced ? " paced" : " unpaced") + " " + std::to_string(width);
    double processTime = 0.0;  // seconds
    double wallTime = 0.0;     // seconds
    long frames = 0;
    double refreshHz = 0.0;
    Figures figures;
    const std::string line = ChildRun::firstLine(arguments);
    if (std::sscanf(line.c_str(), "%lf %lf %ld %lf", &processTime, &wallTime, &frames, &refreshHz) == 4 &&
        wallTime > 0.0) {
        figures.measured = true;
        figures.refreshHz = refreshHz;
        figures.share = 100.0 * processTime / wallTime;
        figures.framesPerSecond = double(frames) / wallTime;
        figures.msPerFrame = frames > 0 ? 1000.0 * processTime / double(frames) : 0.0;
    }
    return figures;
}
