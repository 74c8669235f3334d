#include "sound/SoundPlayer.h"

#include "files/AssetFile.h"
#include "sound/EffectDecoder.h"
#include "sound/MixFormat.h"
#include "sound/TuneStream.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <utility>

namespace {

const char* const effectPath = "./audio/wow.wav";
constexpr std::size_t maxEffectBytes = 16u * 1024u * 1024u;  // largest effect file read, bytes
constexpr std::size_t maxTuneBytes = 64u * 1024u * 1024u;    // largest tune file read, bytes
constexpr int outputBufferFrames = 1024;                     // frames per mixing pass

void sayNothing(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

SoundPlayer* SoundPlayer::instance() {
    static SoundPlayer* const player = new SoundPlayer();
    return player;
}

void SoundPlayer::init() {
    if (initialised) {
        return;
    }
    initialised = true;

    // Without this hint SDL takes over SIGINT and Ctrl-C no longer ends the game.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Without a sound card ALSA prints its complaints to stderr while SDL
    // probes it; the game stays silent instead. SDL loads this same library.
    snd_lib_error_set_handler(&sayNothing);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return;
    }
    // The system's default output (NULL), not the first device in SDL's list:
    // with PulseAudio or PipeWire that list can start with a sink other than
    // the one the player's sound goes to. No changes allowed: the mixer works
    // in exactly the format the decoders convert to.
    if (Mix_OpenAudioDevice(MixFormat::rate, MixFormat::format, MixFormat::channels, outputBufferFrames, nullptr, 0) !=
        0) {
        return;
    }
    deviceOpen = true;
    Mix_AllocateChannels(effectVoices);
    Mix_GroupChannels(0, effectVoices - 1, effectGroup);

    std::vector<unsigned char> bytes;
    std::vector<std::int16_t>& pcm = effectPcm[0];
    if (!AssetFile::read(effectPath, maxEffectBytes, bytes) || !EffectDecoder::decode(bytes, pcm)) {
        return;
    }
    // The chunk plays straight from effectPcm, which is never freed.
    effectSamples[0] =
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()), static_cast<Uint32>(pcm.size() * sizeof(std::int16_t)));
}

bool SoundPlayer::effectLoaded(int index) const {
    return index >= 0 && index < effectCount && effectSamples[index] != nullptr;
}

int SoundPlayer::voiceForNextEffect() const {
    const int free = Mix_GroupAvailable(effectGroup);
    if (free != -1) {
        return free;
    }
    // The mixer's own Mix_GroupOldest goes by millisecond start times and,
    // on a tie, picks the newest of the tied plays; quick plays tie all the
    // time, so the order of our own starts decides.
    int oldest = 0;
    for (int voice = 0; voice < effectVoices; ++voice) {
        if (Mix_Playing(voice) == 0) {
            return voice;  // finished since the group was asked
        }
        if (voiceStarted[voice] < voiceStarted[oldest]) {
            oldest = voice;
        }
    }
    return oldest;
}

void SoundPlayer::playEffect(int index) {
    if (!deviceOpen || !effectLoaded(index)) {
        return;
    }
    const int voice = voiceForNextEffect();
    if (voice < 0 || voice >= effectVoices) {
        return;
    }
    if (Mix_PlayChannel(voice, effectSamples[index], 0) == voice) {
        voiceStarted[voice] = ++effectPlays;
    }
}

bool SoundPlayer::musicPlaying() const { return musicStream != nullptr && !musicStream->finished(); }

void SoundPlayer::releaseMusic() {
    if (musicStream == nullptr) {
        return;
    }
    // Unhooking takes the mixer's lock, so no pull is running once it returns.
    Mix_HookMusic(nullptr, nullptr);
    delete musicStream;
    musicStream = nullptr;
}

void SoundPlayer::playMusic(const char* path) {
    // The old tune is silent and gone before the new file is even read.
    releaseMusic();
    if (!deviceOpen) {
        return;
    }
    std::vector<unsigned char> bytes;
    if (!AssetFile::read(path, maxTuneBytes, bytes)) {
        return;
    }
    auto* tune = new TuneStream(std::move(bytes));
    if (!tune->open()) {
        delete tune;
        return;
    }
    musicStream = tune;
    Mix_HookMusic(&TuneStream::mixInto, musicStream);
}

void SoundPlayer::playFinishSound() { instance()->playEffect(0); }
