/*
 * Measures peak memory in a separate process. measure() reruns this program with childFlag, and
 * runChildIfAsked then starts the game, clicks past the title and instructions, plants and grows
 * one seed, prints VmHWM in KiB and exits. The parent converts that line to bytes.
 */
#include "PeakMemoryProbe.h"

#include "ChildRun.h"
#include "GardenBuilder.h"

#include "tests/support/ProcReader.h"

#include "app/Callbacks.h"
#include "app/GameStart.h"
#include "garden/GoalFlower.h"
#include "garden/Seed.h"

#include <GL/freeglut.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace {

const char* const childFlag = "--peak-memory-child";

void frame() {
    glutMainLoopEvent();
    onDisplay();
    glFinish();
}

[[noreturn]] void runChild(int argc, char** argv) {
    startGame(argc, argv);
    frame();  // the title
    onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 400, 300);
    frame();  // the instructions
    onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 400, 300);
    frame();  // play
    Seed* seed = GardenBuilder::laySeed(startingSeeds()[0].traits, 0.0f, 30.0f);
    GardenBuilder::carry(*seed);
    GardenBuilder::moveTo(0.0f);
    GardenBuilder::plant(0.0f);
    frame();
    GardenBuilder::grow(0.0f, 2.0f);
    frame();
    std::printf("%lld\n", ProcReader::statusKiB("VmHWM"));
    std::fflush(stdout);
    // _exit skips static destructors and atexit handlers, so stdout is flushed first to keep the
    // line.
    _exit(0);
}

}  // namespace

bool PeakMemoryProbe::runChildIfAsked(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], childFlag) != 0) {
        return false;
    }
    runChild(argc, argv);
}

long long PeakMemoryProbe::measure() {
    long long kib = 0;
    const std::string line = ChildRun::firstLine(childFlag);
    // A missing, unparsable or non-positive reading gives 0, and 2048 KiB gives 2097152 bytes.
    return std::sscanf(line.c_str(), "%lld", &kib) == 1 && kib > 0 ? kib * 1024 : 0;
}
