#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What a hand-made WAV file looks like; the defaults give a valid 10 ms
// 1 kHz tone, and each other field bends one thing out of shape.
struct WavShape {
    std::uint16_t format = 1;     // format tag: 1 PCM, 3 float, 0xFFFE extensible
    std::uint16_t subFormat = 1;  // real format inside an extensible header
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100;  // Hz
    std::uint16_t bits = 16;     // per sample
    std::uint32_t frames = 441;
    double toneHz = 1000.0;       // sine frequency; 0 for silence
    double amplitude = 0.25;      // of full scale
    int blockAlignChange = 0;     // added to the true bytes per frame
    long dataLengthChange = 0;    // added to the declared data length, bytes
    std::uint32_t fmtLength = 0;  // declared "fmt " length; 0 for the true one
    bool dataBeforeFmt = false;
    bool secondFmt = false;
    std::uint32_t listChunkBeforeFmt = 0;  // length of a LIST chunk ahead of "fmt "; 0 for none
    std::vector<unsigned char> data;       // when not empty, the data chunk holds these bytes instead of the tone
};

std::vector<unsigned char> wavBytes(const WavShape& shape);

// A sound file as libsndfile writes it: `format` is its container and
// encoding (SF_FORMAT_WAV | SF_FORMAT_PCM_24, SF_FORMAT_MPEG | ...); channel c
// carries a sine of (c + 1) times `toneHz`. MP3s come out gapless: they decode
// to exactly `seconds` times `rate` frames. ADPCM files have adpcmSilentTail
// frames of silence after the tone. Empty if libsndfile refused.
constexpr long adpcmSilentTail = 4096;  // frames
std::vector<unsigned char> encodedSound(int format, int rate, int channels, double seconds, double toneHz,
                                        double amplitude = 0.5);

// One encoding of WAV that libsndfile writes, at a rate and channel count of its own.
struct WavEncoding {
    const char* name;
    int format;    // SF_FORMAT_WAV or SF_FORMAT_WAVEX with the encoding
    int rate;      // Hz
    int channels;  // 1 or 2
};

// 8, 16, 24 and 32-bit PCM, float, double, IMA and MS ADPCM, A-law and mu-law.
const std::vector<WavEncoding>& wavEncodings();

// A committed MP3 fixture under tests/sound/fixtures.
std::string soundFixture(const char* name);

std::vector<unsigned char> readWholeFile(const std::string& path);
void writeWholeFile(const std::string& path, const std::vector<unsigned char>& bytes);
