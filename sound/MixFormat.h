#pragma once

#include <SDL_audio.h>

// The one format every sound reaches the mixer in: what the output device is
// opened with, and what the decoders convert the effect and the tune to.
struct MixFormat {
    static constexpr int rate = 44100;                       // frames per second, Hz
    static constexpr int channels = 2;                       // interleaved left, right
    static constexpr SDL_AudioFormat format = AUDIO_S16SYS;  // signed 16-bit samples
    static constexpr int frameBytes = 4;                     // bytes of one stereo frame
};
