// Measures the game's smoothness and whether it grows: start-up (also with
// screen-sized pictures and with every picture a decompression bomb), the
// processor share of the running game, play frames with many flowers, the
// planting frame, peak memory, and memory and GL objects across a long
// session. Prints one table, each figure beside a floor from the same run.
//
// Run on an X display (tests/support/with-display.sh); the working directory
// becomes the assets folder (the source tree's, or the one given as the only
// argument).
#include "DrawCounter.h"
#include "FrameSamples.h"
#include "GardenBuilder.h"
#include "PeakMemoryProbe.h"
#include "PictureFolder.h"
#include "ProcessorShare.h"
#include "StartUpProbe.h"

#include "tests/support/GlCensus.h"
#include "tests/support/ProcReader.h"
#include "tests/support/ResidentMemory.h"

#include "app/Backdrop.h"
#include "app/Callbacks.h"
#include "app/FrameSchedule.h"
#include "app/Game.h"
#include "app/GameStart.h"
#include "app/ScreenState.h"
#include "draw/OrganAtlas.h"
#include "draw/OrganLayout.h"
#include "garden/Flower.h"
#include "garden/FlowerList.h"
#include "garden/GoalFlower.h"
#include "garden/Hand.h"
#include "garden/SeedList.h"
#include "view/Camera.h"

#include <GL/freeglut.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int startUpRuns = 9;          // child processes of each kind
constexpr int bombStartUpRuns = 3;      // the same with every picture a bomb
constexpr int warmUpFrames = 30;        // frames drawn and not counted after each change
constexpr int sampledFrames = 300;      // frames of each kind per flower count
constexpr int sessionCycles = 1000;     // plantings (and breedings) in the long session
constexpr int earlyCycles = 10;         // the session's first census
constexpr int cyclesPerGame = 10;       // a restart after this many plantings keeps the garden small
constexpr double frameBudgetMs = 16.7;  // one frame at 60 Hz
constexpr double mebibyte = 1024.0 * 1024.0;
constexpr double kibibyte = 1024.0;
// What the game aims for: a frame's median at most this many times the bare
// frame's (cleared and swapped) at the same size, the heap kept per flower
// drawn, and start-up at most this many times a bare window's.
constexpr double mostBackgroundRatio = 2.0;
constexpr double most30FlowersRatio = 3.0;
constexpr double most100FlowersRatio = 6.0;
constexpr double mostHeapPerFlowerKiB = 64.0;
constexpr double mostStartUpRatio = 1.5;
// The title with screen-sized pictures over the first frame that waits for
// all four; the share of a core on the still title; the garden's share
// beyond its frame cost at the refresh rate; peak memory with every picture
// a bomb.
constexpr double mostScreenSizedStartUpRatio = 0.5;
constexpr double mostTitleSharePercent = 10.0;
// The share of one core a paced 30-flower garden may take, by window width.
constexpr int smallWidth = 800;   // pixels, 800 x 600
constexpr int largeWidth = 1600;  // pixels, 1600 x 1200
constexpr double mostGardenShareSmallPercent = 30.0;
constexpr double mostGardenShareLargePercent = 100.0;
constexpr double mostBombPeakMiB = 400.0;
constexpr unsigned bombSide = 4096;  // texels, the largest picture taken

double msSince(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// One whole game frame, finished before the clock stops.
double gameFrame() {
    const Clock::time_point start = Clock::now();
    onDisplay();
    glFinish();
    return msSince(start);
}

// A play frame with no garden: the same matrix set-up, the background view
// as the game draws it (from its copy), the swap.
double backgroundFrame() {
    const Clock::time_point start = Clock::now();
    glPushMatrix();
    {
        Camera::instance()->apply();
        const Camera* camera = Camera::instance();
        Backdrop::instance()->drawView(Backdrop::PlayView, camera->windowWidth(), camera->windowHeight());
        glutSwapBuffers();
    }
    glPopMatrix();
    glFinish();
    return msSince(start);
}

// The floor of every frame: the window cleared and swapped.
double bareFrame() {
    const Clock::time_point start = Clock::now();
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
    glFinish();
    return msSince(start);
}

void nothingToDisplay() {}

// What one query counts over one frame: GL_SAMPLES_PASSED gives the fragments
// written, GL_FRAGMENT_SHADER_INVOCATIONS_ARB those shaded (written or thrown
// away by the alpha test). -1 without the query.
long long countOverFrame(GLenum target, double (*drawFrame)()) {
    using GenQueries = void (*)(GLsizei, GLuint*);
    using QueryOp = void (*)(GLenum, GLuint);
    using EndQuery = void (*)(GLenum);
    using QueryResult = void (*)(GLuint, GLenum, GLuint*);
    const auto gen = reinterpret_cast<GenQueries>(glutGetProcAddress("glGenQueries"));
    const auto begin = reinterpret_cast<QueryOp>(glutGetProcAddress("glBeginQuery"));
    const auto end = reinterpret_cast<EndQuery>(glutGetProcAddress("glEndQuery"));
    const auto result = reinterpret_cast<QueryResult>(glutGetProcAddress("glGetQueryObjectuiv"));
    const auto remove = reinterpret_cast<GenQueries>(glutGetProcAddress("glDeleteQueries"));
    if (gen == nullptr || begin == nullptr || end == nullptr || result == nullptr || remove == nullptr) {
        return -1;
    }
    constexpr GLenum queryResult = 0x8866;  // GL_QUERY_RESULT
    GLuint query = 0;
    gen(1, &query);
    begin(target, query);
    drawFrame();
    end(target);
    GLuint fragments = 0;
    result(query, queryResult, &fragments);
    remove(1, &query);
    return static_cast<long long>(fragments);
}

constexpr GLenum samplesPassed = 0x8914;    // GL_SAMPLES_PASSED
constexpr GLenum fragmentsShaded = 0x82F4;  // GL_FRAGMENT_SHADER_INVOCATIONS_ARB

bool hasExtension(const char* name) {
    const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return all != nullptr && std::strstr(all, name) != nullptr;
}

// The draws, triangles and vertices the game hands to OpenGL in one play frame.
DrawCounter::Counts drawsInFrame() {
    DrawCounter::start();
    gameFrame();
    return DrawCounter::stop();
}

// What the same garden came to as separate triangles, each of its own three
// vertices, with a quad for every stem piece and joint and every organ
// placed (as the batch drew it before).
DrawCounter::Counts separateTriangles() {
    DrawCounter::Counts counts;
    std::vector<OrganLayout::Placement> organs;
    for (const auto& flower : FlowerList::instance().flowers()) {
        const long long pieces = flower->stem.segmentCount();
        organs.clear();
        OrganLayout::append(*flower, organs);
        counts.triangles += 2 * (2 * pieces - 1);
        for (const OrganLayout::Placement& organ : organs) {
            const OrganPicture* picture = organPicture(organ.kind, organ.shape);
            counts.triangles += picture != nullptr && picture->shows() ? 2 : 0;
        }
    }
    counts.vertices = 3 * counts.triangles;
    return counts;
}

// Asks for a 4:3 window `width` pixels wide and lets GLUT handle the
// reshapes until it has one (a few seconds at most).
void resizeWindow(int width) {
    for (int i = 0; i < 3000 && Camera::instance()->windowWidth() != width; ++i) {
        if (i % 100 == 0) {
            glutReshapeWindow(width, Camera::fourThreeHeight(width));
        }
        glutMainLoopEvent();
        usleep(1000);
    }
}

// Lets GLUT handle what the window system sent (map, reshape), outside any timing.
void pumpEvents() { glutMainLoopEvent(); }

struct FrameRow {
    int flowers = 0;
    int width = 0;  // pixels, the window 4:3
    FrameSamples play;
    FrameSamples background;
    FrameSamples bare;
    long long playFragments = 0;        // written by one play frame
    long long backgroundFragments = 0;  // written by one background-only frame
    long long playShaded = 0;           // fragments shaded by one play frame; -1 unknown
    DrawCounter::Counts sent;           // handed to OpenGL by one play frame
    DrawCounter::Counts separate;       // the same garden as separate triangles
    long long heapInUse = 0;            // bytes, after the frames
};

// Play frames, background-only frames and bare frames at one window size,
// taken in turn so that a change in the machine's load falls on all alike.
FrameRow measureFrames(int flowers, int width) {
    resizeWindow(width);
    FrameRow row;
    row.flowers = flowers;
    row.width = Camera::instance()->windowWidth();
    for (int i = 0; i < warmUpFrames; ++i) {
        pumpEvents();
        gameFrame();
        backgroundFrame();
        bareFrame();
    }
    for (int i = 0; i < sampledFrames; ++i) {
        pumpEvents();
        row.play.add(gameFrame());
        row.background.add(backgroundFrame());
        row.bare.add(bareFrame());
    }
    row.playFragments = countOverFrame(samplesPassed, gameFrame);
    row.backgroundFragments = countOverFrame(samplesPassed, backgroundFrame);
    row.playShaded = hasExtension("GL_ARB_pipeline_statistics_query") ? countOverFrame(fragmentsShaded, gameFrame) : -1;
    row.sent = drawsInFrame();
    row.separate = separateTriangles();
    row.heapInUse = heapInUseBytes();
    return row;
}

// The traits of the starting seeds in turn: none of them is the goal, so a
// garden built from them never ends the game.
Traits seedTraits(int index) { return startingSeeds()[index % startingSeedCount].traits; }

// Plants flowers until the garden holds `target`, each from a seed laid on the
// ground, carried and planted; the planting frames are kept.
void growGardenTo(int target, FrameSamples& plantingFrames, int& shortestStem) {
    FlowerList& flowers = FlowerList::instance();
    while (static_cast<int>(flowers.flowers().size()) < target) {
        const int index = static_cast<int>(flowers.flowers().size());
        // Spread over the dome's width in an order that mixes neighbours.
        const float x = -44.0f + 88.0f * static_cast<float>((index * 37) % 100) / 99.0f;
        Seed* seed = GardenBuilder::laySeed(seedTraits(index), x, 30.0f);
        GardenBuilder::carry(*seed);
        GardenBuilder::moveTo(x);
        pumpEvents();
        const Clock::time_point start = Clock::now();
        GardenBuilder::plant(x);
        onDisplay();
        glFinish();
        plantingFrames.add(msSince(start));
        const int segments = GardenBuilder::grow(x, 1.5f + static_cast<float>(index % 3));
        if (segments < shortestStem) {
            shortestStem = segments;
        }
        gameFrame();
    }
}

struct Checkpoint {
    long long resident = 0;  // bytes
    GlCensus census;
};

Checkpoint checkpoint() {
    Checkpoint point;
    point.census = GlCensus::take();
    point.resident = residentBytes();
    return point;
}

struct Session {
    FrameSamples planting;  // the frame of each planting, event included
    FrameSamples click;     // the planting press alone: the reset reading nine files
    FrameSamples ordinary;  // the other frames of the same cycles
    Checkpoint early;       // after earlyCycles
    Checkpoint late;        // after all cycles
    int breedings = 0;
    int wins = 0;
};

// One planting, the stem grown, and a breeding whenever two flowers stand:
// a seed from the ground (starting or bred) becomes a flower, two flowers give
// a new seed. The garden starts again every cyclesPerGame plantings, as a
// finished game would; the checkpoints fall right after such a restart.
Session runSession() {
    Session session;
    FlowerList& flowers = FlowerList::instance();
    SeedList& seeds = SeedList::instance();
    Game::instance()->restart();
    for (int cycle = 1; cycle <= sessionCycles; ++cycle) {
        if (seeds.seeds().empty()) {
            GardenBuilder::laySeed(seedTraits(cycle), 0.0f, 10.0f);
        }
        const Seed& seed = *seeds.seeds().front();
        const float x = -40.0f + 9.0f * static_cast<float>(flowers.flowers().size() % 10);
        GardenBuilder::carry(seed);
        GardenBuilder::moveTo(x);
        pumpEvents();
        const Clock::time_point start = Clock::now();
        GardenBuilder::plant(x);
        session.click.add(msSince(start));
        onDisplay();
        glFinish();
        session.planting.add(msSince(start));
        GardenBuilder::grow(x, 2.0f);
        session.ordinary.add(gameFrame());
        if (flowers.flowers().size() >= 2) {
            GardenBuilder::breed(*flowers.flowers()[0], *flowers.flowers()[1]);
            ++session.breedings;
            session.ordinary.add(gameFrame());
        }
        if (screenState == Won) {
            // The breeding found the goal: a press starts a new game.
            ++session.wins;
            onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 400, 300);
            onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 400, 300);
        }
        if (cycle % cyclesPerGame == 0) {
            Game::instance()->restart();
            gameFrame();
            if (cycle == earlyCycles) {
                session.early = checkpoint();
            }
            if (cycle == sessionCycles) {
                session.late = checkpoint();
            }
        }
    }
    return session;
}

// The processor's model name from /proc/cpuinfo, or "unknown".
std::string processorName() {
    const std::string name = ProcReader::field("/proc/cpuinfo", "model name");
    return name.empty() ? "unknown" : name;
}

std::string loadAverage() {
    std::ifstream file("/proc/loadavg");
    double one = 0.0;
    double five = 0.0;
    double fifteen = 0.0;
    file >> one >> five >> fifteen;
    char text[64] = {};
    std::snprintf(text, sizeof(text), "%.2f %.2f %.2f", one, five, fifteen);
    return text;
}

// Width x height from a PNG's header, or "missing".
std::string pictureSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof(header))) {
        return "missing";
    }
    auto word = [&](int at) {
        return (unsigned(header[at]) << 24) | (unsigned(header[at + 1]) << 16) | (unsigned(header[at + 2]) << 8) |
               unsigned(header[at + 3]);
    };
    return std::to_string(word(16)) + "x" + std::to_string(word(20));
}

const char* verdict(bool met) { return met ? "yes" : "**no**"; }

// One frame kind's median beside the bare frame's from the same run of frames.
void printFrameRow(const char* what, const FrameSamples& frames, const FrameRow& row, double mostRatio) {
    const double ratio = frames.median() / row.bare.median();
    std::printf(
        "| %s, %dx%d, median (99th percentile) | %.2f ms (%.2f) | bare frame, cleared and swapped, median (99th "
        "percentile) | %.2f ms (%.2f) | %.2fx | <= %.0fx | %s |\n",
        what, row.width, Camera::fourThreeHeight(row.width), frames.median(), frames.percentile(99.0),
        row.bare.median(), row.bare.percentile(99.0), ratio, mostRatio, verdict(ratio <= mostRatio));
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point mainEntry = Clock::now();
    if (StartUpProbe::runChildIfAsked(argc, argv, mainEntry) || ProcessorShare::runChildIfAsked(argc, argv) ||
        PeakMemoryProbe::runChildIfAsked(argc, argv)) {
        return 0;
    }
    const std::string assets = argc > 1 ? argv[1] : BLOOMCROSS_SOURCE_DIR "/assets";
    if (chdir(assets.c_str()) != 0) {
        std::fprintf(stderr, "bloomcross_bench: can't enter %s\n", assets.c_str());
        return 1;
    }
    // No sound card in a benchmark run: the mixer runs, silently.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string loadBefore = loadAverage();

    const StartUpProbe::Times startUp = StartUpProbe::measure(startUpRuns, false);

    // Start-up with a 1920 x 1080 title and a 3840 x 2160 background, the
    // first frame waiting for the title alone and, as before, for all four.
    StartUpProbe::Times screenSized;
    {
        PictureFolder folder(std::filesystem::current_path().string());
        if (folder.ready() && folder.writeScreenPicture("titlescreen.png", 1920, 1080) &&
            folder.writeScreenPicture("background.png", 3840, 2160) && chdir(folder.path().c_str()) == 0) {
            screenSized = StartUpProbe::measure(startUpRuns, true);
        }
        if (chdir(assets.c_str()) != 0) {
            return 1;
        }
    }
    // Start-up and a planting with all sixteen pictures 4096 x 4096 bombs.
    StartUpProbe::Times bombs;
    long long bombPeak = 0;  // bytes
    {
        PictureFolder folder(std::filesystem::current_path().string());
        if (folder.ready() && folder.writeEveryPictureAsBomb(bombSide, bombSide) && chdir(folder.path().c_str()) == 0) {
            bombs = StartUpProbe::measure(bombStartUpRuns, false);
            bombPeak = PeakMemoryProbe::measure();
        }
        if (chdir(assets.c_str()) != 0) {
            return 1;
        }
    }
    // The share of a core, paced and as before, taken in turn.
    const ProcessorShare::Figures titleUnpaced = ProcessorShare::measure(ProcessorShare::Title, false, smallWidth);
    const ProcessorShare::Figures titlePaced = ProcessorShare::measure(ProcessorShare::Title, true, smallWidth);
    struct GardenShare {
        int width;  // pixels
        double mostPercent;
        ProcessorShare::Figures unpaced;
        ProcessorShare::Figures paced;
    };
    GardenShare gardenShares[] = {{smallWidth, mostGardenShareSmallPercent, {}, {}},
                                  {largeWidth, mostGardenShareLargePercent, {}, {}}};
    for (GardenShare& garden : gardenShares) {
        garden.unpaced = ProcessorShare::measure(ProcessorShare::Garden, false, garden.width);
        garden.paced = ProcessorShare::measure(ProcessorShare::Garden, true, garden.width);
    }

    int glutArgc = 1;
    startGame(glutArgc, argv, 0);
    // Frames are drawn and timed here, one by one, between pumped events.
    glutDisplayFunc(nothingToDisplay);
    const bool swapControlled = FrameSchedule::instance()->pacer().swapControlled();
    for (int i = 0; i < 100 && Camera::instance()->windowWidth() != 800; ++i) {
        pumpEvents();
    }
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));

    gameFrame();                                     // the title
    onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 400, 300);  // to the instructions
    gameFrame();
    onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 400, 300);  // into play
    handMotion(0.0f, 40.0f);                         // the pointer rests over empty sky

    FrameSamples buildPlantings;
    int shortestStem = 1 << 30;
    // The heap's floor with no flower drawn, then each garden at both sizes.
    for (int i = 0; i < warmUpFrames; ++i) {
        pumpEvents();
        gameFrame();
    }
    const long long heapNoFlowers = heapInUseBytes();
    // The small window's gardens first, so its heap figures come before the
    // driver has drawn in the large one; the garden is planted again for it.
    std::vector<FrameRow> rows;
    for (int width : {smallWidth, largeWidth}) {
        Game::instance()->restart();
        for (int flowers : {30, 100}) {
            growGardenTo(flowers, buildPlantings, shortestStem);
            handMotion(0.0f, 40.0f);
            rows.push_back(measureFrames(flowers, width));
        }
    }
    resizeWindow(smallWidth);

    // The heap once the garden is gone again: a restart, a few frames.
    Game::instance()->restart();
    for (int i = 0; i < warmUpFrames; ++i) {
        pumpEvents();
        gameFrame();
    }
    const long long heapAfterRestart = heapInUseBytes();

    const Session session = runSession();
    const std::string loadAfter = loadAverage();

    const double startUpRatio = startUp.gameFirstFrame / startUp.bareFirstFrame;
    const long long growth = session.late.resident - session.early.resident;

    std::printf("| Measure | Figure | Floor | Floor figure | Ratio | Target | Met |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    std::printf("| Game::startUp | %.1f ms | - | - | - | - | - |\n", startUp.gameStartUpCall);
    std::printf(
        "| Start-up to first title frame | %.1f ms | bare GLUT window, first cleared and swapped frame | %.1f ms | "
        "%.2fx | <= %.1fx | %s |\n",
        startUp.gameFirstFrame, startUp.bareFirstFrame, startUpRatio, mostStartUpRatio,
        verdict(startUpRatio <= mostStartUpRatio));
    const double screenSizedRatio = screenSized.gameFirstFrame / screenSized.allPicturesFirstFrame;
    std::printf(
        "| Start-up to first title frame, 1920x1080 title, 3840x2160 background | %.1f ms | the same, first frame "
        "after all four pictures (as before) | %.1f ms | %.2fx | <= %.1fx | %s |\n",
        screenSized.gameFirstFrame, screenSized.allPicturesFirstFrame, screenSizedRatio, mostScreenSizedStartUpRatio,
        verdict(screenSizedRatio <= mostScreenSizedStartUpRatio));
    std::printf(
        "| Start-up to first title frame, all 16 pictures 4096x4096 bombs | %.1f ms | bare GLUT window | %.1f ms | "
        "%.2fx | - | - |\n",
        bombs.gameFirstFrame, bombs.bareFirstFrame, bombs.gameFirstFrame / bombs.bareFirstFrame);
    std::printf(
        "| Peak resident memory to a planting, all 16 pictures 4096x4096 bombs | %.1f MiB | - | - | - | < %.0f MiB | "
        "%s |\n",
        bombPeak / mebibyte, mostBombPeakMiB, verdict(bombPeak > 0 && bombPeak / mebibyte < mostBombPeakMiB));
    std::printf(
        "| Processor share on the title, paced | %.1f%% of a core, %.0f frames/s | drawn one after another (as before) "
        "| %.1f%%, %.0f frames/s | %.2fx | <= %.0f%% | %s |\n",
        titlePaced.share, titlePaced.framesPerSecond, titleUnpaced.share, titleUnpaced.framesPerSecond,
        titlePaced.share / titleUnpaced.share, mostTitleSharePercent,
        verdict(titlePaced.measured && titlePaced.share <= mostTitleSharePercent));
    for (const GardenShare& garden : gardenShares) {
        std::printf(
            "| Processor share, 30 flowers, %dx%d, paced | %.1f%% of a core, %.0f frames/s | drawn one after another | "
            "%.1f%%, %.0f frames/s, %.2f ms a frame | %.2fx | <= %.0f%% | %s |\n",
            garden.width, Camera::fourThreeHeight(garden.width), garden.paced.share, garden.paced.framesPerSecond,
            garden.unpaced.share, garden.unpaced.framesPerSecond, garden.unpaced.msPerFrame,
            garden.paced.share / garden.unpaced.share, garden.mostPercent,
            verdict(garden.paced.measured && garden.paced.share <= garden.mostPercent));
    }
    for (int width : {smallWidth, largeWidth}) {
        for (const FrameRow& row : rows) {
            if (row.width == width && row.flowers == 30) {
                printFrameRow("Background only", row.background, row, mostBackgroundRatio);
            }
        }
        for (const FrameRow& row : rows) {
            if (row.width == width) {
                const std::string what = "Play frame, " + std::to_string(row.flowers) + " flowers";
                printFrameRow(what.c_str(), row.play, row,
                              row.flowers == 100 ? most100FlowersRatio : most30FlowersRatio);
            }
        }
    }
    // The heap and the triangles of 100 flowers in the window the heap's
    // floor was taken in.
    const FrameRow& most = rows[1];
    const double flowersDrawn = static_cast<double>(most.flowers);
    const double heapPerFlowerKiB = static_cast<double>(most.heapInUse - heapNoFlowers) / flowersDrawn / kibibyte;
    std::printf(
        "| Triangles per play frame, %d flowers | %lld | the same garden as separate triangles (as before) | %lld | "
        "%.2fx | - | - |\n",
        most.flowers, most.sent.triangles, most.separate.triangles,
        static_cast<double>(most.sent.triangles) / static_cast<double>(most.separate.triangles));
    std::printf(
        "| Vertices per play frame, %d flowers | %lld | the same, three to a triangle (as before) | %lld | %.2fx | - | "
        "- |\n",
        most.flowers, most.sent.vertices, most.separate.vertices,
        static_cast<double>(most.sent.vertices) / static_cast<double>(most.separate.vertices));
    std::printf("| Draws per play frame, %d flowers | %lld | - | - | - | - | - |\n", most.flowers, most.sent.draws);
    std::printf(
        "| Heap in use, %d flowers drawn | %.2f MiB | 0 flowers drawn | %.2f MiB | %.1f KiB per flower | <= %.0f KiB "
        "per flower | %s |\n",
        most.flowers, most.heapInUse / mebibyte, heapNoFlowers / mebibyte, heapPerFlowerKiB, mostHeapPerFlowerKiB,
        verdict(heapPerFlowerKiB <= mostHeapPerFlowerKiB));
    std::printf(
        "| Heap in use after the restart that clears them | %.2f MiB | 0 flowers drawn | %.2f MiB | %+.0f KiB | - | - "
        "|\n",
        heapAfterRestart / mebibyte, heapNoFlowers / mebibyte,
        static_cast<double>(heapAfterRestart - heapNoFlowers) / kibibyte);
    std::printf(
        "| Planting frame, median | %.2f ms | ordinary frame of the same games, median | %.2f ms | %.2fx | - | - |\n",
        session.planting.median(), session.ordinary.median(), session.planting.median() / session.ordinary.median());
    std::printf(
        "| Planting frame, longest of %d | %.2f ms | ordinary frame, longest of %d | %.2f ms | %.2fx | <= %.1f ms | %s "
        "|\n",
        session.planting.count(), session.planting.largest(), session.ordinary.count(), session.ordinary.largest(),
        session.planting.largest() / session.ordinary.largest(), frameBudgetMs,
        verdict(session.planting.largest() <= frameBudgetMs));
    std::printf(
        "| Planting frame, 99th percentile | %.2f ms | ordinary frame, 99th percentile | %.2f ms | %.2fx | - | - |\n",
        session.planting.percentile(99.0), session.ordinary.percentile(99.0),
        session.planting.percentile(99.0) / session.ordinary.percentile(99.0));
    std::printf("| Planting frames over %.1f ms | %d of %d | ordinary frames over %.1f ms | %d of %d | - | - | - |\n",
                frameBudgetMs, session.planting.countAbove(frameBudgetMs), session.planting.count(), frameBudgetMs,
                session.ordinary.countAbove(frameBudgetMs), session.ordinary.count());
    std::printf("| Planting press alone (nine files read), median | %.2f ms | - | - | - | - | - |\n",
                session.click.median());
    std::printf(
        "| Resident memory after %d plantings | %.2f MiB | after %d plantings | %.2f MiB | %+.0f KiB | growth < 1 MiB "
        "| %s |\n",
        sessionCycles, session.late.resident / mebibyte, earlyCycles, session.early.resident / mebibyte,
        growth / 1024.0, verdict(growth < static_cast<long long>(mebibyte)));
    std::printf("| Live GL textures after %d plantings | %d | after %d plantings | %d | %+d | constant | %s |\n",
                sessionCycles, session.late.census.textures, earlyCycles, session.early.census.textures,
                session.late.census.textures - session.early.census.textures,
                verdict(session.late.census.textures == session.early.census.textures));
    std::printf("| Live GL display lists after %d plantings | %d | after %d plantings | %d | %+d | constant | %s |\n",
                sessionCycles, session.late.census.lists, earlyCycles, session.early.census.lists,
                session.late.census.lists - session.early.census.lists,
                verdict(session.late.census.lists == session.early.census.lists));

    std::printf("\nMachine: %s, %ld cores; renderer %s; swap interval 0 %s; LP_NUM_THREADS %s.\n",
                processorName().c_str(), sysconf(_SC_NPROCESSORS_ONLN), renderer.c_str(),
                swapControlled ? "set" : "(no swap control offered)",
                std::getenv("LP_NUM_THREADS") != nullptr ? std::getenv("LP_NUM_THREADS") : "unset");
    std::printf("Load average before %s, after %s. Start-up: median of %d fresh processes each, timed from main().\n",
                loadBefore.c_str(), loadAfter.c_str(), startUpRuns);
    std::printf(
        "Frames: %d of each kind per size and garden, play, background-only and bare taken in turn; stems of %d or "
        "more segments.\n",
        sampledFrames, shortestStem);
    std::printf(
        "Session: %d plantings, %d breedings, %d won games, a restart every %d plantings; "
        "planting frames while the garden grew to 100 flowers: median %.2f ms, longest %.2f ms.\n",
        session.planting.count(), session.breedings, session.wins, cyclesPerGame, buildPlantings.median(),
        buildPlantings.largest());
    std::printf("Fragments written per frame (occlusion query; a copied view is no fragment):");
    for (const FrameRow& row : rows) {
        std::printf("%s %dx%d background only %lld, %d flowers %lld", &row == &rows.front() ? "" : ";", row.width,
                    Camera::fourThreeHeight(row.width), row.backgroundFragments, row.flowers, row.playFragments);
    }
    std::printf(".\n");
    std::printf("Fragments shaded per frame (pipeline statistics query):");
    for (const FrameRow& row : rows) {
        std::printf("%s %dx%d %d flowers %lld", &row == &rows.front() ? "" : ";", row.width,
                    Camera::fourThreeHeight(row.width), row.flowers, row.playShaded);
    }
    std::printf(".\n");
    std::printf("Pictures: background %s, petal %s, leaf %s, pistil %s, seed %s.\n",
                pictureSize("images/background.png").c_str(), pictureSize("images/petal.png").c_str(),
                pictureSize("images/leaf.png").c_str(), pictureSize("images/pistil.png").c_str(),
                pictureSize("images/seed.png").c_str());
    return 0;
}
