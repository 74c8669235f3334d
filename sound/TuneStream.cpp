#include "sound/TuneStream.h"

#include "sound/MixFormat.h"

#include <mpg123.h>

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

constexpr std::size_t blockBytes = 8192;  // decoded bytes asked of the decoder at a time
constexpr int decodedFrameBytes = 4;      // signed 16-bit stereo, as the decoder is told to give
constexpr int maxEmptyReads = 64;         // reads in a row that give nothing before a pass counts as over
constexpr int maxRestartsPerFill = 16;    // passes one pull may start: only a tune of a few samples needs more

mpg123_ssize_t readBytes(void* reader, void* out, size_t count) {
    return static_cast<mpg123_ssize_t>(static_cast<ByteReader*>(reader)->read(out, count));
}

off_t seekBytes(void* reader, off_t offset, int whence) {
    return static_cast<off_t>(static_cast<ByteReader*>(reader)->seek(offset, whence));
}

}  // namespace

TuneStream::TuneStream(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)), reader_(bytes_) {}

TuneStream::~TuneStream() {
    if (decoder_ != nullptr) {
        mpg123_delete(decoder_);
    }
    if (converter_ != nullptr) {
        SDL_FreeAudioStream(converter_);
    }
}

bool TuneStream::open() {
    if (decoder_ != nullptr) {
        return false;
    }
    mpg123_init();  // needed by libmpg123 before 1.27, harmless after
    int error = MPG123_OK;
    decoder_ = mpg123_new(nullptr, &error);
    if (decoder_ == nullptr) {
        return false;
    }
    // Quiet: without it every damaged frame prints a line to stderr, on every loop.
    // Gapless: encoder delay and padding are cut, so the loop seam is sample-exact.
    // ID3v2 tags are skipped unread: a tag's claimed size then costs no memory.
    mpg123_param(decoder_, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS | MPG123_SKIP_ID3V2, 0.0);
    mpg123_param(decoder_, MPG123_RESYNC_LIMIT, resyncLimit, 0.0);
    // Signed 16-bit stereo at whatever rate the file has: a mono file is doubled
    // by the decoder, and the rate is left to the converter, which resamples properly.
    mpg123_format_none(decoder_);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i) {
        mpg123_format(decoder_, rates[i], MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    if (mpg123_replace_reader_handle(decoder_, readBytes, seekBytes, nullptr) != MPG123_OK) {
        return false;
    }
    block_.assign(blockBytes, 0);
    if (!startPass()) {
        return false;
    }
    while (framesThisPass_ == 0 && decodeMore()) {
    }
    return framesThisPass_ > 0 && converter_ != nullptr;
}

bool TuneStream::startPass() {
    framesThisPass_ = 0;
    mpg123_close(decoder_);
    reader_.seek(0, SEEK_SET);
    return mpg123_open_handle(decoder_, &reader_) == MPG123_OK;
}

bool TuneStream::followFormat() {
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(decoder_, &rate, &channels, &encoding) != MPG123_OK || channels != MPG123_STEREO ||
        encoding != MPG123_ENC_SIGNED_16 || rate <= 0) {
        return false;
    }
    // Each pass announces its format again: the same rate keeps the converter,
    // so nothing it holds back is lost at the loop seam.
    if (converter_ != nullptr && rate == converterRate_) {
        return true;
    }
    // Only a damaged or spliced stream changes rate midway; what the old converter
    // held back (a few samples) goes with it.
    if (converter_ != nullptr) {
        SDL_FreeAudioStream(converter_);
    }
    converter_ = SDL_NewAudioStream(AUDIO_S16SYS, MixFormat::channels, static_cast<int>(rate), MixFormat::format,
                                    MixFormat::channels, MixFormat::rate);
    converterRate_ = converter_ != nullptr ? rate : 0;
    return converter_ != nullptr;
}

bool TuneStream::decodeMore() {
    for (int attempt = 0; attempt < maxEmptyReads; ++attempt) {
        std::size_t done = 0;
        const int result = mpg123_read(decoder_, block_.data(), block_.size(), &done);
        done -= done % decodedFrameBytes;
        if (done > 0 && converter_ != nullptr) {
            if (SDL_AudioStreamPut(converter_, block_.data(), static_cast<int>(done)) != 0) {
                return false;
            }
            framesThisPass_ += done / decodedFrameBytes;
        }
        if (result == MPG123_NEW_FORMAT) {
            if (!followFormat()) {
                return false;
            }
        } else if (result != MPG123_OK) {
            // The end of the tune, or damage the decoder could not get past.
            return false;
        }
        if (done > 0) {
            return true;
        }
    }
    return false;
}

void TuneStream::fill(unsigned char* out, int count) {
    int written = 0;
    int restarts = 0;
    while (count - written >= MixFormat::frameBytes && !finished_.load()) {
        if (converter_ != nullptr) {
            const int got = SDL_AudioStreamGet(converter_, out + written, count - written);
            if (got > 0) {
                written += got;
                continue;
            }
        }
        if (decodeMore()) {
            continue;
        }
        // The pass is over: on into the next one, without leaving this pull.
        if (framesThisPass_ == 0 || !startPass()) {
            finished_.store(true);
        } else if (++restarts > maxRestartsPerFill) {
            break;
        }
    }
    if (written < count) {
        std::memset(out + written, 0, static_cast<std::size_t>(count - written));
    }
}

void SDLCALL TuneStream::mixInto(void* tune, Uint8* out, int count) {
    static_cast<TuneStream*>(tune)->fill(out, count);
}
