#include "sound/EffectDecoder.h"
#include "sound/TuneStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

const std::string sourceDir = BLOOMCROSS_SOURCE_DIR;
constexpr int pullBytes = 4096;  // 1024 stereo frames, as the mixer asks

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        if (entry.is_regular_file()) {
            paths.push_back(entry.path().string());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Every kept fuzz input and every seed, through both decoders as the fuzzer
// hands them over. The sanitizer build turns a stray read or write into a
// failure here. The seeds are good files: each plays as what it is named.
TEST(SoundDecoders, ReplayEveryKeptFuzzInputSafely) {
    const std::vector<std::string> seeds = filesIn(sourceDir + "/tests/robustness/sound-seeds");
    ASSERT_FALSE(seeds.empty());
    std::vector<std::string> inputs = filesIn(sourceDir + "/tests/robustness/sound-regressions");
    inputs.insert(inputs.end(), seeds.begin(), seeds.end());
    for (const std::string& path : inputs) {
        SCOPED_TRACE(path);
        const Bytes bytes = readFile(path);
        std::vector<std::int16_t> pcm;
        const bool effect = EffectDecoder::decode(bytes, pcm);
        TuneStream tune(bytes);
        const bool music = tune.open();
        if (music) {
            Bytes out(pullBytes, 0);
            for (int pull = 0; pull < 100; ++pull) {
                tune.fill(out.data(), pullBytes);
            }
            EXPECT_FALSE(tune.finished());
        }
        const bool seed = std::find(seeds.begin(), seeds.end(), path) != seeds.end();
        if (seed) {
            // An MP3 inside a WAV is no effect (libsndfile's decoder for it
            // would print), but the tune's decoder finds its frames.
            const bool mp3InWav = endsWith(path, "mp3-in-wav.wav");
            EXPECT_EQ(effect, endsWith(path, ".wav") && !mp3InWav);
            EXPECT_EQ(music, endsWith(path, ".mp3") || mp3InWav);
        }
    }
}

// The game's own sounds: the effect decodes, and the tune loops every
// 2,016,000 frames (45.7 s) exactly, the length of its music without the
// encoder's delay and padding.
TEST(SoundDecoders, TheGamesOwnSoundsPlayAndTheTuneLoopsExactly) {
    std::vector<std::int16_t> pcm;
    ASSERT_TRUE(EffectDecoder::decode(readFile(sourceDir + "/assets/audio/wow.wav"), pcm));
    EXPECT_GT(pcm.size(), 44100u / 10);

    TuneStream tune(readFile(sourceDir + "/assets/audio/backgroundmusic.mp3"));
    ASSERT_TRUE(tune.open());
    const std::size_t period = 2016000;
    const std::size_t frames = period + 44100;
    std::vector<std::int16_t> out(frames * 2, 0);
    for (std::size_t at = 0; at < frames; at += 1024) {
        const std::size_t now = std::min<std::size_t>(1024, frames - at);
        tune.fill(reinterpret_cast<unsigned char*>(out.data() + at * 2), static_cast<int>(now * 4));
    }
    for (std::size_t i = 0; i < 44100 * 2; ++i) {
        ASSERT_EQ(out[i], out[i + period * 2]) << "sample " << i;
    }
}

}  // namespace
