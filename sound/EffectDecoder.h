#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Turns the bytes of a WAV file into the mixer's own PCM (see MixFormat),
// decoded by libsndfile and converted by SDL's audio stream, so the mixer
// plays the effect without parsing the file itself.
class EffectDecoder {
public:
    // Longest effect kept, after conversion, seconds: a huge valid WAV costs at
    // most this much memory (about 7.6 MiB), never what its header claims.
    static constexpr double maxSeconds = 45.0;

    // Fills `pcm` with interleaved signed 16-bit stereo at 44100 Hz and returns
    // true. A WAV cut short gives the part that is there. Returns false, with
    // `pcm` empty, for anything that is not a WAV libsndfile decodes, for one
    // with no sound in it, and for one longer than maxSeconds. Prints nothing.
    static bool decode(const std::vector<unsigned char>& bytes, std::vector<std::int16_t>& pcm);
};
