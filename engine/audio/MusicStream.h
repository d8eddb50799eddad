#pragma once

#include <SDL_mixer.h>

#include <cstdint>

namespace engine {

// The mixer's one music stream (decoded while it plays, not held whole). Like the channels, each
// start gets a serial number, so a source only stops or turns down music it started itself.
class MusicStream {
public:
    // loops is -1 for endless. Returns 0 when the music could not start.
    static std::uint64_t Start(Mix_Music* music, int loops, int volume);
    static bool IsPlaying(std::uint64_t serial);
    static void Halt(std::uint64_t serial);
    static void SetVolume(std::uint64_t serial, int volume);

    // While paused the music holds, music started meanwhile too.
    static void SetPaused(bool paused);
    // Called by the audio device when the mixer opens or closes; forgets what played.
    static void Reset();

private:
    static bool Owns(std::uint64_t serial);
};

}  // namespace engine
