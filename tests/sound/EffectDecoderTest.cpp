#include "sound/EffectDecoder.h"

#include "SoundFixtures.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int outputRate = 44100;  // Hz, what every effect is converted to

// Sign changes on one channel of the first `frames` of decoded stereo: twice the tone's frequency per second.
int signChanges(const std::vector<std::int16_t>& pcm, int channel, std::size_t frames) {
    int changes = 0;
    for (std::size_t i = channel + 2; i < std::min(pcm.size(), frames * 2); i += 2) {
        changes += ((pcm[i] >= 0) != (pcm[i - 2] >= 0)) ? 1 : 0;
    }
    return changes;
}

double rms(const std::vector<std::int16_t>& pcm, int channel, std::size_t frames) {
    double sum = 0.0;
    frames = std::min(frames, pcm.size() / 2);
    for (std::size_t i = channel; i < frames * 2; i += 2) {
        sum += static_cast<double>(pcm[i]) * pcm[i];
    }
    return std::sqrt(sum / static_cast<double>(frames));
}

class Encodings : public ::testing::TestWithParam<WavEncoding> {};

// Every encoding comes out at 44100 Hz stereo, as long as it went in, each
// channel with its own tone at its own loudness.
TEST_P(Encodings, DecodeToTheMixersFormatUnchanged) {
    const WavEncoding& e = GetParam();
    const double seconds = 0.25;
    const double toneHz = 400.0;
    const std::vector<unsigned char> file = encodedSound(e.format, e.rate, e.channels, seconds, toneHz);
    ASSERT_FALSE(file.empty());
    std::vector<std::int16_t> pcm;
    ASSERT_TRUE(EffectDecoder::decode(file, pcm));
    const std::size_t toneFrames = static_cast<std::size_t>(seconds * outputRate);
    const std::size_t frames = pcm.size() / 2;
    EXPECT_GE(frames + 2, toneFrames);
    // ADPCM: the silent tail, and the last block filled up (at most 2048 frames).
    const int encoding = e.format & SF_FORMAT_SUBMASK;
    const bool adpcm = encoding == SF_FORMAT_IMA_ADPCM || encoding == SF_FORMAT_MS_ADPCM;
    EXPECT_LE(frames, toneFrames + 2 + (adpcm ? (adpcmSilentTail + 2048u) * outputRate / e.rate : 0u));
    // Mono is heard on both sides; stereo keeps left and right apart.
    const double rightHz = e.channels == 2 ? 2.0 * toneHz : toneHz;
    EXPECT_NEAR(signChanges(pcm, 0, toneFrames), 2.0 * toneHz * seconds, 6.0);
    EXPECT_NEAR(signChanges(pcm, 1, toneFrames), 2.0 * rightHz * seconds, 6.0);
    // A sine at half of full scale: 0.354 of full scale, ADPCM and 8-bit close enough.
    for (int channel = 0; channel < 2; ++channel) {
        EXPECT_NEAR(rms(pcm, channel, toneFrames) / 32767.0, 0.354, 0.04) << "channel " << channel;
    }
}

INSTANTIATE_TEST_SUITE_P(Wav, Encodings, ::testing::ValuesIn(wavEncodings()),
                         [](const ::testing::TestParamInfo<WavEncoding>& info) {
                             return std::string(info.param.name);
                         });

enum class Outcome { Plays, Refused, Either };

struct ShapeCase {
    const char* name;
    WavShape shape;
    Outcome outcome;
};

WavShape with(void (*change)(WavShape&)) {
    WavShape s;
    change(s);
    return s;
}

// Hand-made headers, plain and odd. Where the decoder may reasonably go
// either way, it must at least not make up sound that isn't in the file.
const ShapeCase shapeCases[] = {
    {"mono16At44100", WavShape{}, Outcome::Plays},
    {"stereo8At8000", with([](WavShape& s) {
         s.channels = 2;
         s.bits = 8;
         s.rate = 8000;
     }),
     Outcome::Plays},
    {"float32At48000", with([](WavShape& s) {
         s.format = 3;
         s.bits = 32;
         s.rate = 48000;
     }),
     Outcome::Plays},
    {"extensiblePcm", with([](WavShape& s) {
         s.format = 0xFFFE;
         s.channels = 2;
     }),
     Outcome::Plays},
    {"eightChannels", with([](WavShape& s) { s.channels = 8; }), Outcome::Plays},
    {"oddListChunkFirst", with([](WavShape& s) { s.listChunkBeforeFmt = 7; }), Outcome::Plays},
    {"dataPastEndOfFile", with([](WavShape& s) { s.dataLengthChange = 2; }), Outcome::Plays},
    {"dataClaimsTwoGigabytes", with([](WavShape& s) { s.dataLengthChange = 0x7FFFFFF0L; }), Outcome::Plays},
    {"dataNotWholeFrames", with([](WavShape& s) {
         s.channels = 2;
         s.dataLengthChange = -2;
     }),
     Outcome::Plays},
    {"noChannels", with([](WavShape& s) { s.channels = 0; }), Outcome::Refused},
    {"nineChannels", with([](WavShape& s) { s.channels = 9; }), Outcome::Refused},
    {"rateZero", with([](WavShape& s) { s.rate = 0; }), Outcome::Refused},
    {"rateTooHigh", with([](WavShape& s) { s.rate = 400000; }), Outcome::Refused},
    {"dataEmpty", with([](WavShape& s) { s.frames = 0; }), Outcome::Refused},
    // 46 s at 8000 Hz: past the cap, however few bytes it takes.
    {"longerThanTheCap", with([](WavShape& s) {
         s.bits = 8;
         s.rate = 8000;
         s.frames = 368000;
     }),
     Outcome::Refused},
    {"adpcmWithoutItsHeader", with([](WavShape& s) {
         s.format = 2;
         s.bits = 4;
     }),
     Outcome::Either},
    {"extensibleAdpcm", with([](WavShape& s) {
         s.format = 0xFFFE;
         s.subFormat = 2;
     }),
     Outcome::Either},
    {"extensibleHeaderCut", with([](WavShape& s) {
         s.format = 0xFFFE;
         s.fmtLength = 18;
     }),
     Outcome::Either},
    {"float16", with([](WavShape& s) {
         s.format = 3;
         s.bits = 16;
     }),
     Outcome::Either},
    {"blockAlignWrong", with([](WavShape& s) { s.blockAlignChange = 2; }), Outcome::Either},
    {"fmtTooShort", with([](WavShape& s) { s.fmtLength = 14; }), Outcome::Either},
    {"dataBeforeFmt", with([](WavShape& s) { s.dataBeforeFmt = true; }), Outcome::Either},
    {"twoFmtChunks", with([](WavShape& s) { s.secondFmt = true; }), Outcome::Either},
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, PlainFilesPlayAndImpossibleOnesAreRefused) {
    const ShapeCase& c = GetParam();
    std::vector<std::int16_t> pcm;
    const bool played = EffectDecoder::decode(wavBytes(c.shape), pcm);
    if (c.outcome != Outcome::Either) {
        EXPECT_EQ(played, c.outcome == Outcome::Plays);
    }
    if (played) {
        // No longer than the frames that are really there, converted to 44100 Hz.
        const double frames = c.shape.rate > 0 ? static_cast<double>(c.shape.frames) * outputRate / c.shape.rate : 0.0;
        EXPECT_LE(static_cast<double>(pcm.size() / 2), frames + 64);
    } else {
        EXPECT_TRUE(pcm.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Wav, Shapes, ::testing::ValuesIn(shapeCases),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(EffectLength, TheCapLetsAnEffectJustUnderItThrough) {
    WavShape shape;
    shape.bits = 8;
    shape.rate = 8000;
    shape.frames = static_cast<std::uint32_t>((EffectDecoder::maxSeconds - 0.1) * shape.rate);
    std::vector<std::int16_t> pcm;
    ASSERT_TRUE(EffectDecoder::decode(wavBytes(shape), pcm));
    EXPECT_NEAR(static_cast<double>(pcm.size() / 2), (EffectDecoder::maxSeconds - 0.1) * outputRate, 64.0);
}

// A file cut short plays the part that is there, whatever the encoding.
TEST(DamagedEffects, ACutFilePlaysWhatIsLeft) {
    for (const WavEncoding& e : wavEncodings()) {
        std::vector<unsigned char> file = encodedSound(e.format, e.rate, e.channels, 1.0, 400.0);
        file.resize(file.size() / 2 + 3);
        std::vector<std::int16_t> pcm;
        ASSERT_TRUE(EffectDecoder::decode(file, pcm)) << e.name;
        const int encoding = e.format & SF_FORMAT_SUBMASK;
        const bool adpcm = encoding == SF_FORMAT_IMA_ADPCM || encoding == SF_FORMAT_MS_ADPCM;
        const double seconds = 1.0 + (adpcm ? static_cast<double>(adpcmSilentTail) / e.rate : 0.0);
        EXPECT_NEAR(static_cast<double>(pcm.size() / 2), 0.5 * seconds * outputRate, 0.1 * outputRate) << e.name;
    }
}

TEST(DamagedEffects, NotANumberInAFloatFileIsSilence) {
    WavShape shape;
    shape.format = 3;
    shape.bits = 32;
    const float odd[4] = {std::nanf(""), INFINITY, -INFINITY, 0.5f};
    for (int i = 0; i < 441; ++i) {
        const unsigned char* raw = reinterpret_cast<const unsigned char*>(&odd[i % 4]);
        shape.data.insert(shape.data.end(), raw, raw + 4);
    }
    std::vector<std::int16_t> pcm;
    ASSERT_TRUE(EffectDecoder::decode(wavBytes(shape), pcm));
    int loud = 0;
    for (std::int16_t v : pcm) {
        loud += std::abs(v) > 20000 ? 1 : 0;
    }
    EXPECT_LE(loud, static_cast<int>(pcm.size() / 4) + 8) << "only the 0.5 samples are loud";
}

// What is not a WAV never reaches a decoder: an MP3 alone or inside a WAV
// (its decoder would print on damaged frames), noise, nothing.
TEST(NotAnEffect, OtherFilesAreRefused) {
    const std::vector<unsigned char> mp3 = readWholeFile(soundFixture("tone.mp3"));
    WavShape mp3InWav;
    mp3InWav.format = 0x55;
    mp3InWav.channels = 2;
    mp3InWav.data = mp3;
    std::vector<unsigned char> noise(4096);
    for (std::size_t i = 0; i < noise.size(); ++i) {
        noise[i] = static_cast<unsigned char>((i * 7919u) >> 3);
    }
    std::vector<unsigned char> notRiff = wavBytes(WavShape{});
    notRiff[0] = 'X';
    const std::vector<unsigned char> good = wavBytes(WavShape{});
    const std::vector<unsigned char> headerOnly(good.begin(), good.begin() + 44);
    const std::vector<std::vector<unsigned char>> refused = {
        mp3,
        wavBytes(mp3InWav),
        noise,
        notRiff,
        headerOnly,
        {},
        encodedSound(SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 44100, 1, 0.1, 400.0)};
    for (std::size_t i = 0; i < refused.size(); ++i) {
        std::vector<std::int16_t> pcm;
        EXPECT_FALSE(EffectDecoder::decode(refused[i], pcm)) << "case " << i;
        EXPECT_TRUE(pcm.empty());
    }
}

}  // namespace
