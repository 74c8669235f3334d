#include "sound/EffectDecoder.h"

#include "sound/ByteReader.h"
#include "sound/MixFormat.h"

#include <SDL_audio.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int chunkFrames = 4096;  // frames read from the file at a time
constexpr int maxChannels = 8;     // the most SDL's conversion takes
constexpr int minRate = 1000;      // Hz: below this a file is no sound
constexpr int maxRate = 384000;    // Hz
constexpr std::size_t maxOutputFrames = static_cast<std::size_t>(EffectDecoder::maxSeconds * MixFormat::rate);
// SDL's audio stream keeps the last few hundred frames back for its resampler
// even when flushed: silence pushed after the effect brings them out, and is cut
// off again. Frames of output the silence may add before the cut.
constexpr std::size_t tailFrames = MixFormat::rate;

sf_count_t fileLength(void* reader) { return static_cast<ByteReader*>(reader)->size(); }

sf_count_t seekTo(sf_count_t offset, int whence, void* reader) {
    return static_cast<ByteReader*>(reader)->seek(offset, whence);
}

sf_count_t readInto(void* out, sf_count_t count, void* reader) {
    return count <= 0
               ? 0
               : static_cast<sf_count_t>(static_cast<ByteReader*>(reader)->read(out, static_cast<std::size_t>(count)));
}

sf_count_t writeNothing(const void*, sf_count_t, void*) { return 0; }

sf_count_t position(void* reader) { return static_cast<ByteReader*>(reader)->tell(); }

// libsndfile opens many containers, MP3 among them; only a RIFF WAVE is an effect.
bool isRiffWave(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return false;
    }
    return std::memcmp(bytes.data(), "RIFF", 4) == 0 || std::memcmp(bytes.data(), "RIFX", 4) == 0 ||
           std::memcmp(bytes.data(), "RF64", 4) == 0;
}

// What libsndfile found, checked before any sample is decoded.
bool isUsable(const SF_INFO& info) {
    const int container = info.format & SF_FORMAT_TYPEMASK;
    const int encoding = info.format & SF_FORMAT_SUBMASK;
    if (container != SF_FORMAT_WAV && container != SF_FORMAT_WAVEX && container != SF_FORMAT_RF64) {
        return false;
    }
    // MPEG audio inside a WAV goes through a decoder that prints on damaged frames.
    if (encoding == SF_FORMAT_MPEG_LAYER_I || encoding == SF_FORMAT_MPEG_LAYER_II ||
        encoding == SF_FORMAT_MPEG_LAYER_III) {
        return false;
    }
    if (info.channels < 1 || info.channels > maxChannels || info.samplerate < minRate || info.samplerate > maxRate) {
        return false;
    }
    const double outputFrames = static_cast<double>(info.frames) * MixFormat::rate / info.samplerate;
    return info.frames > 0 && outputFrames <= static_cast<double>(maxOutputFrames);
}

// Moves what the converter has ready onto the end of `pcm`; false once the effect outgrows the cap.
bool takeConverted(SDL_AudioStream* converter, std::vector<std::int16_t>& pcm) {
    const int ready = SDL_AudioStreamAvailable(converter);
    if (ready <= 0) {
        return true;
    }
    const std::size_t frames = static_cast<std::size_t>(ready) / MixFormat::frameBytes;
    if (pcm.size() / MixFormat::channels + frames > maxOutputFrames + tailFrames) {
        return false;
    }
    const std::size_t at = pcm.size();
    pcm.resize(at + frames * MixFormat::channels);
    const int got = SDL_AudioStreamGet(converter, pcm.data() + at, static_cast<int>(frames * MixFormat::frameBytes));
    pcm.resize(at + (got > 0 ? static_cast<std::size_t>(got) / sizeof(std::int16_t) : 0));
    return true;
}

// Reads every frame libsndfile gives and converts it; false if the effect outgrows the cap.
bool convertAll(SNDFILE* file, const SF_INFO& info, SDL_AudioStream* converter, std::vector<std::int16_t>& pcm) {
    std::vector<float> chunk(static_cast<std::size_t>(chunkFrames) * info.channels, 0.0f);
    double framesRead = 0.0;
    for (;;) {
        const sf_count_t frames = sf_readf_float(file, chunk.data(), chunkFrames);
        if (frames <= 0) {
            break;  // the end, or the point where a damaged file stops making sense
        }
        framesRead += static_cast<double>(frames);
        const std::size_t samples = static_cast<std::size_t>(frames) * info.channels;
        for (std::size_t i = 0; i < samples; ++i) {
            // A float WAV may hold NaN or infinities; the conversion wants numbers.
            if (!std::isfinite(chunk[i])) {
                chunk[i] = 0.0f;
            }
        }
        if (SDL_AudioStreamPut(converter, chunk.data(), static_cast<int>(samples * sizeof(float))) != 0 ||
            !takeConverted(converter, pcm)) {
            return false;
        }
    }
    // Silence enough to bring out what the resampler holds back (a 20th of a
    // second of input), then the output cut to the length of the input.
    const std::size_t silentFrames = static_cast<std::size_t>(info.samplerate / 20 + 1024);
    const std::vector<float> silence(silentFrames * info.channels, 0.0f);
    if (SDL_AudioStreamPut(converter, silence.data(), static_cast<int>(silence.size() * sizeof(float))) != 0 ||
        SDL_AudioStreamFlush(converter) != 0 || !takeConverted(converter, pcm)) {
        return false;
    }
    const std::size_t frames = static_cast<std::size_t>(std::llround(framesRead * MixFormat::rate / info.samplerate));
    if (frames > maxOutputFrames) {
        return false;
    }
    pcm.resize(std::min(pcm.size(), frames * MixFormat::channels));
    return true;
}

}  // namespace

bool EffectDecoder::decode(const std::vector<unsigned char>& bytes, std::vector<std::int16_t>& pcm) {
    pcm.clear();
    if (!isRiffWave(bytes)) {
        return false;
    }
    ByteReader reader(bytes);
    SF_VIRTUAL_IO io{fileLength, seekTo, readInto, writeNothing, position};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &reader);
    if (file == nullptr) {
        return false;
    }
    bool ok = isUsable(info);
    SDL_AudioStream* converter = nullptr;
    if (ok) {
        converter = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(info.channels), info.samplerate,
                                       MixFormat::format, MixFormat::channels, MixFormat::rate);
        ok = converter != nullptr;
    }
    if (ok) {
        pcm.reserve(
            static_cast<std::size_t>(static_cast<double>(info.frames) * MixFormat::rate / info.samplerate + 1.0) *
            MixFormat::channels);
        ok = convertAll(file, info, converter, pcm) && !pcm.empty();
    }
    if (converter != nullptr) {
        SDL_FreeAudioStream(converter);
    }
    sf_close(file);
    if (!ok) {
        std::vector<std::int16_t>().swap(pcm);
    }
    return ok;
}
