#pragma once

#include <SDL_mixer.h>

#include <cstdint>

namespace engine {

// Keeps track of which playback owns each mixer channel. A finished channel is reused by the
// next sound, so a source must only stop or turn down a channel while its own playback is
// still the one on it; the serial number of every start tells them apart.
class MixerChannels {
public:
    struct Playback {
        int channel = -1;
        std::uint64_t serial = 0;
    };

    static constexpr int MostChannels = 256;

    // Plays on a free channel, adding channels when all are busy. loops is -1 for endless.
    // Returns a playback with channel -1 when the sound could not start.
    static Playback Start(Mix_Chunk* chunk, int loops, int volume);
    static bool IsPlaying(const Playback& playback);
    static void Halt(const Playback& playback);
    static void SetVolume(const Playback& playback, int volume);

    // While paused every channel holds, sounds started meanwhile too.
    static void SetPaused(bool paused);

    // Called by the audio device when the mixer opens or closes; forgets every playback.
    static void Reset(int channelCount);
    static int ChannelCount();

private:
    static bool Owns(const Playback& playback);
    static int FreeChannel();
};

}  // namespace engine
