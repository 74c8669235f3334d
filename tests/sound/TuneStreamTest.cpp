#include "sound/TuneStream.h"

#include "SoundFixtures.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int outputRate = 44100;  // Hz
constexpr int pullFrames = 1024;   // frames the mixer asks for at a time

// Pulls `frames` frames of stereo as the mixer would, a block at a time.
std::vector<std::int16_t> pull(TuneStream& tune, std::size_t frames) {
    std::vector<std::int16_t> out(frames * 2, 0);
    for (std::size_t at = 0; at < frames; at += pullFrames) {
        const std::size_t now = std::min<std::size_t>(pullFrames, frames - at);
        tune.fill(reinterpret_cast<unsigned char*>(out.data() + at * 2), static_cast<int>(now * 4));
    }
    return out;
}

// The longest run of frames in which both channels stay near zero.
std::size_t longestQuiet(const std::vector<std::int16_t>& pcm, std::size_t from = 0) {
    std::size_t longest = 0;
    std::size_t run = 0;
    for (std::size_t f = from; f < pcm.size() / 2; ++f) {
        const bool quiet = std::abs(pcm[2 * f]) < 300 && std::abs(pcm[2 * f + 1]) < 300;
        run = quiet ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

std::vector<unsigned char> mp3(int rate, int channels, double seconds, double toneHz = 440.0) {
    return encodedSound(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, rate, channels, seconds, toneHz);
}

// The committed tone is 0.3 s at 44100 Hz: 13230 frames with the encoder's
// delay and padding cut. Every pass after the first repeats it sample for
// sample, so the seam between two passes is as if the file never ended.
TEST(TuneLoop, TheSeamIsSampleExact) {
    TuneStream tune(readWholeFile(soundFixture("tone.mp3")));
    ASSERT_TRUE(tune.open());
    const std::size_t period = 13230;
    const std::vector<std::int16_t> out = pull(tune, 4 * period + 500);
    for (std::size_t i = 0; i + 2 * period < out.size(); ++i) {
        ASSERT_EQ(out[i], out[i + 2 * period]) << "sample " << i;
    }
    // 0.3 s of 440 Hz is 132 whole periods: across the seam the tone runs on.
    EXPECT_LT(longestQuiet(out), 3u);
    EXPECT_FALSE(tune.finished());
}

// Tunes at other rates and in mono come out at 44100 Hz stereo, the tone at its own pitch, the seam closed.
TEST(TuneLoop, OtherRatesAndMonoAreConvertedAcrossTheSeam) {
    struct Shape {
        int rate;
        int channels;
    };
    for (const Shape shape : {Shape{48000, 2}, Shape{32000, 1}, Shape{22050, 2}}) {
        TuneStream tune(mp3(shape.rate, shape.channels, 0.25));
        ASSERT_TRUE(tune.open()) << shape.rate;
        const std::vector<std::int16_t> out = pull(tune, outputRate);  // one second: four passes
        int changes = 0;
        for (std::size_t i = 2; i < out.size(); i += 2) {
            changes += ((out[i] >= 0) != (out[i - 2] >= 0)) ? 1 : 0;
        }
        EXPECT_NEAR(changes, 2 * 440, 12) << shape.rate;
        EXPECT_LT(longestQuiet(out, 2000), 3u) << shape.rate;
    }
}

// A stream whose rate changes midway (two files joined) plays both parts in turn, and loops.
TEST(TuneLoop, AJoinedStreamKeepsPlaying) {
    std::vector<unsigned char> joined = mp3(44100, 2, 0.3);
    const std::vector<unsigned char> second = mp3(48000, 2, 0.3, 880.0);
    joined.insert(joined.end(), second.begin(), second.end());
    TuneStream tune(joined);
    ASSERT_TRUE(tune.open());
    const std::vector<std::int16_t> out = pull(tune, 2 * outputRate);
    EXPECT_FALSE(tune.finished());
    EXPECT_LT(longestQuiet(out), 2205u);
}

// Damage: the decoder plays what it can and the tune loops on without falling silent.
TEST(DamagedTunes, FlippedBytesAndACutFilePlayWhatTheyCan) {
    std::vector<unsigned char> flipped = mp3(44100, 2, 1.0);
    for (std::size_t i = 1000; i < flipped.size(); i += 300) {
        flipped[i] ^= 0xFF;
    }
    std::vector<unsigned char> cut = mp3(44100, 2, 1.0);
    cut.resize(cut.size() / 2);
    for (const auto& bytes : {flipped, cut}) {
        TuneStream tune(bytes);
        ASSERT_TRUE(tune.open());
        const std::vector<std::int16_t> out = pull(tune, 4 * outputRate);
        EXPECT_FALSE(tune.finished());
        // Sound in every quarter second: the tune came round again and again.
        for (std::size_t quarter = 0; quarter < 16; ++quarter) {
            const std::vector<std::int16_t> part(out.begin() + quarter * outputRate / 2,
                                                 out.begin() + (quarter + 1) * outputRate / 2);
            EXPECT_LT(longestQuiet(part), part.size() / 2) << "quarter " << quarter;
        }
    }
}

// A tune of one frame (1152 samples) is shorter than one pull: it still fills it, round and round.
TEST(DamagedTunes, ATuneShorterThanOnePullFillsIt) {
    TuneStream tune(mp3(44100, 1, 1152.0 / 44100.0));
    ASSERT_TRUE(tune.open());
    const std::vector<std::int16_t> out = pull(tune, 8 * pullFrames);
    EXPECT_FALSE(tune.finished());
    EXPECT_LT(longestQuiet(out, 200), 300u);
}

std::vector<unsigned char> bytesOf(std::initializer_list<int> values) {
    std::vector<unsigned char> out;
    for (int v : values) {
        out.push_back(static_cast<unsigned char>(v));
    }
    return out;
}

// Nothing the decoder can use: no tune at all, so the mixer never gets one.
TEST(NotATune, OtherBytesDoNotOpen) {
    std::vector<unsigned char> noise(65536);
    unsigned seed = 7u;
    for (unsigned char& b : noise) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<unsigned char>(seed >> 16);
    }
    std::vector<unsigned char> zeros = bytesOf({0xFF, 0xFB, 0x90, 0x00});
    zeros.resize(65536, 0);
    // An ID3v2 tag claiming 256 MB, and nothing after it.
    const std::vector<unsigned char> hugeTag = bytesOf({'I', 'D', '3', 4, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F});
    const std::vector<std::vector<unsigned char>> cases = {
        {}, noise, zeros, hugeTag, wavBytes(WavShape{}), bytesOf({'h', 'e', 'l', 'l', 'o'})};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        TuneStream tune(cases[i]);
        EXPECT_FALSE(tune.open()) << "case " << i;
    }
}

}  // namespace
