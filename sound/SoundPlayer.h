#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <vector>

class TuneStream;

// The game's two sounds: one looping music stream and the effect of a
// finished flower. A thin layer over the mixer that never reports a failure:
// without a device or without the files the game simply stays silent.
//
// The mixer only mixes: it is handed plain PCM in its own format (44100 Hz,
// signed 16-bit stereo) and never parses a sound file itself.
// - The effect is decoded whole at init by libsndfile (EffectDecoder), from
//   the bytes in memory through sf_open_virtual. It reads 8/16/24/32-bit PCM,
//   float, IMA and MS ADPCM WAVs and prints nothing, but it also opens MP3 (a
//   bare one or one inside a WAV) through a decoder that prints on damaged
//   frames, so only a RIFF WAVE is handed to it and MPEG encodings are refused.
//   It takes the length from the data chunk, not the fact chunk, so an ADPCM
//   effect keeps the padding of its last block (a few milliseconds). Its own
//   readers print nothing, so it has no quiet flag. Mix_QuickLoad_RAW plays
//   the converted buffer, which the player keeps.
// - The tune is decoded while it plays by libmpg123 (TuneStream), from the
//   bytes in memory through a replaced reader, pulled on the mixer's thread
//   through Mix_HookMusic. MPG123_QUIET silences it, MPG123_RESYNC_LIMIT bounds
//   its search for a frame in damaged data (a search that fails ends the pass
//   and the tune starts again), and gapless decoding cuts encoder delay and padding, so starting again at
//   the end within the same pull loops without a gap. Random bytes give no
//   format at all; MP3 frames wrapped in a RIFF header are found and play.
//   Asked for signed 16-bit stereo only, it doubles a mono file itself.
//   Mix_PlayingMusic knows nothing of a hooked tune.
// - Rate, channels and sample format are converted by SDL's audio stream,
//   which (in SDL 2.26) keeps the resampler's last few hundred frames back
//   even when flushed; a looping tune never needs them, the effect pushes
//   silence after itself to bring them out.
// - The mixer's lock is held while the hook runs: unhooking with
//   Mix_HookMusic(NULL, NULL) waits for a pull in progress, after which the
//   old tune may be freed on the main thread.
class SoundPlayer {
public:
    static constexpr int effectCount = 1;   // entries of effectSamples
    static constexpr int effectVoices = 4;  // plays of the effect that may sound at once
    static constexpr int effectGroup = 1;   // mixer group tag of the effect voices

    // The one player, made on the first call and never destroyed.
    static SoundPlayer* instance();

    // Opens the audio output and loads the effect sample. Only the first call does anything.
    void init();
    // Plays effect sample `index` (only 0 exists) once from its start; with all
    // voices busy, the play that has been sounding longest is taken over.
    void playEffect(int index);
    // Stops and frees the music playing, then streams the MP3 at `path` in an endless loop.
    void playMusic(const char* path);

    // The garden's finish sound: effect 0 of the one player.
    static void playFinishSound();

    bool audioOpen() const { return deviceOpen; }
    bool effectLoaded(int index) const;
    // A tune is in the mixer's hands (it may since have fallen silent).
    bool musicLoaded() const { return musicStream != nullptr; }
    // A tune is in the mixer's hands and still sounding.
    bool musicPlaying() const;

    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

private:
    SoundPlayer() = default;
    ~SoundPlayer() = default;

    // The voice a new effect play goes to: a free one, or else the oldest play.
    int voiceForNextEffect() const;
    void releaseMusic();

    TuneStream* musicStream = nullptr;                   // the tune the mixer pulls from; null when none
    std::vector<std::int16_t> effectPcm[effectCount];    // each effect in the mixer's format, alive while it may play
    Mix_Chunk* effectSamples[effectCount] = {};          // chunks over effectPcm; null before init or if loading failed
    unsigned long long voiceStarted[effectVoices] = {};  // play count at each voice's last start
    unsigned long long effectPlays = 0;                  // effect plays started so far
    bool initialised = false;                            // init has run
    bool deviceOpen = false;                             // the output device opened
};
