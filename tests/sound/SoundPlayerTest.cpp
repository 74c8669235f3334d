/*
 * Tests the sound player by running each scenario in a forked child process with its own SDL audio
 * driver settings. The parent then checks what the child returned, what it printed, and, with the
 * disk driver, the raw mix it wrote to mix.raw. The capture is read as little-endian 16-bit
 * stereo, cut into 10 ms windows, and each window is marked loud or quiet; runs of loud windows,
 * sign changes and channel ordering then stand for length, pitch and overlap. The helpers marked
 * for the child touch SDL and mixer state and belong only inside a scenario lambda; the capture
 * readers run in the parent after the child has exited.
 */
#include "sound/SoundPlayer.h"

#include "SoundFixtures.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// letMixerRun turns seconds into bytes with this rate, and the frequency checks turn seconds into
// frames with it; TheMixerRunsAt44100Hz checks that the mixer really opens at this rate.
constexpr int captureRate = 44100;            // frames per second the mixer writes
// Two channels of two bytes each; readCapture decodes each byte pair little-endian.
constexpr std::size_t captureFrameBytes = 4;  // 16-bit stereo
// 441 frames at 44100 Hz is 10 ms; loudWindows drops any partial window at the end.
constexpr int windowFrames = 441;             // 10 ms
// Compared by magnitude and strictly, so a sample of exactly 2000 or -2000 counts as quiet.
constexpr int loudLevel = 2000;               // a sample above this is sound, not silence

// A fresh working folder with an audio/ folder inside, removed afterwards.
class GameFolder {
public:
    // mkdtemp fills in the XXXXXX of this writable array and creates the folder, so the pattern
    // has to be a char array and cannot be a string literal.
    GameFolder() {
        char pattern[] = "/tmp/bloomcross-sound-XXXXXX";
        root_ = mkdtemp(pattern);
        std::filesystem::create_directory(path("audio"));
    }
    // The error_code overload keeps the destructor from throwing if the folder is already partly
    // gone.
    ~GameFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // Copying is deleted so that only one object ever removes the folder.
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    const std::string& root() const { return root_; }
    std::string path(const std::string& relative) const { return root_ + "/" + relative; }
    // Every effect goes to the same fixed name, audio/wow.wav, and replaces whatever was there
    // before.
    void putEffect(const std::vector<unsigned char>& bytes) const { writeWholeFile(path("audio/wow.wav"), bytes); }
    // The default name is the path that the music scenarios pass to playMusic; the tests that need
    // two tunes at once give each one its own name.
    void putTune(const char* fixture, const char* name = "backgroundmusic.mp3") const {
        writeWholeFile(path(std::string("audio/") + name), readWholeFile(soundFixture(fixture)));
    }

private:
    std::string root_;
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// A failed fork or waitpid returns these defaults unchanged: not exited, exit code -1, no signal,
// and empty text.
struct ChildRun {
    bool exited = false;  // ended through _exit, not by a signal
    int exitCode = -1;
    int signal = 0;      // the signal that ended it, if one did
    std::string report;  // what the scenario returned
    std::string output;  // everything it wrote to stdout and stderr
};

std::string textOf(const std::string& path) {
    const std::vector<unsigned char> bytes = readWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// What a run printed besides the disk driver's own two lines about itself.
std::string printedBesidesDiskDriver(const std::string& output) {
    std::string kept;
    std::size_t start = 0;
    while (start < output.size()) {
        // When no newline is left, find returns npos and min clamps it to the size, so the last
        // line is taken whole.
        const std::size_t end = std::min(output.find('\n', start), output.size());
        const std::string line = output.substr(start, end - start);
        if (line.rfind("CRITICAL: You are using the SDL disk i/o audio driver!", 0) != 0 &&
            line.rfind("CRITICAL:  Writing to file [", 0) != 0) {
            kept += line + "\n";
        }
        start = end + 1;
    }
    return kept;
}

// Runs `scenario` in a process of its own, in `folder`, with `environment`:
// the one player and the audio library start fresh every time. A scenario
// still running after 30 s is ended by SIGALRM.
ChildRun runInFreshProcess(const GameFolder& folder, const Environment& environment,
                           const std::function<std::string()>& scenario) {
    // Both files sit in the test folder so the parent can read them after the child is gone.
    const std::string reportPath = folder.path("report.txt");
    const std::string outputPath = folder.path("output.txt");
    // Buffered text is flushed before fork; otherwise the child would inherit it and both
    // processes would write it out.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0) {
        // SIGALRM's default action ends the child, so a hung scenario shows up as exited=false
        // with signal SIGALRM.
        alarm(30);
        // stdout and stderr both go to one file, so the tests can require that nothing at all was
        // printed.
        const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(out, 2);
        close(out);
        // Relative paths such as ./audio/... resolve inside the test folder only after this chdir;
        // exit code 90 marks a chdir failure.
        if (chdir(folder.root().c_str()) != 0) {
            _exit(90);
        }
        // Clears the audio variables inherited from the parent, so each scenario sees only the
        // environment its test passes in.
        for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY", "ALSA_CONFIG_PATH"}) {
            unsetenv(name);
        }
        for (const auto& [name, value] : environment) {
            setenv(name.c_str(), value.c_str(), 1);
        }
        const std::string report = scenario();
        writeWholeFile(reportPath, std::vector<unsigned char>(report.begin(), report.end()));
        std::fflush(stdout);
        std::fflush(stderr);
        // _exit skips atexit handlers, static destructors and the stdio flush, which is why the
        // streams are flushed by hand just above.
        _exit(0);
    }
    ChildRun run;
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        return run;
    }
    // A normal exit records its code; a death by signal leaves exitCode at -1 and records the
    // signal instead.
    run.exited = WIFEXITED(status);
    run.exitCode = run.exited ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    run.report = textOf(reportPath);
    run.output = textOf(outputPath);
    return run;
}

// The dummy driver opens a device that produces no capture file, for tests that only check state.
Environment dummyDriver() { return {{"SDL_AUDIODRIVER", "dummy"}}; }

// The disk driver writes the mix to mix.raw with no delay between writes, so letMixerRun waits on
// how big the file has grown rather than on wall-clock time.
Environment diskDriver(const GameFolder& folder) {
    return {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", folder.path("mix.raw")}, {"SDL_DISKAUDIODELAY", "0"}};
}

// --- helpers that run inside the child ---

long captureSize() {
    // Returns 0 when the variable is unset or the file does not exist yet.
    struct stat info {};
    const char* path = std::getenv("SDL_DISKAUDIOFILE");
    return (path != nullptr && stat(path, &info) == 0) ? static_cast<long>(info.st_size) : 0;
}

// Waits until the disk driver has written `seconds` more of mixed audio; a
// minute at most, a guard against hangs and no measure of speed.
void letMixerRun(double seconds) {
    // For 0.2 s the target is the current size plus 8820 frames × 4 = 35280 bytes. The loop gives
    // up after 60000 one-millisecond delays.
    const long target = captureSize() + static_cast<long>(seconds * captureRate) * captureFrameBytes;
    for (int waited = 0; captureSize() < target && waited < 60000; ++waited) {
        SDL_Delay(1);
    }
}

// Mix_Playing(-1) counts the busy channels. The wait is capped at 60000 one-millisecond delays,
// the same as letMixerRun.
void waitUntilEffectsEnd() {
    for (int waited = 0; Mix_Playing(-1) > 0 && waited < 60000; ++waited) {
        SDL_Delay(1);
    }
}

// Closes the device so the disk driver's capture file is complete.
void finishCapture() {
    // Closing the mixer and then SDL shuts the device down, which completes the disk driver's
    // capture file.
    Mix_CloseAudio();
    SDL_Quit();
}

// Only queries Mix_Playing while the player reports audio as open, so a run without a device
// reports voices=0. An example result is "open=1 effect=1 voices=0 music=0".
std::string stateOf(const SoundPlayer& player) {
    char text[96];
    std::snprintf(text, sizeof text, "open=%d effect=%d voices=%d music=%d", player.audioOpen() ? 1 : 0,
                  player.effectLoaded(0) ? 1 : 0, player.audioOpen() ? Mix_Playing(-1) : 0,
                  player.musicPlaying() ? 1 : 0);
    return text;
}

// --- reading a capture in the parent ---

struct Capture {
    std::vector<std::int16_t> samples;  // interleaved left, right
    std::size_t frames() const { return samples.size() / 2; }
    // channel is 0 for left and 1 for right; frame must be below frames().
    bool loud(std::size_t frame, int channel) const {
        const int v = samples[frame * 2 + channel];
        return v > loudLevel || v < -loudLevel;
    }
};

Capture readCapture(const GameFolder& folder) {
    const std::vector<unsigned char> bytes = readWholeFile(folder.path("mix.raw"));
    Capture capture;
    // An odd trailing byte is ignored. Low byte first: the pair 0x30, 0xF8 gives 0xF830, which is
    // -2000 and so not loud.
    capture.samples.resize(bytes.size() / 2);
    for (std::size_t i = 0; i < capture.samples.size(); ++i) {
        capture.samples[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    return capture;
}

// Whether each 10 ms window has sound on channel 0, 1, or (-1) either.
std::vector<bool> loudWindows(const Capture& capture, int channel) {
    // The inner loop stops at the first loud frame, because a single loud frame is enough to mark
    // the window.
    std::vector<bool> windows(capture.frames() / windowFrames, false);
    for (std::size_t w = 0; w < windows.size(); ++w) {
        for (std::size_t f = w * windowFrames; f < (w + 1) * windowFrames && !windows[w]; ++f) {
            windows[w] = channel < 0 ? (capture.loud(f, 0) || capture.loud(f, 1)) : capture.loud(f, channel);
        }
    }
    return windows;
}

// Lengths, in windows, of the runs of loud windows.
std::vector<int> loudRuns(const std::vector<bool>& windows) {
    // Consecutive trues are counted and the count is flushed at each false and at the end, so
    // {F,T,T,F,T} gives {2,1}.
    std::vector<int> runs;
    int length = 0;
    for (bool loud : windows) {
        if (loud) {
            ++length;
        } else if (length > 0) {
            runs.push_back(length);
            length = 0;
        }
    }
    if (length > 0) {
        runs.push_back(length);
    }
    return runs;
}

// At the default 44100 Hz, 0.1 s gives 4410 frames, which is 10 windows of sound.
WavShape toneEffect(double seconds) {
    WavShape shape;
    shape.frames = static_cast<std::uint32_t>(seconds * shape.rate);
    shape.amplitude = 0.5;
    return shape;
}

// Channels the mixer reported as cut short, in order.
std::atomic<int> takenOverCount{0};
// Only the first 16 reports are stored; later ones still raise the count.
int takenOver[16] = {};
// Handed to Mix_ChannelFinished, which SDL_mixer calls from its audio thread, so the slot is
// claimed with an atomic fetch_add.
void noteTakenOver(int channel) {
    const int at = takenOverCount.fetch_add(1);
    if (at < 16) {
        takenOver[at] = channel;
    }
}

// ------------------------------------------------------------------------

TEST(SoundPlayerEffect, EachPlayIsHeardOnceInFull) {
    GameFolder folder;
    folder.putEffect(wavBytes(toneEffect(0.1)));
    const ChildRun run = runInFreshProcess(folder, diskDriver(folder), [] {
        SoundPlayer* player = SoundPlayer::instance();
        player->init();
        player->playEffect(0);
        waitUntilEffectsEnd();
        // 200 ms of quiet between the plays keeps them as separate loud runs.
        letMixerRun(0.2);
        SoundPlayer::playFinishSound();  // the garden's way in plays the same effect
        waitUntilEffectsEnd();
        letMixerRun(0.2);
        player->playEffect(1);  // there is no effect 1 or -1
        player->playEffect(-1);
        letMixerRun(0.2);
        finishCapture();
        return std::string("done");
    });
    ASSERT_TRUE(run.exited) << "signal " << run.signal;
    ASSERT_EQ(run.report, "done");

    const Capture capture = readCapture(folder);
    const std::vector<int> runs = loudRuns(loudWindows(capture, -1));
    ASSERT_EQ(runs.size(), 2u);
    for (int length : runs) {
        // The 0.1 s effect fills 10 windows; if it straddles window edges it can touch a partial
        // window at each end.
        EXPECT_GE(length, 9);  // 100 ms, give or take a window at each edge
        EXPECT_LE(length, 12);
    }
    // The mono effect sounds on both sides.
    EXPECT_EQ(loudRuns(loudWindows(capture, 0)).size(), 2u);
    EXPECT_EQ(loudRuns(loudWindows(capture, 1)).size(), 2u);
}

// Sign changes on one channel between two frames: twice the tone's frequency per second.
int signChanges(const Capture& capture, int channel, std::size_t from, std::size_t to) {
    // A sign change is counted where one frame's sign differs from the frame before it, with zero
    // counted as positive. A 400 Hz sine changes sign twice per period, so 0.15 s gives 2 × 400 ×
    // 0.15 = 120.
    int changes = 0;
    for (std::size_t f = from + 1; f < to && f < capture.frames(); ++f) {
        changes += ((capture.samples[f * 2 + channel] >= 0) != (capture.samples[(f - 1) * 2 + channel] >= 0)) ? 1 : 0;
    }
    return changes;
}

class EffectEncodings : public ::testing::TestWithParam<WavEncoding> {};

// Every WAV encoding is heard in full through the mixer at 44100 Hz, each
// side with its own tone (a mono effect on both).
TEST_P(EffectEncodings, AreHeardInFull) {
    const WavEncoding& e = GetParam();
    const double toneHz = 400.0;
    GameFolder folder;
    // A 0.2 s tone at the encoding's own rate and channel count, which the mixer has to convert to
    // 44100 Hz.
    folder.putEffect(encodedSound(e.format, e.rate, e.channels, 0.2, toneHz));
    const ChildRun run = runInFreshProcess(folder, diskDriver(folder), [] {
        SoundPlayer* player = SoundPlayer::instance();
        player->init();
        player->playEffect(0);
        waitUntilEffectsEnd();
        letMixerRun(0.1);
        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        const std::string report = stateOf(*player) + " rate=" + std::to_string(rate);
        finishCapture();
        return report;
    });
    ASSERT_TRUE(run.exited) << "signal " << run.signal;
    // voices=0 because waitUntilEffectsEnd already let the effect finish.
    EXPECT_EQ(run.report, "open=1 effect=1 voices=0 music=0 rate=44100");
    EXPECT_EQ(printedBesidesDiskDriver(run.output), "");

    const Capture capture = readCapture(folder);
    const std::vector<bool> windows = loudWindows(capture, -1);
    const std::vector<int> runs = loudRuns(windows);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_GE(runs[0], 19);  // 200 ms, give or take a window at each edge
    EXPECT_LE(runs[0], 22);
    // The measurement starts at the first loud left sample and spans 0.15 s, or 6615 frames, which
    // stays inside the 0.2 s tone.
    std::size_t from = 0;
    while (from < capture.frames() && !capture.loud(from, 0)) {
        ++from;
    }
    const std::size_t to = from + static_cast<std::size_t>(0.15 * captureRate);
    // encodedSound puts channel 1 at twice toneHz when there are two channels, while a mono effect
    // sounds at toneHz on both sides. The ±6 tolerance allows for edges and conversion.
    const double rightHz = e.channels == 2 ? 2.0 * toneHz : toneHz;
    EXPECT_NEAR(signChanges(capture, 0, from, to), 2.0 * toneHz * 0.15, 6.0);
    EXPECT_NEAR(signChanges(capture, 1, from, to), 2.0 * rightHz * 0.15, 6.0);
}

INSTANTIATE_TEST_SUITE_P(Wav, EffectEncodings, ::testing::ValuesIn(wavEncodings()),
                         [](const ::testing::TestParamInfo<WavEncoding>& info) {
                             // The encoding's name becomes the test's name suffix.
                             return std::string(info.param.name);
                         });

class QuickEffects : public ::testing::TestWithParam<int> {};

TEST_P(QuickEffects, FourSoundAtMostAndTheOldestIsTakenOver) {
    // A 2 s effect is played eight times, 0 or 3 ms apart, so all the plays overlap.
    const int gapMilliseconds = GetParam();
    GameFolder folder;
    folder.putEffect(wavBytes(toneEffect(2.0)));
    const ChildRun run = runInFreshProcess(folder, dummyDriver(), [gapMilliseconds] {
        SoundPlayer* player = SoundPlayer::instance();
        player->init();
        // Registered after init, so only channel endings caused by these plays are recorded.
        Mix_ChannelFinished(noteTakenOver);
        for (int play = 0; play < 8; ++play) {
            player->playEffect(0);
            SDL_Delay(static_cast<Uint32>(gapMilliseconds));
        }
        // An argument of -1 makes Mix_AllocateChannels report the channel count without changing
        // it.
        std::string report = "voices=" + std::to_string(Mix_AllocateChannels(-1)) +
                             " playing=" + std::to_string(Mix_Playing(-1)) + " takenOver=";
        for (int i = 0; i < takenOverCount.load() && i < 16; ++i) {
            report += std::to_string(takenOver[i]) + ",";
        }
        return report;
    });
    ASSERT_TRUE(run.exited) << "signal " << run.signal;
    // Plays 5 to 8 cut short the plays 1 to 4, oldest first.
    EXPECT_EQ(run.report, "voices=4 playing=4 takenOver=0,1,2,3,");
}

// Plays in the same millisecond tie on the mixer's clock; spaced plays don't.
INSTANTIATE_TEST_SUITE_P(Gaps, QuickEffects, ::testing::Values(0, 3), [](const ::testing::TestParamInfo<int>& info) {
    // Gives the test names gap0ms and gap3ms.
    return "gap" + std::to_string(info.param) + "ms";
});

TEST(SoundPlayerMusic, TheTuneLoopsOnAndOn) {
    GameFolder folder;
    folder.putTune("tone.mp3");  // 0.3 s: 132 whole periods of 440 Hz
    const ChildRun run = runInFreshProcess(folder, diskDriver(folder), [] {
        SoundPlayer* player = SoundPlayer::instance();
        player->init();
        player->playMusic("./audio/backgroundmusic.mp3");
        // 1.8 s of mixing covers several passes of the 0.3 s tune.
        letMixerRun(1.8);
        const std::string state = stateOf(*player);
        finishCapture();
        return state;
    });
    ASSERT_TRUE(run.exited) << "signal " << run.signal;
    // effect=0 because no wow.wav was put in this folder.
    EXPECT_EQ(run.report, "open=1 effect=0 voices=0 music=1");

    const std::vector<bool> windows = loudWindows(readCapture(folder), -1);
    // Skips the quiet windows at the start of the capture, before the tune is first heard.
    std::size_t start = 0;
    while (start < windows.size() && !windows[start]) {
        ++start;
    }
    const std::size_t span = 140;  // 1.4 s: four times the tune
    // Fails rather than reading past the end if the capture is shorter than start plus 140
    // windows.
    ASSERT_GE(windows.size(), start + span);
    int loud = 0;
    for (std::size_t w = start; w < start + span; ++w) {
        loud += windows[w] ? 1 : 0;
    }
    // The seam has no gap: the tone runs on through every window.
    EXPECT_EQ(loud, static_cast<int>(span)) << "a tune played once would fill 30 of these windows";
}

// The assertions below hold only if the first tune is heard on the left channel alone and the
// second on the right alone; no frame may have both.
TEST(SoundPlayerMusic, ANewTuneStartsOnlyAfterTheOldOneStopped) {
    GameFolder folder;
    folder.putTune("left.mp3", "left.mp3");
    folder.putTune("right.mp3", "right.mp3");
    const ChildRun run = runInFreshProcess(folder, diskDriver(folder), [] {
        SoundPlayer* player = SoundPlayer::instance();
        player->init();
        player->playMusic("./audio/left.mp3");
        letMixerRun(0.5);
        player->playMusic("./audio/right.mp3");
        letMixerRun(0.5);
        player->playMusic("./audio/missing.mp3");  // replaces the music by nothing
        letMixerRun(0.3);
        const std::string state = stateOf(*player);
        finishCapture();
        return state;
    });
    ASSERT_TRUE(run.exited) << "signal " << run.signal;
    EXPECT_EQ(run.report, "open=1 effect=0 voices=0 music=0");

    const Capture capture = readCapture(folder);
    std::size_t lastLeft = 0;
    std::size_t firstRight = capture.frames();
    std::size_t lastRight = 0;
    std::size_t both = 0;
    bool anyLeft = false;
    for (std::size_t f = 0; f < capture.frames(); ++f) {
        const bool left = capture.loud(f, 0);
        const bool right = capture.loud(f, 1);
        if (left) {
            lastLeft = f;
            anyLeft = true;
        }
        if (right) {
            firstRight = std::min(firstRight, f);
            lastRight = f;
        }
        both += (left && right) ? 1 : 0;
    }
    ASSERT_TRUE(anyLeft);
    ASSERT_LT(firstRight, capture.frames());
    EXPECT_EQ(both, 0u);
    // Every left sample comes before the first right sample, so the two tunes never overlap.
    EXPECT_LT(lastLeft, firstRight);
    // At least 11025 frames (0.25 s) of silence on the right after its last loud sample, out of
    // the 0.3 s that follow the missing tune.
    EXPECT_GE(capture.frames() - lastRight, static_cast<std::size_t>(0.25 * captureRate))
        << "the missing tune should have left silence";
}

// damage rewrites a freshly encoded MP3 in place before it is saved.
struct TuneDamage {
    const char* name;
    void (*damage)(std::vector<unsigned char>& mp3);
};

// Lets gtest print a parameter by its name instead of dumping its bytes.
void PrintTo(const TuneDamage& damage, std::ostream* out) { *out << damage.name; }

class DamagedTunes : public ::testing::TestWithParam<TuneDamage> {};

// A damaged tune plays what the decoder can make of it, again and again,
// without a word on the terminal.
TEST_P(DamagedTunes, PlayWhatTheyCanAndLoopSilently) {
    // A 0.6 s stereo 440 Hz MP3 at 48 kHz, damaged further down.
    std::vector<unsigned char> mp3 = encodedSound(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 48000, 2, 0.6, 440.0);
    GetParam().damage(mp3);
    GameFolder folder;
    writeWholeFile(folder.path("audio/backgroundmusic.mp3"), mp3);
    const ChildRun run = runInFreshProcess(folder, diskDriver(folder), [] {
        SoundPlayer* player = SoundPlayer::instance();
        player->init();
        player->playMusic("./audio/backgroundmusic.mp3");
        letMixerRun(3.0);
        const std::string state = stateOf(*player);
        finishCapture();
        return state;
    });
    ASSERT_TRUE(run.exited) << "signal " << run.signal;
    EXPECT_EQ(run.report, "open=1 effect=0 voices=0 music=1");
    EXPECT_EQ(printedBesidesDiskDriver(run.output), "");

    // Sound in every half second from the tune's start (the capture begins
    // when the device opens, a moment earlier): it comes round again and again.
    const std::vector<bool> windows = loudWindows(readCapture(folder), -1);
    std::size_t start = 0;
    while (start < windows.size() && !windows[start]) {
        ++start;
    }
    // 250 windows are five half seconds of 50 windows each; each half second needs at least 10
    // loud windows, that is 100 ms.
    ASSERT_GE(windows.size(), start + 250u);
    for (std::size_t half = 0; half < 5; ++half) {
        int loud = 0;
        for (std::size_t w = start + half * 50; w < start + (half + 1) * 50; ++w) {
            loud += windows[w] ? 1 : 0;
        }
        EXPECT_GE(loud, 10) << "half second " << half;
    }
}

const TuneDamage tuneDamages[] = {
    // Every 300th byte after the first kilobyte flipped: lost frames and damaged ones.
    {"flippedBytes",
     [](std::vector<unsigned char>& mp3) {
         // Flips the bytes at offsets 1000, 1300, 1600 and so on, to the end of the file.
         for (std::size_t i = 1000; i < mp3.size(); i += 300) {
             mp3[i] ^= 0xFF;
         }
     }},
    {"cutInHalf", [](std::vector<unsigned char>& mp3) { mp3.resize(mp3.size() / 2); }},
    {"noiseInTheMiddle",
     [](std::vector<unsigned char>& mp3) {
         // A linear congruential generator with a fixed seed, so every run damages the bytes from
         // one third to one half of the file the same way.
         unsigned seed = 99u;
         for (std::size_t i = mp3.size() / 3; i < mp3.size() / 2; ++i) {
             seed = seed * 1103515245u + 12345u;
             mp3[i] = static_cast<unsigned char>(seed >> 16);
         }
     }},
};

INSTANTIATE_TEST_SUITE_P(Damages, DamagedTunes, ::testing::ValuesIn(tuneDamages),
                         [](const ::testing::TestParamInfo<TuneDamage>& info) { return std::string(info.param.name); });

// Each case is a way of having no usable audio device.
struct MissingDevice {
    const char* name;
    bool alsa;  // ALSA without its configuration (it complains on stderr), rather than an unknown driver
};

void PrintTo(const MissingDevice& device, std::ostream* out) { *out << device.name; }

class WithoutDevice : public ::testing::TestWithParam<MissingDevice> {};

TEST_P(WithoutDevice, EverythingStaysSilentAndNothingIsPrinted) {
    GameFolder folder;
    folder.putEffect(wavBytes(WavShape{}));
    folder.putTune("tone.mp3");
    // A driver name that matches no driver, or the ALSA driver pointed at a configuration file
    // that does not exist.
    Environment environment = {{"SDL_AUDIODRIVER", "no-such-driver"}};
    if (GetParam().alsa) {
        environment = {{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CONFIG_PATH", folder.path("no-such-asound.conf")}};
    }
    const ChildRun run = runInFreshProcess(folder, environment, [] {
        SoundPlayer* player = SoundPlayer::instance();
        player->init();
        // Effect plays, the finish sound and two playMusic calls, all made with no device open,
        // must neither crash nor print anything.
        for (int play = 0; play < 6; ++play) {
            player->playEffect(0);
        }
        SoundPlayer::playFinishSound();
        player->playMusic("./audio/backgroundmusic.mp3");
        player->playMusic("./audio/backgroundmusic.mp3");
        return stateOf(*player);
    });
    ASSERT_TRUE(run.exited) << "signal " << run.signal;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.report, "open=0 effect=0 voices=0 music=0");
    // The whole of the output must be empty; no filtering is applied, not even for driver
    // messages.
    EXPECT_EQ(run.output, "");
}

INSTANTIATE_TEST_SUITE_P(Devices, WithoutDevice,
                         ::testing::Values(MissingDevice{"unknownDriver", false}, MissingDevice{"alsaUnusable", true}),
                         [](const ::testing::TestParamInfo<MissingDevice>& info) {
                             return std::string(info.param.name);
                         });

struct FileSetup {
    const char* name;
    void (*prepare)(const GameFolder& folder);
    // expected may be null, in which case only a clean exit with no output is required.
    const char* expected;  // the player's state after one effect and the music; null: only survive
};

// The fixed seed gives the same bytes on every call; start is kept as a prefix and padded to size,
// and one already that long comes back unchanged.
std::vector<unsigned char> noise(std::size_t size, std::vector<unsigned char> start = {}) {
    unsigned seed = 12345u;
    while (start.size() < size) {
        seed = seed * 1103515245u + 12345u;
        start.push_back(static_cast<unsigned char>(seed >> 16));
    }
    return start;
}

// Each setup damages or replaces the effect, the tune or both, and expects to see only the damaged
// sound go silent.
const FileSetup fileSetups[] = {
    {"goodFiles",
     [](const GameFolder& f) {
         f.putEffect(wavBytes(toneEffect(1.0)));
         f.putTune("tone.mp3");
     },
     "open=1 effect=1 voices=1 music=1"},
    {"byteStereoEffect",
     [](const GameFolder& f) {
         WavShape shape = toneEffect(1.0);
         shape.bits = 8;
         shape.channels = 2;
         shape.rate = 22050;
         f.putEffect(wavBytes(shape));
     },
     "open=1 effect=1 voices=1 music=0"},
    {"noAudioFolder", [](const GameFolder& f) { std::filesystem::remove_all(f.path("audio")); },
     "open=1 effect=0 voices=0 music=0"},
    {"foldersInstead",
     [](const GameFolder& f) {
         // Directories sit where the two files should be.
         std::filesystem::create_directory(f.path("audio/wow.wav"));
         std::filesystem::create_directory(f.path("audio/backgroundmusic.mp3"));
     },
     "open=1 effect=0 voices=0 music=0"},
    {"namedPipes",
     [](const GameFolder& f) {
         // FIFOs with no writer sit where the files should be; a child that blocks on one is ended
         // by the 30 s alarm and fails the exit check.
         mkfifo(f.path("audio/wow.wav").c_str(), 0644);
         mkfifo(f.path("audio/backgroundmusic.mp3").c_str(), 0644);
     },
     "open=1 effect=0 voices=0 music=0"},
    {"emptyFiles",
     [](const GameFolder& f) {
         // Zero-byte files under both names.
         f.putEffect({});
         writeWholeFile(f.path("audio/backgroundmusic.mp3"), {});
     },
     "open=1 effect=0 voices=0 music=0"},
    // A WAV cut short plays the part that is there; noise is no tune.
    {"truncatedEffectAndRandomTune",
     [](const GameFolder& f) {
         // Keeps only the first half of the bytes, so the header promises more data than the file
         // holds.
         std::vector<unsigned char> wav = wavBytes(toneEffect(1.0));
         wav.resize(wav.size() / 2);
         f.putEffect(wav);
         writeWholeFile(f.path("audio/backgroundmusic.mp3"), noise(8192));
     },
     "open=1 effect=1 voices=1 music=0"},
    {"randomEffect",
     [](const GameFolder& f) {
         // Begins with the RIFF and WAVE tags, then noise padded up to 8192 bytes.
         f.putEffect(noise(8192, {'R', 'I', 'F', 'F', 0, 0x20, 0, 0, 'W', 'A', 'V', 'E'}));
     },
     "open=1 effect=0 voices=0 music=0"},
    {"swappedFormats",
     [](const GameFolder& f) {
         // Each file holds the other's format under the expected name.
         writeWholeFile(f.path("audio/wow.wav"), readWholeFile(soundFixture("tone.mp3")));
         writeWholeFile(f.path("audio/backgroundmusic.mp3"), wavBytes(toneEffect(1.0)));
     },
     "open=1 effect=0 voices=0 music=0"},
    // A frame header, then garbage: whatever the decoder makes of it, the game goes on.
    {"garbageAfterFrameSync",
     [](const GameFolder& f) {
         writeWholeFile(f.path("audio/backgroundmusic.mp3"), noise(8192, {0xFF, 0xFB, 0x90, 0x44}));
     },
     nullptr},
};

void PrintTo(const FileSetup& setup, std::ostream* out) { *out << setup.name; }

class SoundFiles : public ::testing::TestWithParam<FileSetup> {};

// With the dummy driver the device opens, so a damaged file may only mute its own sound.
TEST_P(SoundFiles, MissingOrDamagedFilesOnlySilenceTheirOwnSound) {
    GameFolder folder;
    GetParam().prepare(folder);
    const ChildRun run = runInFreshProcess(folder, dummyDriver(), [] {
        SoundPlayer* player = SoundPlayer::instance();
        player->init();
        player->playEffect(0);
        player->playMusic("./audio/backgroundmusic.mp3");
        // A short pause lets the mixer start the effect, which is why a loaded effect reports
        // voices=1.
        SDL_Delay(50);
        return stateOf(*player);
    });
    ASSERT_TRUE(run.exited) << "signal " << run.signal;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "");
    // A null expectation skips the state check.
    if (GetParam().expected != nullptr) {
        EXPECT_EQ(run.report, GetParam().expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Setups, SoundFiles, ::testing::ValuesIn(fileSetups),
                         [](const ::testing::TestParamInfo<FileSetup>& info) { return std::string(info.param.name); });

TEST(SoundPlayerStartUp, CtrlCStillEndsTheProcess) {
    GameFolder folder;
    folder.putEffect(wavBytes(WavShape{}));
    const ChildRun run = runInFreshProcess(folder, dummyDriver(), [] {
        // As started from a terminal: a shell's background job would have SIGINT ignored.
        std::signal(SIGINT, SIG_DFL);
        SoundPlayer::instance()->init();
        // The scenario returns only if SIGINT fails to end the process after init; the test
        // requires death by SIGINT rather than a normal exit.
        std::raise(SIGINT);
        // Gives a signal that was caught or deferred time to show up, and the process should still
        // be alive after it, so "still running" is returned.
        SDL_Delay(200);
        return std::string("still running");
    });
    EXPECT_FALSE(run.exited);
    EXPECT_EQ(run.signal, SIGINT);
}

}  // namespace

// Mix_QuerySpec returns 0 when the mixer is not open, which is reported as "not open" instead of a
// rate.
TEST(SoundPlayerStartUp, TheMixerRunsAt44100Hz) {
    GameFolder folder;
    const ChildRun run = runInFreshProcess(folder, dummyDriver(), [] {
        SoundPlayer::instance()->init();
        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        if (Mix_QuerySpec(&rate, &format, &channels) == 0) {
            return std::string("not open");
        }
        return "rate=" + std::to_string(rate);
    });
    ASSERT_TRUE(run.exited) << "signal " << run.signal;
    EXPECT_EQ(run.report, "rate=44100");
}
