/*
 * Makes WAV inputs for the sound tests in two ways. `wavBytes` assembles a RIFF/WAVE image by hand
 * from a `WavShape`, whose fields can skew lengths, reorder or repeat chunks and cut the fmt body,
 * producing headers that are odd or broken. `putFmt` and `putSamples` fill buffers that `wavBytes`
 * then wraps. `encodedSound` instead has libsndfile write a sine tone in a given encoding to a
 * temporary file and reads the bytes back. `wavEncodings` is the fixed table of encodings the
 * decoder tests loop over.
 */
#include "SoundFixtures.h"

#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Little-endian, low byte first; only the low 16 bits of `v` are written.
void put16(std::vector<unsigned char>& out, std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

// Low half first, so 0x12345678 comes out as 78 56 34 12.
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putTag(std::vector<unsigned char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

void putFmt(std::vector<unsigned char>& out, const WavShape& s) {
    const bool extensible = s.format == 0xFFFE;
    // A plain fmt body is 16 bytes; the extensible one adds a 2-byte extra size and 22 extra
    // bytes, making 40.
    const std::uint32_t trueLength = extensible ? 40 : 16;
    // A nonzero `fmtLength` overrides the declared length, and the body is cut or zero-padded to
    // it below: 14 drops bits per sample, 18 drops the extension.
    const std::uint32_t length = s.fmtLength != 0 ? s.fmtLength : trueLength;
    // Two channels of 16 bits give 4; `blockAlignChange` skews it, and the byte rate written next
    // follows the skewed value.
    const int blockAlign = s.channels * (s.bits / 8) + s.blockAlignChange;
    putTag(out, "fmt ");
    put32(out, length);
    std::vector<unsigned char> body;
    put16(body, s.format);
    put16(body, s.channels);
    put32(body, s.rate);
    put32(body, s.rate * static_cast<std::uint32_t>(blockAlign));
    put16(body, static_cast<std::uint32_t>(blockAlign));
    put16(body, s.bits);
    if (extensible) {
        put16(body, 22);           // extra bytes
        put16(body, s.bits);       // valid bits
        put32(body, 0);            // channel mask
        put16(body, s.subFormat);  // GUID, then the rest of the usual GUID
        const unsigned char rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        body.insert(body.end(), rest, rest + 14);
    }
    // Declared length and body size always agree, even when that truncates fields already written.
    body.resize(length, 0);
    out.insert(out.end(), body.begin(), body.end());
}

void putSamples(std::vector<unsigned char>& out, const WavShape& s) {
    const double pi = 3.14159265358979323846;
    for (std::uint32_t f = 0; f < s.frames; ++f) {
        // Each channel of a frame gets the same value; `toneHz` of 0 writes silence.
        const double v = s.toneHz > 0.0 ? s.amplitude * std::sin(2.0 * pi * s.toneHz * f / s.rate) : 0.0;
        for (int c = 0; c < s.channels; ++c) {
            // Float samples are written as their 32-bit bit pattern, for plain format 3 or
            // extensible with sub-format 3.
            if (s.format == 3 || (s.format == 0xFFFE && s.subFormat == 3)) {
                const float x = static_cast<float>(v);
                std::uint32_t raw = 0;
                std::memcpy(&raw, &x, 4);
                put32(out, raw);
            } else if (s.bits == 8) {
                // 8-bit WAV is unsigned around 128: v = 0.5 gives 128 + lround(63.5) = 192.
                out.push_back(static_cast<unsigned char>(128 + std::lround(v * 127.0)));
            } else if (s.bits == 16) {
                put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767.0))));
            } else {
                // Other depths get zeros of the right width, so sizes stay consistent.
                out.insert(out.end(), s.bits / 8, 0);
            }
        }
    }
}

}  // namespace

std::vector<unsigned char> wavBytes(const WavShape& s) {
    // Given bytes in `data` are used as they are, and no tone is synthesised.
    std::vector<unsigned char> samples = s.data;
    if (samples.empty()) {
        putSamples(samples, s);
    }
    std::vector<unsigned char> data;
    putTag(data, "data");
    // The declared length may differ from the bytes present: +2 claims past the end, and -2 on
    // stereo 16-bit leaves a partial frame.
    put32(data, static_cast<std::uint32_t>(static_cast<long>(samples.size()) + s.dataLengthChange));
    data.insert(data.end(), samples.begin(), samples.end());
    // RIFF chunks are padded to an even size; the pad byte is not counted in the chunk length.
    if (samples.size() & 1) {
        data.push_back(0);
    }

    std::vector<unsigned char> chunks;
    if (s.listChunkBeforeFmt != 0) {
        putTag(chunks, "LIST");
        put32(chunks, s.listChunkBeforeFmt);
        // Length 7 writes 8 bytes of 'x', keeping the following fmt chunk on an even offset.
        chunks.insert(chunks.end(), s.listChunkBeforeFmt + (s.listChunkBeforeFmt & 1), 'x');
    }
    if (s.dataBeforeFmt) {
        chunks.insert(chunks.end(), data.begin(), data.end());
        putFmt(chunks, s);
    } else {
        putFmt(chunks, s);
        if (s.secondFmt) {
            putFmt(chunks, s);
        }
        chunks.insert(chunks.end(), data.begin(), data.end());
    }

    std::vector<unsigned char> out;
    putTag(out, "RIFF");
    // The RIFF size counts "WAVE" and the chunks, not the 8-byte RIFF header itself.
    put32(out, static_cast<std::uint32_t>(chunks.size() + 4));
    putTag(out, "WAVE");
    out.insert(out.end(), chunks.begin(), chunks.end());
    return out;
}

const std::vector<WavEncoding>& wavEncodings() {
    static const std::vector<WavEncoding> encodings = {
        {"pcm8At8000", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 8000, 1},
        {"pcm16At22050Stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 2},
        {"pcm24At44100", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 44100, 1},
        {"pcm24At96000Stereo", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 96000, 2},
        {"pcm32At48000", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 48000, 1},
        {"floatAt48000Stereo", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 2},
        {"doubleAt44100", SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 44100, 1},
        {"imaAdpcmAt22050", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 22050, 1},
        {"imaAdpcmAt44100Stereo", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 44100, 2},
        {"msAdpcmAt44100", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 44100, 1},
        {"msAdpcmAt32000Stereo", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 32000, 2},
        {"alawAt8000", SF_FORMAT_WAV | SF_FORMAT_ALAW, 8000, 1},
        {"ulawAt16000", SF_FORMAT_WAV | SF_FORMAT_ULAW, 16000, 1},
    };
    return encodings;
}

std::vector<unsigned char> encodedSound(int format, int rate, int channels, double seconds, double toneHz,
                                        double amplitude) {
    // libsndfile opens by path, so the descriptor from `mkstemp` is closed and the name reused.
    char path[] = "/tmp/bloomcross-encoded-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        return {};
    }
    close(fd);
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path, SFM_WRITE, &info);
    if (file == nullptr) {
        std::remove(path);
        return {};
    }
    const double pi = 3.14159265358979323846;
    const long toneFrames = std::lround(seconds * rate);
    // libsndfile's ADPCM writer fills the last block up with stale samples of
    // the block before, which would be heard: silence before the end keeps them quiet.
    const int encoding = format & SF_FORMAT_SUBMASK;
    const bool adpcm = encoding == SF_FORMAT_IMA_ADPCM || encoding == SF_FORMAT_MS_ADPCM;
    // For ADPCM, `adpcmSilentTail` frames of zeros follow the tone; the vector starts zeroed, so
    // only the tone frames are filled.
    const long frames = toneFrames + (adpcm ? adpcmSilentTail : 0);
    std::vector<float> samples(static_cast<std::size_t>(frames) * channels, 0.0f);
    for (long f = 0; f < toneFrames; ++f) {
        for (int c = 0; c < channels; ++c) {
            // Channel c plays `toneHz` × (c+1): at 400 Hz stereo, left 400 Hz and right 800 Hz, as
            // the decoder tests expect.
            samples[f * channels + c] =
                static_cast<float>(amplitude * std::sin(2.0 * pi * toneHz * (c + 1) * f / rate));
        }
    }
    sf_writef_float(file, samples.data(), frames);
    // Closing before reading back lets libsndfile finish the file, including its header.
    sf_close(file);
    std::vector<unsigned char> bytes = readWholeFile(path);
    std::remove(path);
    return bytes;
}

std::string soundFixture(const char* name) {
    return std::string(BLOOMCROSS_SOURCE_DIR) + "/tests/sound/fixtures/" + name;
}

std::vector<unsigned char> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeWholeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
