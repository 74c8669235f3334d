#pragma once

#include "sound/ByteReader.h"

#include <SDL_audio.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

struct mpg123_handle_struct;

// An MP3 tune decoded by libmpg123 from its bytes in memory and handed out as
// the mixer's own PCM (see MixFormat), endlessly: when the decoder reaches
// the end it starts again from the first sample inside the same pull, so the
// loop has no gap. A damaged tune plays the frames that can be decoded; the
// tune restarts where the damage stops the decoder.
//
// Threads: open() runs on the main thread before the mixer knows the tune;
// from then on only the mixer's thread calls fill(), until the tune is
// unhooked from the mixer. finished() may be asked from any thread.
class TuneStream {
public:
    // How far the decoder searches damaged data for the next frame header, bytes.
    static constexpr long resyncLimit = 4096;

    explicit TuneStream(std::vector<unsigned char> bytes);
    ~TuneStream();
    TuneStream(const TuneStream&) = delete;
    TuneStream& operator=(const TuneStream&) = delete;

    // Makes the decoder and decodes up to the first sound. False when the bytes
    // hold no MP3 audio the decoder can use; the stream is then not to be filled.
    bool open();
    // Writes exactly `count` bytes of PCM to `out`, silence once finished.
    void fill(unsigned char* out, int count);
    // True once a pass through the tune gave no sound at all: from then on it is silent.
    bool finished() const { return finished_.load(); }

    // The mixer's music hook: `tune` is the TuneStream to pull from.
    static void SDLCALL mixInto(void* tune, Uint8* out, int count);

private:
    // Starts a pass from the first byte; false if the decoder would not open.
    bool startPass();
    // Decodes one block into the converter; false at the end of the pass.
    bool decodeMore();
    // Follows the decoder's output format; false for one the converter can't take.
    bool followFormat();

    std::vector<unsigned char> bytes_;  // the whole MP3 file, read by the decoder
    ByteReader reader_;                 // the decoder's position in bytes_
    mpg123_handle_struct* decoder_ = nullptr;
    SDL_AudioStream* converter_ = nullptr;  // decoder's rate to the mixer's; null before the first format
    long converterRate_ = 0;                // Hz the converter takes
    std::vector<unsigned char> block_;      // one decoded block, signed 16-bit stereo
    std::size_t framesThisPass_ = 0;        // frames decoded since the pass began
    std::atomic<bool> finished_{false};
};
